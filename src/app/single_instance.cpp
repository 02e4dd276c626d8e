#include "app/single_instance.h"

#include <cstdint>
#include <string>

#include "answers/answers_place.h"
#include "judging/results_names.h"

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

// The claim's name: the quiz folder's identity as the file system gives it
// (the same for a drive letter and its UNC path, an 8.3 name or another
// letter case) and the results name in capitals. Empty when the folder
// cannot be opened: nothing can be checked then.
bool claimName(WCHAR (&claimed)[MAX_PATH]) {
  WCHAR folder[MAX_PATH], name[MAX_PATH];
  if (!quizFolderAndName(folder, name)) return false;
  HANDLE directory = CreateFileW(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION identity = {};
  const bool known = GetFileInformationByHandle(directory, &identity) != FALSE;
  CloseHandle(directory);
  if (!known) return false;
  CharUpperBuffW(name, lstrlenW(name));
  const uint64_t index = (static_cast<uint64_t>(identity.nFileIndexHigh) << 32) | identity.nFileIndexLow;
  const std::u16string claim = instanceNameForFolder(identity.dwVolumeSerialNumber, index,
                                                     reinterpret_cast<const char16_t*>(name));
  lstrcpynW(claimed, reinterpret_cast<const WCHAR*>(claim.c_str()), MAX_PATH);
  return true;
}

}  // namespace

bool claimResultsFile() {
  WCHAR name[MAX_PATH];
  if (!claimName(name)) return true;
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
