#include "app/single_instance.h"

#include <cstdint>
#include <string>

#include "answers/answers_place.h"
#include "judging/results_names.h"
#include "system/window_text.h"

namespace {

// A small shared memory named after the results file: whoever makes it first
// owns the file and writes its main window there.
HANDLE claim = nullptr;
volatile int64_t* announcedWindow = nullptr;

// What the first player announces: nothing yet while it starts, its main
// window while it runs, and that it is ending once its window is closing.
constexpr int64_t endingPlayer = -1;

// The first player may still be starting: its window comes within a few
// seconds. A player that is ending lets go of the claim within a few more
// (under Wine a process that made a window takes about 2 s to end).
constexpr int windowWaitSteps = 50;
constexpr int endWaitSteps = 200;
constexpr DWORD windowWaitStep = 100;
// A window brought forward must stay: one that closes at that moment was
// ending, and this start goes on in its place.
constexpr int stayingSteps = 5;

void bringForward(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

enum class FirstPlayer { starting, running, ending };

FirstPlayer firstPlayerState(HWND& window) {
  const int64_t announced = *announcedWindow;
  window = reinterpret_cast<HWND>(static_cast<intptr_t>(announced));
  if (announced == endingPlayer) return FirstPlayer::ending;
  if (window == nullptr) return FirstPlayer::starting;
  return IsWindow(window) ? FirstPlayer::running : FirstPlayer::ending;
}

// Whether the running window stays for a moment after it was brought forward.
bool stays(HWND window) {
  for (int step = 0; step < stayingSteps; ++step) {
    Sleep(windowWaitStep);
    if (*announcedWindow == endingPlayer || !IsWindow(window)) return false;
  }
  return true;
}

// Makes or opens the claim; first tells which. False when there is no claim
// to be had (the player then runs unchecked).
bool openClaim(const WCHAR* name, bool& first) {
  claim = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(int64_t), name);
  if (claim == nullptr) return false;
  first = GetLastError() != ERROR_ALREADY_EXISTS;
  announcedWindow = static_cast<volatile int64_t*>(MapViewOfFile(claim, FILE_MAP_WRITE, 0, 0, sizeof(int64_t)));
  if (announcedWindow != nullptr) return true;
  releaseResultsFile();
  return false;
}

// The claim's name: the quiz folder's identity as the file system gives it
// (the same for a drive letter and its UNC path, an 8.3 name or another
// letter case) and the results name in capitals. Empty when the folder
// cannot be opened: nothing can be checked then.
bool claimName(WCHAR (&claimed)[MAX_PATH]) {
  std::u16string folder, name;
  if (!quizFolderAndName(folder, name)) return false;
  const std::u16string opened = extendedLengthPath(folder);
  HANDLE directory = CreateFileW(wideChars(opened), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION identity = {};
  const bool known = GetFileInformationByHandle(directory, &identity) != FALSE;
  CloseHandle(directory);
  if (!known) return false;
  if (!name.empty()) CharUpperBuffW(reinterpret_cast<WCHAR*>(&name[0]), static_cast<DWORD>(name.size()));
  const uint64_t index = (static_cast<uint64_t>(identity.nFileIndexHigh) << 32) | identity.nFileIndexLow;
  const std::u16string claim = instanceNameForFolder(identity.dwVolumeSerialNumber, index, name);
  lstrcpynW(claimed, wideChars(claim), MAX_PATH);
  return true;
}

}  // namespace

bool claimResultsFile() {
  WCHAR name[MAX_PATH];
  if (!claimName(name)) return true;
  int startingSteps = 0;
  for (int step = 0; step < endWaitSteps; ++step) {
    bool first = false;
    // Without the shared memory nothing can be checked: the player runs.
    if (!openClaim(name, first)) return true;
    if (first) return true;
    HWND window = nullptr;
    const FirstPlayer state = firstPlayerState(window);
    if (state == FirstPlayer::running) {
      bringForward(window);
      if (stays(window)) break;
    } else if (state == FirstPlayer::starting && ++startingSteps >= windowWaitSteps) {
      break;  // it is still starting, and will show its window itself
    }
    // Let go, so that the claim goes with a player that is ending.
    releaseResultsFile();
    Sleep(windowWaitStep);
  }
  releaseResultsFile();
  return false;
}

void announceMainWindow(HWND mainWindow) {
  if (announcedWindow != nullptr) *announcedWindow = static_cast<int64_t>(reinterpret_cast<intptr_t>(mainWindow));
}

void announceEnding() {
  if (announcedWindow != nullptr) *announcedWindow = endingPlayer;
}

void releaseResultsFile() {
  if (announcedWindow != nullptr) UnmapViewOfFile(const_cast<int64_t*>(announcedWindow));
  announcedWindow = nullptr;
  if (claim != nullptr) CloseHandle(claim);
  claim = nullptr;
}
