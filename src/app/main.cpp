#include <windows.h>

#include "app/player.h"
#include "app/system_libraries.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  restrictLibrarySearch();
  HWND mainWindow = startPlayer(instance);
  if (mainWindow == nullptr) {
    shutDownPlayer(nullptr);
    return 1;
  }
  int exitCode = runMessageLoop();
  shutDownPlayer(mainWindow);
  return exitCode;
}
