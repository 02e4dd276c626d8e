#include "program_image.h"

#include <windows.h>
#include <imagehlp.h>

namespace {

// A mapped view of a whole file, open for writing.
struct MappedFile {
  HANDLE file = INVALID_HANDLE_VALUE;
  HANDLE mapping = nullptr;
  uint8_t* view = nullptr;
  DWORD size = 0;

  explicit MappedFile(const std::wstring& path) {
    file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER length = {};
    if (!GetFileSizeEx(file, &length) || length.QuadPart == 0 || length.QuadPart > MAXDWORD) return;
    size = static_cast<DWORD>(length.QuadPart);
    mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
    if (mapping != nullptr) view = static_cast<uint8_t*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  }
  ~MappedFile() {
    if (view != nullptr) UnmapViewOfFile(view);
    if (mapping != nullptr) CloseHandle(mapping);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
};

constexpr DWORD symbolRecordSize = 18;  // one COFF symbol table entry

bool overlaps(DWORD start, DWORD end, DWORD otherStart, DWORD otherEnd) { return start < otherEnd && otherStart < end; }

// The bytes of the COFF symbol table and the string table after it, as far as
// they lie in the file; false when they run past its end.
bool symbolTableExtent(const IMAGE_FILE_HEADER& file, const uint8_t* view, DWORD fileSize, DWORD& start, DWORD& end) {
  start = file.PointerToSymbolTable;
  ULONGLONG strings = start + static_cast<ULONGLONG>(file.NumberOfSymbols) * symbolRecordSize;
  if (strings + sizeof(DWORD) > fileSize) return false;
  DWORD stringsSize = *reinterpret_cast<const DWORD*>(view + strings);
  if (strings + stringsSize > fileSize) return false;
  end = static_cast<DWORD>(strings + (stringsSize < sizeof(DWORD) ? sizeof(DWORD) : stringsSize));
  return true;
}

// The resource updater moves section data but leaves the symbol pointer as it
// was; a symbol table that now overlaps a section, or runs past the file's
// end, is no longer there, and readers of the file would take section data for
// symbols.
void clearStaleSymbolPointer(IMAGE_NT_HEADERS* headers, const uint8_t* view, DWORD fileSize) {
  IMAGE_FILE_HEADER& file = headers->FileHeader;
  if (file.PointerToSymbolTable == 0) return;
  DWORD start = 0;
  DWORD end = 0;
  bool stale = !symbolTableExtent(file, view, fileSize, start, end);
  IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
  for (WORD i = 0; i < file.NumberOfSections && !stale; ++i, ++section) {
    DWORD dataEnd = section->PointerToRawData + section->SizeOfRawData;
    stale = section->SizeOfRawData != 0 && overlaps(start, end, section->PointerToRawData, dataEnd);
  }
  if (!stale) return;
  file.PointerToSymbolTable = 0;
  file.NumberOfSymbols = 0;
}

// The checksum field is at the same place in the 32- and 64-bit optional headers.
void setChecksum(IMAGE_NT_HEADERS* headers, DWORD checksum) {
  if (headers->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    reinterpret_cast<IMAGE_NT_HEADERS64*>(headers)->OptionalHeader.CheckSum = checksum;
  } else {
    reinterpret_cast<IMAGE_NT_HEADERS32*>(headers)->OptionalHeader.CheckSum = checksum;
  }
}

}  // namespace

unsigned long finishProgramImage(const std::wstring& path) {
  MappedFile mapped(path);
  if (mapped.view == nullptr) return GetLastError() != 0 ? GetLastError() : ERROR_BAD_EXE_FORMAT;
  DWORD headerSum = 0;
  DWORD checksum = 0;
  IMAGE_NT_HEADERS* headers = CheckSumMappedFile(mapped.view, mapped.size, &headerSum, &checksum);
  if (headers == nullptr) return ERROR_BAD_EXE_FORMAT;
  clearStaleSymbolPointer(headers, mapped.view, mapped.size);
  // Again, now that the header may have changed.
  CheckSumMappedFile(mapped.view, mapped.size, &headerSum, &checksum);
  setChecksum(headers, checksum);
  return FlushViewOfFile(mapped.view, 0) ? 0 : GetLastError();
}
