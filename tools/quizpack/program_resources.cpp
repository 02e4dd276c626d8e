#include "program_resources.h"

#include <windows.h>

#include <vector>

#include "file_output.h"
#include "program_image.h"
#include "quiz_program_reader.h"
#include "quiz/quiz_rules.h"
#include "system/held_files.h"
#include "vocabulary/ids.h"

namespace {

const wchar_t* const patchType = L"PATCH";
const wchar_t* const imageType = L"IMG";
const wchar_t* const namesType = L"QUIZPACK";
const WORD neutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
constexpr int writeAttempts = 5;
constexpr DWORD writePauseMilliseconds = 400;

// A resource of the player that the quiz program keeps: its name or id, kept as
// the Win32 calls take them, and a copy of its bytes.
struct KeptResource {
  std::wstring typeName;  // empty when the type is an integer
  WORD typeId;
  std::wstring name;  // empty when the name is an integer
  WORD nameId;
  WORD language;
  std::vector<uint8_t> bytes;
};

struct Collection {
  HMODULE module;
  std::vector<KeptResource>* resources;
  bool damaged = false;  // a resource runs past the end of the file
};

// Whether size bytes at bytes lie inside the file of a module loaded as a data
// file, which is mapped flat from the handle's address (its low bits cleared).
bool insideMappedFile(HMODULE module, const uint8_t* bytes, DWORD size) {
  const uint8_t* base = reinterpret_cast<const uint8_t*>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3});
  MEMORY_BASIC_INFORMATION region = {};
  if (VirtualQuery(base, &region, sizeof region) == 0 || bytes < base) return false;
  return static_cast<ULONGLONG>(bytes - base) + size <= region.RegionSize;
}

const wchar_t* resourceKey(const std::wstring& name, WORD id) {
  return name.empty() ? MAKEINTRESOURCEW(id) : name.c_str();
}

void setKey(LPCWSTR key, std::wstring& name, WORD& id) {
  if (IS_INTRESOURCE(key)) {
    id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(key));
  } else {
    name = key;
    id = 0;
  }
}

// Types that quizpack writes: a new quiz keeps none of its player's.
bool isQuizType(LPCWSTR type) {
  if (IS_INTRESOURCE(type)) return false;
  for (const wchar_t* quizType : {patchType, imageType, namesType}) {
    if (lstrcmpiW(type, quizType) == 0) return true;
  }
  return false;
}

BOOL CALLBACK collectLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR parameter) {
  Collection* collection = reinterpret_cast<Collection*>(parameter);
  HRSRC found = FindResourceExW(module, type, name, language);
  HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(module, found);
  const uint8_t* bytes = loaded == nullptr ? nullptr : static_cast<const uint8_t*>(LockResource(loaded));
  if (bytes == nullptr) return TRUE;
  DWORD size = SizeofResource(module, found);
  if (!insideMappedFile(module, bytes, size)) {
    collection->damaged = true;
    return FALSE;
  }
  KeptResource resource{};
  setKey(type, resource.typeName, resource.typeId);
  setKey(name, resource.name, resource.nameId);
  resource.language = language;
  resource.bytes.assign(bytes, bytes + size);
  collection->resources->push_back(std::move(resource));
  return TRUE;
}

BOOL CALLBACK collectName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR parameter) {
  EnumResourceLanguagesW(module, type, name, collectLanguage, parameter);
  return reinterpret_cast<Collection*>(parameter)->damaged ? FALSE : TRUE;
}

BOOL CALLBACK collectType(HMODULE module, LPWSTR type, LONG_PTR parameter) {
  if (!isQuizType(type)) EnumResourceNamesW(module, type, collectName, parameter);
  return reinterpret_cast<Collection*>(parameter)->damaged ? FALSE : TRUE;
}

// Every resource of the player but the quiz's own. The quiz program is written
// from these and the new quiz, rather than by deleting old quiz resources one by
// one, which Wine's resource updater does not do.
bool playerResources(const std::wstring& player, std::vector<KeptResource>& resources, bool& damaged) {
  damaged = false;
  HMODULE module = LoadLibraryExW(player.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  Collection collection{module, &resources};
  EnumResourceTypesW(module, collectType, reinterpret_cast<LONG_PTR>(&collection));
  FreeLibrary(module);
  damaged = collection.damaged;
  return !damaged;
}

bool updateResource(HANDLE update, const wchar_t* type, int id, WORD language, const std::vector<uint8_t>* bytes) {
  return UpdateResourceW(update, type, MAKEINTRESOURCEW(id), language, const_cast<uint8_t*>(bytes->data()),
                         static_cast<DWORD>(bytes->size())) != FALSE;
}

bool writeResources(HANDLE update, const std::vector<KeptResource>& kept, const CompiledQuiz& quiz) {
  for (const KeptResource& resource : kept) {
    const void* data = resource.bytes.data();
    if (!UpdateResourceW(update, resourceKey(resource.typeName, resource.typeId),
                         resourceKey(resource.name, resource.nameId), resource.language, const_cast<void*>(data),
                         static_cast<DWORD>(resource.bytes.size()))) {
      return false;
    }
  }
  if (!updateResource(update, patchType, quizTextResource, neutralLanguage, &quiz.quizText)) return false;
  if (!updateResource(update, patchType, codesTextResource, neutralLanguage, &quiz.codesText)) return false;
  for (const ImageResource& image : quiz.media) {
    if (!updateResource(update, imageType, image.id, neutralLanguage, &image.bytes)) return false;
  }
  if (quiz.mediaNames.empty()) return true;
  std::string names = writeMediaNames(quiz.mediaNames);
  std::vector<uint8_t> bytes(names.begin(), names.end());
  return updateResource(update, namesType, mediaNamesId, neutralLanguage, &bytes);
}

std::string lastErrorText(const char* what) { return std::string(what) + " (error " + std::to_string(GetLastError()) + ")"; }

std::string failureText(const std::string& what, DWORD failure) {
  return what + " (error " + std::to_string(failure) + ")";
}

// The quiz written into the copy of the player at copy, checksum last.
// Returns 0, or the Win32 error that stopped it, with what failed in error.
DWORD writeIntoCopy(const std::wstring& copy, const std::vector<KeptResource>& kept, const CompiledQuiz& quiz,
                    const std::string& output, ProgramWriteFault fault, std::string& error) {
  HANDLE update = BeginUpdateResourceW(copy.c_str(), TRUE);
  if (update == nullptr) {
    DWORD failure = GetLastError();
    error = failureText(output + ": cannot write resources", failure);
    return failure;
  }
  if (fault == ProgramWriteFault::resources || !writeResources(update, kept, quiz)) {
    DWORD failure = fault == ProgramWriteFault::resources ? ERROR_WRITE_FAULT : GetLastError();
    EndUpdateResourceW(update, TRUE);
    error = failureText(output + ": cannot write resources", failure);
    return failure == 0 ? ERROR_WRITE_FAULT : failure;
  }
  if (fault == ProgramWriteFault::saving) {
    EndUpdateResourceW(update, TRUE);
    error = failureText(output + ": cannot save the resources", ERROR_WRITE_FAULT);
    return ERROR_WRITE_FAULT;
  }
  if (!EndUpdateResourceW(update, FALSE)) {
    DWORD failure = GetLastError();
    error = failureText(output + ": cannot save the resources", failure);
    return failure == 0 ? ERROR_WRITE_FAULT : failure;
  }
  DWORD failure = fault == ProgramWriteFault::checksum ? ERROR_WRITE_FAULT : finishProgramImage(copy);
  if (failure != 0) error = failureText(output + ": cannot write its checksum", failure);
  return failure;
}

// A name beside target that no file has, for the copy being written.
std::wstring copyNameBeside(const std::wstring& target) {
  size_t slash = target.find_last_of(L"\\/");
  std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
  for (unsigned number = GetTickCount() % 100000;; ++number) {
    std::wstring candidate = folder + L"~" + name + L"." + std::to_wstring(number) + L".tmp";
    if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) return candidate;
  }
}

// The copies that writes into target which were stopped halfway left beside
// it (a build killed, a power cut): "~NAME.exe.N.tmp" for target's own name.
// Only copies that no program holds go: one opened without sharing is used by
// nobody, and closing it removes it. A copy that a build running at this
// moment still writes is held, so it stays.
void removeLeftoverCopies(const std::wstring& target) {
  size_t slash = target.find_last_of(L"\\/");
  std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"~" + name + L".*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string copyOf;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !isTemporaryName(narrow(found.cFileName), copyOf) ||
        CompareStringOrdinal(widen(copyOf).c_str(), -1, name.c_str(), -1, TRUE) != CSTR_EQUAL) {
      continue;
    }
    HANDLE copy = CreateFileW((folder + found.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (copy != INVALID_HANDLE_VALUE) CloseHandle(copy);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// One try at the whole write: a copy of the player beside the target, the quiz
// in it, then the copy moved over the target. A failed EndUpdateResource frees
// its handle as well, so a new try starts again from a new copy. Whatever
// fails, the copy is removed and a file that was there before is left as it was.
DWORD writeOnce(const std::wstring& source, const std::wstring& target, const std::vector<KeptResource>& kept,
                const CompiledQuiz& quiz, const std::string& player, const std::string& output,
                ProgramWriteFault fault, std::string& error) {
  std::wstring copy = copyNameBeside(target);
  if (!CopyFileW(source.c_str(), copy.c_str(), TRUE)) {
    DWORD failure = GetLastError();
    error = failureText("cannot copy the player " + player + " beside " + output, failure);
    return failure;
  }
  DWORD failure = writeIntoCopy(copy, kept, quiz, output, fault, error);
  if (failure == 0 && !MoveFileExW(copy.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failure = GetLastError();
    error = failureText(output + ": cannot be replaced", failure);
  }
  if (failure != 0) DeleteFileW(copy.c_str());
  return failure;
}

}  // namespace

std::wstring widen(const std::string& utf8) {
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
  return wide;
}

std::string narrow(const std::wstring& wide) {
  int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], length, nullptr, nullptr);
  return utf8;
}

std::string defaultPlayerPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()))) == buffer.size()) {
    buffer.resize(buffer.size() * 2);
  }
  std::wstring path(buffer.data(), length);
  size_t slash = path.find_last_of(L"\\/");
  path = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
  return narrow(path + L"fobba.exe");
}

bool writeQuizProgram(const std::string& player, const std::string& output, const CompiledQuiz& quiz,
                      std::string& error, ProgramWriteFault fault) {
  std::wstring source = widen(player);
  std::wstring target = widen(output);
  std::vector<KeptResource> kept;
  bool damaged = false;
  if (!playerResources(source, kept, damaged)) {
    error = damaged ? "the player " + player + " is a damaged or truncated program: a resource lies past the end of "
                                               "the file"
                    : lastErrorText(("cannot open the player " + player).c_str());
    return false;
  }
  removeLeftoverCopies(target);
  // An antivirus often opens a new program as soon as it is written: the whole
  // write is tried again a few times while the file is held.
  DWORD failure = 0;
  const bool written = retryWhileHeld(writeAttempts, writePauseMilliseconds, failure, [&](DWORD& attemptFailure) {
    attemptFailure = writeOnce(source, target, kept, quiz, player, output, fault, error);
    return attemptFailure == 0;
  });
  if (written) return true;
  error += writeFailureCause(output, failure);
  return false;
}

namespace {

// Whether the folder takes a new file: one is made there and goes at once.
bool folderRefusesFiles(const std::wstring& folder) {
  std::wstring probe = folder + L"\\~fobba-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  DWORD error = GetLastError();
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

bool diskFull(const std::wstring& folder) {
  ULARGE_INTEGER free = {};
  return GetDiskFreeSpaceExW(folder.c_str(), &free, nullptr, nullptr) && free.QuadPart < 64 * 1024;
}

}  // namespace

std::string writeFailureCause(const std::string& path, unsigned long failure) {
  const std::wstring wide = widen(path);
  const size_t slash = wide.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"." : wide.substr(0, slash);
  if (failure == ERROR_FILENAME_EXCED_RANGE || wide.size() >= MAX_PATH) return pathTooLongSuffix;
  if (failure == ERROR_DISK_FULL || failure == ERROR_HANDLE_DISK_FULL || diskFull(folder)) return diskFullSuffix;
  if (failure == ERROR_SHARING_VIOLATION || failure == ERROR_LOCK_VIOLATION || failure == ERROR_USER_MAPPED_FILE) {
    return heldByProgramSuffix;
  }
  if (failure != 0 && failure != ERROR_ACCESS_DENIED && failure != ERROR_WRITE_PROTECT) return "";
  if (folderRefusesFiles(folder)) return folderRefusesSuffix + narrow(folder);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return readOnlySuffix;
  // The folder takes files and the file may be written: something has it open.
  return failure == ERROR_ACCESS_DENIED ? heldByProgramSuffix : "";
}

bool readQuizProgram(const std::string& program, QuizResources& resources, std::string& error) {
  resources = QuizResources();
  HANDLE file = CreateFileW(widen(program).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = lastErrorText((program + ": cannot be opened as a quiz program or quiz file").c_str());
    return false;
  }
  LARGE_INTEGER length = {};
  bool sized = GetFileSizeEx(file, &length) != FALSE;
  // A mapped view, read only: the program's bytes are read where they lie,
  // and only the resources are copied.
  HANDLE mapping = sized && length.QuadPart > 0 && static_cast<ULONGLONG>(length.QuadPart) <= SIZE_MAX
                       ? CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr)
                       : nullptr;
  const uint8_t* view = mapping == nullptr ? nullptr
                                           : static_cast<const uint8_t*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  bool read = false;
  if (view == nullptr) {
    error = sized && length.QuadPart == 0 ? program + ": cannot be opened as a quiz program or quiz file: the file is empty"
                                          : lastErrorText((program + ": cannot be opened as a quiz program or quiz file").c_str());
  } else {
    read = readQuizProgramBytes(view, static_cast<size_t>(length.QuadPart), resources, error);
    if (!read)
      error = program + (error == "not a program" ? ": cannot be opened as a quiz program or quiz file" : ": " + error);
    UnmapViewOfFile(view);
  }
  if (mapping != nullptr) CloseHandle(mapping);
  CloseHandle(file);
  return read;
}
