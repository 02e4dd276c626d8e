#include "ui/questions/media_runtime.h"

#include "quiz/played_file_type.h"
#include "quiz/quiz.h"
#include "quiz/quiz_resources.h"
#include "system/system_libraries.h"

HMODULE atlModule = nullptr;
AttachControlFunction attachControl = nullptr;

namespace {

// Room left in a path for "fobba96.mp3" after the folder's name.
constexpr size_t mediaFileNameRoom = 16;
// Folder names tried before the run gives up and plays from the current folder.
constexpr int mediaFolderAttempts = 100;

bool comStarted = false;

// A path put together piece by piece in a MAX_PATH buffer; once a piece does
// not fit, the path is no good (wide printf would cost the player more than
// its size budget allows).
struct PathBuilder {
  WCHAR* text;
  int length = 0;
  bool fits = true;

  explicit PathBuilder(WCHAR (&buffer)[MAX_PATH]) : text(buffer) { text[0] = L'\0'; }
  PathBuilder& add(const WCHAR* piece) {
    for (; fits && *piece != L'\0'; ++piece) put(*piece);
    return *this;
  }
  PathBuilder& add(const char* asciiPiece) {
    for (; fits && *asciiPiece != '\0'; ++asciiPiece) put(static_cast<WCHAR>(*asciiPiece));
    return *this;
  }
  PathBuilder& add(unsigned long number) {
    WCHAR digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<WCHAR>(L'0' + number % 10);
      number /= 10;
    } while (number != 0);
    while (fits && count > 0) put(digits[--count]);
    return *this;
  }
  void put(WCHAR c) {
    if (length + 1 >= MAX_PATH) {
      fits = false;
      return;
    }
    text[length++] = c;
    text[length] = L'\0';
  }
};

// A folder of this run's own in the person's temporary folder, so that a quiz
// plays from a folder it cannot write, and two people who run one quiz from a
// shared folder never overwrite each other's files. Its name, with a final
// backslash, becomes the quiz's media directory; without one the files go to
// the current folder.
void makeMediaFolder() {
  currentQuiz->mediaDirectory[0] = L'\0';
  WCHAR temporary[MAX_PATH] = {};
  DWORD length = GetTempPathW(MAX_PATH, temporary);
  if (length == 0 || length >= MAX_PATH) return;
  for (int attempt = 0; attempt < mediaFolderAttempts; ++attempt) {
    WCHAR folder[MAX_PATH];
    PathBuilder path(folder);
    path.add(temporary).add("fobba-").add(static_cast<unsigned long>(GetCurrentProcessId())).add("-");
    path.add(static_cast<unsigned long>(attempt));
    if (!path.fits || static_cast<size_t>(path.length) + mediaFileNameRoom >= MAX_PATH) return;
    if (CreateDirectoryW(folder, nullptr)) {
      PathBuilder(currentQuiz->mediaDirectory).add(folder).add("\\");
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return;
  }
}

// The files are numbered by question, as far as the largest quiz quizpack writes.
void deleteNumberedFiles(const WCHAR* directory) {
  WCHAR name[MAX_PATH];
  const bool video = mediaKindOf(currentQuiz->mediaKind) == MediaKind::video;
  for (int n = 1; n <= maxAuthoredQuestions; ++n) {
    if (!video) {
      if (formMediaFileName(directory, n, name, "mp3")) DeleteFileW(name);
      continue;
    }
    for (const char* extension : videoFileExtensions)
      if (formMediaFileName(directory, n, name, extension)) DeleteFileW(name);
  }
}

}  // namespace

bool formMediaFileName(const WCHAR* directory, int number, WCHAR (&name)[MAX_PATH], const char* extension) {
  if (number < 0) return false;
  PathBuilder path(name);
  path.add(directory).add("fobba").add(static_cast<unsigned long>(number)).add(".").add(extension);
  return path.fits;
}

void startMediaRuntime() {
  if (!playsMedia(currentQuiz->mediaKind)) return;
  makeMediaFolder();
  atlModule = loadSystemLibrary(L"atl.dll");
  if (atlModule == nullptr) return;
  attachControl = reinterpret_cast<AttachControlFunction>(
      reinterpret_cast<void*>(GetProcAddress(atlModule, "AtlAxAttachControl")));
  // A thread already in another apartment mode keeps its COM as it is.
  comStarted = SUCCEEDED(CoInitialize(nullptr));
}

void removeMediaFilesNow() {
  if (!playsMedia(currentQuiz->mediaKind)) return;
  // Files that older versions left in the current folder, which is the quiz's
  // own only for a quiz program.
  if (!quizFileGiven()) deleteNumberedFiles(L"");
  if (currentQuiz->mediaDirectory[0] == L'\0') return;
  deleteNumberedFiles(currentQuiz->mediaDirectory);
  RemoveDirectoryW(currentQuiz->mediaDirectory);
}

void stopMediaRuntime(HWND mainWindow) {
  if (!playsMedia(currentQuiz->mediaKind)) return;
  removeMediaFilesNow();
  if (mainWindow != nullptr) DestroyWindow(mainWindow);
  if (comStarted) CoUninitialize();
  comStarted = false;
  if (atlModule != nullptr) FreeLibrary(atlModule);
  atlModule = nullptr;
  attachControl = nullptr;
}
