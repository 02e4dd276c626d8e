#include "app/media_runtime.h"

#include <cstdio>

#include "app/system_libraries.h"
#include "quiz/quiz.h"
#include "ui/questions/media_playback.h"

HMODULE atlModule = nullptr;
AttachControlFunction attachControl = nullptr;

namespace {

// Temporary files are numbered by question; 96 is the largest quiz the
// authoring tool writes.
constexpr int mediaFileCount = 96;

bool comStarted = false;
char mediaFileName[MAX_PATH];

bool isMediaQuiz() { return currentQuiz->mediaKind == 2 || currentQuiz->mediaKind == 3; }

}  // namespace

void startMediaRuntime() {
  if (!isMediaQuiz()) return;
  atlModule = loadSystemLibrary("atl.dll");
  if (atlModule == nullptr) return;
  attachControl = reinterpret_cast<AttachControlFunction>(
      reinterpret_cast<void*>(GetProcAddress(atlModule, "AtlAxAttachControl")));
  // A thread already in another apartment mode keeps its COM as it is.
  comStarted = SUCCEEDED(CoInitialize(nullptr));
}

void stopMediaRuntime(HWND mainWindow) {
  if (!isMediaQuiz()) return;
  // The control keeps the file it plays open; it lets go of it first, so that
  // the current file is deleted with the others.
  releaseMediaPlayer();
  const char* pattern = currentQuiz->mediaKind == 3 ? "fobba%d.avi" : "fobba%d.mp3";
  for (int n = 1; n <= mediaFileCount; ++n) {
    std::snprintf(mediaFileName, sizeof mediaFileName, pattern, n);
    DeleteFileA(mediaFileName);
  }
  if (mainWindow != nullptr) DestroyWindow(mainWindow);
  if (comStarted) CoUninitialize();
  comStarted = false;
  if (atlModule != nullptr) FreeLibrary(atlModule);
  atlModule = nullptr;
  attachControl = nullptr;
}
