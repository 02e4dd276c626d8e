#include "app/media_runtime.h"

#include <cstdio>
#include <cstring>

#include "app/system_libraries.h"
#include "quiz/played_file_type.h"
#include "quiz/quiz.h"

HMODULE atlModule = nullptr;
AttachControlFunction attachControl = nullptr;

namespace {

// Room left in a path for "fobba96.mp3" after the folder's name.
constexpr size_t mediaFileNameRoom = 16;
// Folder names tried before the run gives up and plays from the current folder.
constexpr int mediaFolderAttempts = 100;

bool comStarted = false;

// A folder of this run's own in the person's temporary folder, so that a quiz
// plays from a folder it cannot write, and two people who run one quiz from a
// shared folder never overwrite each other's files. Its name, with a final
// backslash, becomes the quiz's media directory; without one the files go to
// the current folder.
void makeMediaFolder() {
  currentQuiz->mediaDirectory[0] = '\0';
  char temporary[MAX_PATH] = {};
  DWORD length = GetTempPathA(MAX_PATH, temporary);
  if (length == 0 || length >= MAX_PATH) return;
  for (int attempt = 0; attempt < mediaFolderAttempts; ++attempt) {
    char folder[MAX_PATH];
    int written = std::snprintf(folder, sizeof folder, "%sfobba-%lu-%d", temporary,
                                static_cast<unsigned long>(GetCurrentProcessId()), attempt);
    if (written < 0 || static_cast<size_t>(written) + mediaFileNameRoom >= sizeof folder) return;
    if (CreateDirectoryA(folder, nullptr)) {
      std::snprintf(currentQuiz->mediaDirectory, sizeof currentQuiz->mediaDirectory, "%s\\", folder);
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return;
  }
}

// The files are numbered by question, as far as the largest quiz quizpack writes.
void deleteNumberedFiles(const char* directory) {
  char name[MAX_PATH];
  const bool video = mediaKindOf(currentQuiz->mediaKind) == MediaKind::video;
  for (int n = 1; n <= maxAuthoredQuestions; ++n) {
    if (!video) {
      if (formMediaFileName(directory, n, name, "mp3")) DeleteFileA(name);
      continue;
    }
    for (const char* extension : videoFileExtensions)
      if (formMediaFileName(directory, n, name, extension)) DeleteFileA(name);
  }
}

}  // namespace

bool formMediaFileName(const char* directory, int number, char (&name)[MAX_PATH], const char* extension) {
  int length = std::snprintf(name, sizeof name, "%sfobba%d.%s", directory, number, extension);
  return length > 0 && static_cast<size_t>(length) < sizeof name;
}

void startMediaRuntime() {
  if (!playsMedia(currentQuiz->mediaKind)) return;
  makeMediaFolder();
  atlModule = loadSystemLibrary("atl.dll");
  if (atlModule == nullptr) return;
  attachControl = reinterpret_cast<AttachControlFunction>(
      reinterpret_cast<void*>(GetProcAddress(atlModule, "AtlAxAttachControl")));
  // A thread already in another apartment mode keeps its COM as it is.
  comStarted = SUCCEEDED(CoInitialize(nullptr));
}

void removeMediaFilesNow() {
  if (!playsMedia(currentQuiz->mediaKind)) return;
  deleteNumberedFiles("");  // files that older versions left in the current folder
  if (currentQuiz->mediaDirectory[0] == '\0') return;
  deleteNumberedFiles(currentQuiz->mediaDirectory);
  RemoveDirectoryA(currentQuiz->mediaDirectory);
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
