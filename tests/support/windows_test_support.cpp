/*
 * Lets a test live beside windows that would block it: it pumps its own thread's messages, polls
 * for a visible window of a process by class name, and reads and answers dialogs. A watcher thread
 * repeats search and answer and records under a mutex what it saw, while the test goes on. The
 * waits are polls with short sleeps, ended by the tick count or by a stop flag.
 */
#include "windows_test_support.h"

#include <fstream>
#include <iterator>
#include <sstream>

void pumpMessages(int milliseconds, HWND dialog) {
  // The end may wrap past the 32-bit tick count; the signed difference below still tells before
  // from after. The loop runs once even for 0 milliseconds.
  DWORD end = GetTickCount() + milliseconds;
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // IsDialogMessageA has already dispatched what it accepts, so going on would deliver the
      // message twice.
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
    // FALSE ends the enumeration at the first match; without one, found stays null.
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

namespace {

std::string textOf(HWND window) {
  char text[1024] = {};
  // WM_GETTEXT is sent because GetWindowTextA cannot read a control of another process.
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

// A message box's text is its static control with id 0xFFFF; another dialog's,
// its first static control with a text.
std::string messageOf(HWND box) {
  HWND control = GetDlgItem(box, 0xFFFF);
  if (control != nullptr) return textOf(control);
  for (control = GetWindow(box, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    std::string text = lstrcmpiA(name, "Static") == 0 ? textOf(control) : "";
    if (!text.empty()) return text;
  }
  return "";
}

std::vector<std::string> buttonsOf(HWND box) {
  std::vector<std::string> buttons;
  for (HWND control = GetWindow(box, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassNameA(control, name, sizeof name);
    if (lstrcmpiA(name, "Button") == 0 && IsWindowVisible(control)) buttons.push_back(textOf(control));
  }
  return buttons;
}

}  // namespace

SeenMessageBox answerMessageBox(HWND box, int button) {
  SeenMessageBox seen;
  seen.caption = textOf(box);
  seen.text = messageOf(box);
  seen.buttons = buttonsOf(box);
  // Posted after the reading and without waiting, so the box may still be on screen when this
  // returns.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  return seen;
}

MessageBoxWatcher::MessageBoxWatcher(DWORD processId, int button)
    : processId_(processId), buttons_{button}, thread_([this] { watch(); }) {}

// An empty list becomes a single IDOK, so that watch has a last button to fall back on. thread_ is
// the last member, so the thread starts once the others are ready.
MessageBoxWatcher::MessageBoxWatcher(DWORD processId, std::vector<int> buttons)
    : processId_(processId), buttons_(buttons.empty() ? std::vector<int>{IDOK} : std::move(buttons)),
      thread_([this] { watch(); }) {}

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
    // A box can still be found for a moment after its answer is posted; its handle keeps it from
    // being answered and recorded twice.
    for (HWND seenBox : answered) known = known || seenBox == box;
    if (box != nullptr && !known) {
      // With two buttons, successive boxes take indexes 0, 1, 1, 1.
      const size_t turn = answered.size() < buttons_.size() ? answered.size() : buttons_.size() - 1;
      SeenMessageBox seen = answerMessageBox(box, buttons_[turn]);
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
