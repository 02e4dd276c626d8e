#include "quiz/quiz_resources.h"

#include <cstring>
#include <vector>

#include "quiz/quiz_file_format.h"
#include "system/window_text.h"
#include "vocabulary/ids.h"

HMODULE resourceModule = nullptr;

namespace {

// A module loaded as data has one of its two low handle bits set: the low one
// (LOAD_LIBRARY_AS_DATAFILE alone) when its bytes are the file's, mapped flat,
// the other (with LOAD_LIBRARY_AS_IMAGE_RESOURCE) when it is laid out by
// sections as a program is, though nothing of it runs.
constexpr ULONG_PTR dataFileBits = 3;
constexpr ULONG_PTR flatFileBit = 1;

// The quiz given to the player: its path, and either its module (a quiz
// program) or the bytes of a quiz file with their checked table.
WCHAR givenPath[MAX_PATH] = {};
WCHAR ownPath[MAX_PATH] = {};  // the program's own, for a quiz it carries
HMODULE givenModule = nullptr;
uint8_t* quizFileBytes = nullptr;
std::vector<QuizFileEntry> quizFileEntries;

// Far more than any quiz, far less than a 32-bit player's memory.
constexpr LONGLONG largestQuizFile = 512LL * 1024 * 1024;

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
  const bool dataFile = (handle & flatFileBit) != 0;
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

void releaseQuizFileBytes() {
  if (quizFileBytes != nullptr) HeapFree(GetProcessHeap(), 0, quizFileBytes);
  quizFileBytes = nullptr;
  quizFileEntries.clear();
}

// The whole file in memory: a quiz on a USB key or a share that goes away
// while it plays cannot take its pictures with it.
QuizOpening readWholeFile(HANDLE file, DWORD& length) {
  LARGE_INTEGER size = {};
  if (!GetFileSizeEx(file, &size) || size.QuadPart > largestQuizFile) return QuizOpening::cannotOpen;
  length = static_cast<DWORD>(size.QuadPart);
  quizFileBytes = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), 0, length == 0 ? 1 : length));
  if (quizFileBytes == nullptr) return QuizOpening::cannotOpen;
  DWORD done = 0;
  while (done < length) {
    DWORD read = 0;
    if (!ReadFile(file, quizFileBytes + done, length - done, &read, nullptr) || read == 0) {
      releaseQuizFileBytes();
      return QuizOpening::cannotOpen;
    }
    done += read;
  }
  return QuizOpening::opened;
}

QuizOpening openAsQuizFile(HANDLE file) {
  DWORD length = 0;
  const QuizOpening read = readWholeFile(file, length);
  if (read != QuizOpening::opened) return read;
  std::string problem;
  const QuizFileReading reading = readQuizFileTable(quizFileBytes, length, quizFileEntries, problem);
  if (reading == QuizFileReading::read &&
      findQuizFileEntry(quizFileEntries, QuizFileType::patch, quizTextResource) != nullptr)
    return QuizOpening::opened;
  releaseQuizFileBytes();
  switch (reading) {
    case QuizFileReading::newerVersion: return QuizOpening::newerVersion;
    case QuizFileReading::damaged: return QuizOpening::damaged;
    default: return QuizOpening::notQuiz;
  }
}

// Whether a program's sections, as its headers give them, run past the end of
// its file. Only the first bytes are read, and each number is checked to lie
// inside them.
bool programCutShort(HANDLE file) {
  LARGE_INTEGER size = {};
  uint8_t headers[4096] = {};
  DWORD read = 0;
  if (!GetFileSizeEx(file, &size) || SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0 ||
      !ReadFile(file, headers, sizeof headers, &read, nullptr) || read < sizeof(IMAGE_DOS_HEADER))
    return false;
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, headers, sizeof dos);
  const LONG pe = dos.e_lfanew;
  if (pe < 0 || static_cast<DWORD>(pe) + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) > read) return false;
  DWORD signature = 0;
  IMAGE_FILE_HEADER fileHeader;
  std::memcpy(&signature, headers + pe, sizeof signature);
  std::memcpy(&fileHeader, headers + pe + sizeof(DWORD), sizeof fileHeader);
  if (signature != IMAGE_NT_SIGNATURE) return false;
  const DWORD sections = static_cast<DWORD>(pe) + sizeof(DWORD) + sizeof(IMAGE_FILE_HEADER) +
                         fileHeader.SizeOfOptionalHeader;
  ULONGLONG end = 0;
  for (WORD i = 0; i < fileHeader.NumberOfSections; ++i) {
    const DWORD at = sections + i * static_cast<DWORD>(sizeof(IMAGE_SECTION_HEADER));
    if (at + sizeof(IMAGE_SECTION_HEADER) > read) break;
    IMAGE_SECTION_HEADER section;
    std::memcpy(&section, headers + at, sizeof section);
    const ULONGLONG sectionEnd = static_cast<ULONGLONG>(section.PointerToRawData) + section.SizeOfRawData;
    if (sectionEnd > end) end = sectionEnd;
  }
  return end > static_cast<ULONGLONG>(size.QuadPart);
}

bool holdsQuizText(HMODULE module) {
  return FindResourceW(module, MAKEINTRESOURCEW(quizTextResource), L"PATCH") != nullptr;
}

// A quiz program read as data: mapped as an image resource, which no program
// rule of Windows applies to and nothing of which runs; a copy cut short,
// which cannot be mapped so, is mapped flat instead.
QuizOpening openAsQuizProgram(const WCHAR* path) {
  HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return QuizOpening::notQuiz;
  if (!holdsQuizText(module)) {
    FreeLibrary(module);
    return QuizOpening::notQuiz;
  }
  givenModule = module;
  resourceModule = module;
  return QuizOpening::opened;
}

ResourceLookup lookUpInQuizFile(const char* type, int id, const uint8_t*& bytes, DWORD& size) {
  QuizFileType fileType = QuizFileType::patch;
  if (!quizFileTypeOf(type, fileType)) return ResourceLookup::missing;
  const QuizFileEntry* entry = findQuizFileEntry(quizFileEntries, fileType, id);
  if (entry == nullptr || entry->size == 0) return ResourceLookup::missing;
  bytes = quizFileBytes + entry->offset;
  size = entry->size;
  return ResourceLookup::found;
}

}  // namespace

QuizOpening openQuizFile(const WCHAR* path) {
  if (lstrlenW(path) >= MAX_PATH) return QuizOpening::cannotOpen;
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return QuizOpening::cannotOpen;
  uint8_t start[sizeof quizFileMagic] = {};
  DWORD read = 0;
  QuizOpening opening = QuizOpening::notQuiz;
  const bool program = ReadFile(file, start, sizeof start, &read, nullptr) && read >= 2 && start[0] == 'M' &&
                       start[1] == 'Z';
  if (startsAsQuizFile(start, read) && SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0)
    opening = openAsQuizFile(file);
  const bool cutShort = program && programCutShort(file);
  CloseHandle(file);
  if (program) opening = openAsQuizProgram(path);
  // A program whose sections run past the end of its file is a copy cut short
  // (of a quiz, whose resources come last), not some other program.
  if (opening == QuizOpening::notQuiz && cutShort) opening = QuizOpening::damaged;
  if (opening == QuizOpening::opened) lstrcpynW(givenPath, path, MAX_PATH);
  return opening;
}

bool quizFileGiven() { return givenPath[0] != L'\0'; }

const WCHAR* quizFilePath() {
  if (quizFileGiven()) return givenPath;
  if (ownPath[0] == L'\0') GetModuleFileNameW(nullptr, ownPath, MAX_PATH);
  return ownPath;
}

void closeQuizFile() {
  releaseQuizFileBytes();
  if (givenModule != nullptr) {
    if (resourceModule == givenModule) resourceModule = nullptr;
    FreeLibrary(givenModule);
  }
  givenModule = nullptr;
  givenPath[0] = L'\0';
}

ResourceLookup lookUpQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size) {
  bytes = nullptr;
  size = 0;
  if (quizFileBytes != nullptr) return lookUpInQuizFile(type, id, bytes, size);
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
