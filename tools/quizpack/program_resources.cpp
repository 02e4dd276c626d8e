#include "program_resources.h"

#include <windows.h>

#include <vector>

namespace {

const wchar_t* const patchType = L"PATCH";
const wchar_t* const imageType = L"IMG";
const wchar_t* const namesType = L"QUIZPACK";
constexpr int quizTextId = 104;
constexpr int codesTextId = 105;
constexpr int highestQuestion = 255;  // the quiz text stores the count in one byte
const WORD neutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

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
};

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
  KeptResource resource{};
  setKey(type, resource.typeName, resource.typeId);
  setKey(name, resource.name, resource.nameId);
  resource.language = language;
  resource.bytes.assign(bytes, bytes + SizeofResource(module, found));
  collection->resources->push_back(std::move(resource));
  return TRUE;
}

BOOL CALLBACK collectName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR parameter) {
  EnumResourceLanguagesW(module, type, name, collectLanguage, parameter);
  return TRUE;
}

BOOL CALLBACK collectType(HMODULE module, LPWSTR type, LONG_PTR parameter) {
  if (!isQuizType(type)) EnumResourceNamesW(module, type, collectName, parameter);
  return TRUE;
}

// Every resource of the player but the quiz's own. The quiz program is written
// from these and the new quiz, rather than by deleting old quiz resources one by
// one, which Wine's resource updater does not do.
bool playerResources(const std::wstring& player, std::vector<KeptResource>& resources) {
  HMODULE module = LoadLibraryExW(player.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  Collection collection{module, &resources};
  EnumResourceTypesW(module, collectType, reinterpret_cast<LONG_PTR>(&collection));
  FreeLibrary(module);
  return true;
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
  if (!updateResource(update, patchType, quizTextId, neutralLanguage, &quiz.quizText)) return false;
  if (!updateResource(update, patchType, codesTextId, neutralLanguage, &quiz.codesText)) return false;
  for (const ImageResource& image : quiz.media) {
    if (!updateResource(update, imageType, image.id, neutralLanguage, &image.bytes)) return false;
  }
  if (quiz.mediaNames.empty()) return true;
  std::string names = writeMediaNames(quiz.mediaNames);
  std::vector<uint8_t> bytes(names.begin(), names.end());
  return updateResource(update, namesType, mediaNamesId, neutralLanguage, &bytes);
}

std::string lastErrorText(const char* what) { return std::string(what) + " (error " + std::to_string(GetLastError()) + ")"; }

// The bytes of a resource of the loaded program, or null.
const uint8_t* resourceBytes(HMODULE module, const wchar_t* type, int id, DWORD& size) {
  size = 0;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (found == nullptr) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return nullptr;
  size = SizeofResource(module, found);
  return static_cast<const uint8_t*>(LockResource(loaded));
}

void readText(HMODULE module, int id, UnpackedText& text) {
  DWORD size = 0;
  const uint8_t* bytes = resourceBytes(module, patchType, id, size);
  if (bytes != nullptr) unpackText(bytes, size, text);
}

void readMedium(HMODULE module, int id, QuizResources& resources) {
  DWORD size = 0;
  const uint8_t* bytes = resourceBytes(module, imageType, id, size);
  if (bytes == nullptr) return;
  resources.media[id] = size == 0 ? MediaType::other : sniffMediaType(bytes, size);
  resources.mediaBytes[id].assign(bytes, bytes + size);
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
                      std::string& error) {
  std::wstring source = widen(player);
  std::wstring target = widen(output);
  std::vector<KeptResource> kept;
  if (!playerResources(source, kept)) {
    error = lastErrorText(("cannot open the player " + player).c_str());
    return false;
  }
  if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) {
    error = lastErrorText(("cannot copy the player " + player + " to " + output).c_str());
    return false;
  }
  HANDLE update = BeginUpdateResourceW(target.c_str(), TRUE);
  if (update == nullptr) {
    error = lastErrorText((output + ": cannot write resources").c_str());
    DeleteFileW(target.c_str());
    return false;
  }
  bool written = writeResources(update, kept, quiz);
  if (!written) error = lastErrorText((output + ": cannot write resources").c_str());
  if (!EndUpdateResourceW(update, written ? FALSE : TRUE) && written) {
    error = lastErrorText((output + ": cannot save the resources").c_str());
    written = false;
  }
  if (!written) DeleteFileW(target.c_str());
  return written;
}

bool readQuizProgram(const std::string& program, QuizResources& resources, std::string& error) {
  resources = QuizResources();
  HMODULE module = LoadLibraryExW(widen(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) {
    error = lastErrorText((program + ": cannot be opened as a program").c_str());
    return false;
  }
  readText(module, quizTextId, resources.quizText);
  readText(module, codesTextId, resources.codesText);
  DWORD size = 0;
  const uint8_t* names = resourceBytes(module, namesType, mediaNamesId, size);
  if (names != nullptr) resources.mediaNames = parseMediaNames(names, size);
  for (int question = 1; question <= highestQuestion; ++question) {
    readMedium(module, mediaResourceId(question), resources);
    readMedium(module, answerPictureResourceId(question), resources);
  }
  FreeLibrary(module);
  return true;
}
