// Runs a copy of the player as a separate process in a work folder of its own.
#pragma once

#include <windows.h>

#include <string>

class PlayerProcess {
 public:
  // Copies player to workFolder\exeName and starts it there.
  PlayerProcess(const std::string& player, const std::string& workFolder, const std::string& exeName);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  bool started() const { return process_.hProcess != nullptr; }
  DWORD id() const { return process_.dwProcessId; }
  HWND waitForMainWindow(int timeoutMilliseconds = 15000);
  // Exit code after WM_CLOSE, or STILL_ACTIVE when it did not end in time.
  DWORD closeAndWait(HWND mainWindow, int timeoutMilliseconds = 20000);

 private:
  PROCESS_INFORMATION process_ = {};
};

std::string windowText(HWND window);
std::string environmentOr(const char* name, const char* fallback);
std::string makeWorkFolder(const std::string& name);
