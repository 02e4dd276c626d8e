#include "app/single_instance.h"

#include <cstdint>

#include "checking/results_file.h"
#include "checking/results_file_format.h"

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

}  // namespace

bool claimResultsFile() {
  char path[MAX_PATH];
  resultsFilePath(path);
  const std::string name = instanceNameFor(path);
  claim = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(int64_t), name.c_str());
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
