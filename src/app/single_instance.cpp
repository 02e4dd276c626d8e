#include "app/single_instance.h"

#include <cstdint>

#include "checking/results_file.h"
#include "checking/results_file_format.h"
#include "ui/window_text.h"

namespace {

// A small shared memory named after the results file: whoever makes it first
// owns the file and writes its main window there.
HANDLE claim = nullptr;
volatile int64_t* announcedWindow = nullptr;

// The first player may still be starting: its window comes within a few seconds.
constexpr int windowWaitSteps = 50;
constexpr DWORD windowWaitStep = 100;

void bringForward(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

void bringRunningPlayerForward() {
  for (int step = 0; step < windowWaitSteps; ++step) {
    HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(*announcedWindow));
    if (window != nullptr && IsWindow(window)) {
      bringForward(window);
      return;
    }
    Sleep(windowWaitStep);
  }
}

// The path as UTF-8: the same bytes for the same folder and name, whatever the
// characters and whatever the PC's code page.
std::string utf8Path(const WCHAR* path) {
  char bytes[MAX_PATH * 3 + 1] = {};
  WideCharToMultiByte(CP_UTF8, 0, path, -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

}  // namespace

bool claimResultsFile() {
  WCHAR path[MAX_PATH];
  resultsFilePath(path);
  WCHAR name[textSize];
  widenText(instanceNameFor(utf8Path(path)).c_str(), name);
  claim = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(int64_t), name);
  // Without the shared memory nothing can be checked: the player runs.
  if (claim == nullptr) return true;
  const bool first = GetLastError() != ERROR_ALREADY_EXISTS;
  announcedWindow = static_cast<volatile int64_t*>(MapViewOfFile(claim, FILE_MAP_WRITE, 0, 0, sizeof(int64_t)));
  if (announcedWindow == nullptr) {
    releaseResultsFile();
    return true;
  }
  if (first) return true;
  bringRunningPlayerForward();
  releaseResultsFile();
  return false;
}

void announceMainWindow(HWND mainWindow) {
  if (announcedWindow != nullptr) *announcedWindow = static_cast<int64_t>(reinterpret_cast<intptr_t>(mainWindow));
}

void releaseResultsFile() {
  if (announcedWindow != nullptr) UnmapViewOfFile(const_cast<int64_t*>(announcedWindow));
  announcedWindow = nullptr;
  if (claim != nullptr) CloseHandle(claim);
  claim = nullptr;
}
