#include "player_process.h"

#include <cstdlib>

#include "windows_test_support.h"

PlayerProcess::PlayerProcess(const std::string& player, const std::string& workFolder, const std::string& exeName) {
  std::string copy = workFolder + "\\" + exeName;
  if (!CopyFileA(player.c_str(), copy.c_str(), FALSE)) return;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  std::string commandLine = "\"" + copy + "\"";
  if (!CreateProcessA(copy.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, workFolder.c_str(),
                      &startup, &process_)) {
    process_ = {};
  }
}

PlayerProcess::~PlayerProcess() {
  if (process_.hProcess == nullptr) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
  WaitForSingleObject(process_.hProcess, 5000);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND PlayerProcess::waitForMainWindow(int timeoutMilliseconds) {
  return waitForTopLevelWindow(process_.dwProcessId, "WindowsApp", timeoutMilliseconds);
}

DWORD PlayerProcess::closeAndWait(HWND mainWindow, int timeoutMilliseconds) {
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, timeoutMilliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

std::string windowText(HWND window) {
  char text[1024] = {};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      nullptr);
  return text;
}

std::string environmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

std::string makeWorkFolder(const std::string& name) {
  std::string folder = environmentOr("FOBBA_E2E_WORK", ".") + "\\" + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}
