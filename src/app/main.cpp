#include <windows.h>

#include "app/player.h"
#include "app/single_instance.h"
#include "app/system_libraries.h"
#include "checking/answers_place.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  restrictLibrarySearch();
  if (!claimResultsFile()) return 0;
  settleAnswersPlace();
  HWND mainWindow = startPlayer(instance);
  if (mainWindow == nullptr) {
    shutDownPlayer(nullptr);
    releaseAnswersPlace();
    releaseResultsFile();
    return 1;
  }
  announceMainWindow(mainWindow);
  int exitCode = runMessageLoop();
  shutDownPlayer(mainWindow);
  releaseAnswersPlace();
  releaseResultsFile();
  return exitCode;
}
