#include "windows_test_support.h"

#include <fstream>
#include <iterator>
#include <sstream>

void pumpMessages(int milliseconds, HWND dialog) {
  DWORD end = GetTickCount() + milliseconds;
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog != nullptr && IsDialogMessageA(dialog, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

namespace {

struct WindowSearch {
  DWORD processId;
  const char* className;
  HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (owner == search->processId && IsWindowVisible(window) && lstrcmpA(name, search->className) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND findTopLevelWindow(DWORD processId, const char* className) {
  WindowSearch search = {processId, className, nullptr};
  EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND waitForTopLevelWindow(DWORD processId, const char* className, int timeoutMilliseconds) {
  DWORD end = GetTickCount() + timeoutMilliseconds;
  for (;;) {
    HWND window = findTopLevelWindow(processId, className);
    if (window != nullptr || static_cast<LONG>(end - GetTickCount()) <= 0) return window;
    Sleep(20);
  }
}

SeenMessageBox answerMessageBox(HWND box) {
  SeenMessageBox seen;
  char text[1024] = {};
  SendMessageA(box, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  seen.caption = text;
  text[0] = '\0';
  // The message text is the static control with id 0xFFFF.
  SendDlgItemMessageA(box, 0xFFFF, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  seen.text = text;
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return seen;
}

MessageBoxWatcher::MessageBoxWatcher(DWORD processId) : processId_(processId), thread_([this] { watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
  stop_ = true;
  thread_.join();
}

std::vector<SeenMessageBox> MessageBoxWatcher::seen() {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

void MessageBoxWatcher::watch() {
  std::vector<HWND> answered;
  while (!stop_) {
    HWND box = findTopLevelWindow(processId_, "#32770");
    bool known = false;
    for (HWND seenBox : answered) known = known || seenBox == box;
    if (box != nullptr && !known) {
      SeenMessageBox seen = answerMessageBox(box);
      answered.push_back(box);
      std::lock_guard<std::mutex> lock(mutex_);
      seen_.push_back(seen);
    }
    Sleep(20);
  }
}

std::string readFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& name) { return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

void writeFileBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}
