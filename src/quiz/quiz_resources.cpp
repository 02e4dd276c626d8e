#include "quiz/quiz_resources.h"

#include "system/window_text.h"

HMODULE resourceModule = nullptr;

namespace {

// A module loaded as a data file has one of its two low handle bits set; its
// bytes are then the file's, mapped flat, not an image laid out by sections.
constexpr ULONG_PTR dataFileBits = 3;

// How far a flat mapping of the file reaches: the file may be shorter than its
// headers say (a copy cut short).
SIZE_T mappedLength(const uint8_t* base) {
  MEMORY_BASIC_INFORMATION region = {};
  if (VirtualQuery(base, &region, sizeof region) == 0 || region.BaseAddress != base) return 0;
  return region.RegionSize;
}

// Whether size bytes at bytes lie inside the module: inside one of its sections
// as the PE headers describe them, and inside what is mapped. SizeofResource
// returns what the resource directory says, which nothing checks: a damaged
// quiz can claim more bytes than its file holds.
bool liesInsideModule(HMODULE module, const uint8_t* bytes, DWORD size) {
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  const ULONG_PTR handle = reinterpret_cast<ULONG_PTR>(module);
  const bool dataFile = (handle & dataFileBits) != 0;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(handle & ~dataFileBits);
  if (base == nullptr || bytes < base) return false;
  const SIZE_T mapped = dataFile ? mappedLength(base) : 0;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dataFile && mapped < sizeof(IMAGE_DOS_HEADER)) return false;
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0) return false;
  const SIZE_T headersEnd = static_cast<SIZE_T>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS);
  if (dataFile && headersEnd > mapped) return false;
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (headers->Signature != IMAGE_NT_SIGNATURE) return false;
  const SIZE_T extent = dataFile ? mapped : headers->OptionalHeader.SizeOfImage;
  const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
  const SIZE_T sectionsEnd = static_cast<SIZE_T>(reinterpret_cast<const uint8_t*>(section) - base) +
                             headers->FileHeader.NumberOfSections * sizeof(IMAGE_SECTION_HEADER);
  if (sectionsEnd > extent) return false;
  const ULONGLONG offset = static_cast<ULONGLONG>(bytes - base);
  for (WORD i = 0; i < headers->FileHeader.NumberOfSections; ++i, ++section) {
    ULONGLONG start = dataFile ? section->PointerToRawData : section->VirtualAddress;
    ULONGLONG length = dataFile ? section->SizeOfRawData : section->Misc.VirtualSize;
    if (!dataFile && section->SizeOfRawData > length) length = section->SizeOfRawData;
    if (offset < start || offset - start >= length) continue;
    return offset + size <= start + length && offset + size <= extent;
  }
  return false;
}

}  // namespace

ResourceLookup lookUpQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size) {
  bytes = nullptr;
  size = 0;
  WCHAR typeName[16];
  widenText(type, typeName);
  HRSRC found = FindResourceW(resourceModule, MAKEINTRESOURCEW(id), typeName);
  if (found == nullptr) return ResourceLookup::missing;
  HGLOBAL loaded = LoadResource(resourceModule, found);
  if (loaded == nullptr) return ResourceLookup::unloadable;
  const uint8_t* locked = static_cast<const uint8_t*>(LockResource(loaded));
  if (locked == nullptr) return ResourceLookup::missing;
  DWORD length = SizeofResource(resourceModule, found);
  // Bytes that run past the module are never read: the quiz is damaged there.
  if (!liesInsideModule(resourceModule, locked, length)) return ResourceLookup::unloadable;
  bytes = locked;
  size = length;
  return ResourceLookup::found;
}

bool findQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size) {
  return lookUpQuizResource(type, id, bytes, size) == ResourceLookup::found;
}
