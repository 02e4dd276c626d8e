/*
 * Runs the player in the test process: a quiz file is loaded as data, the player starts on it, and
 * the tests then drive its windows through messages and read back positions, texts and scroll
 * state. PlayerSession holds the module and the main window; QuizSession wraps it and prepares the
 * results file before the start. The helpers work on the global questionPanel, so they need a
 * running session. Sessions share that panel, resourceModule and the window class, so one must end
 * before the next begins.
 */
#include "player_session.h"

#include <cstdlib>

#include "answers/results_file.h"
#include "app/main_window.h"
#include "app/player.h"
#include "quiz/quiz_resources.h"
#include "vocabulary/texts.h"

PlayerSession::PlayerSession(const std::string& quizFile, bool firstSize) {
  if (!quizFile.empty()) {
    // Loaded as data, the quiz program gives its resources without its code being run. If loading
    // fails the handle is null, the same state as without a quiz.
    quizModule_ = LoadLibraryExA(quizFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    resourceModule = quizModule_;
  } else {
    resourceModule = nullptr;
  }
  {
    // The watcher covers the start and the first pumping, so message boxes that come up in either
    // are recorded in startMessages_.
    MessageBoxWatcher watcher;
    mainWindow_ = startPlayer(GetModuleHandleA(nullptr));
    pumpMessages(50, questionPanel);
    startMessages_ = watcher.seen();
  }
  // The focus events of the windows of an earlier test arrive late under
  // Wine; let them pass, then make this window the active one.
  if (mainWindow_ != nullptr) SetForegroundWindow(mainWindow_);
  if (mainWindow_ != nullptr && !firstSize)
    SetWindowPos(mainWindow_, nullptr, 0, 0, 544, 375, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pumpMessages(50, questionPanel);
}

// The player leaves its windows to the end of the process; here they go first,
// while the Quiz they read still exists, then the player shuts down as usual.
PlayerSession::~PlayerSession() {
  HWND window = mainWindow_;
  // A test may have closed the window already, through close() for instance.
  if (IsWindow(window)) DestroyWindow(window);
  shutDownPlayer(window);
  pumpMessages(20);
  MSG quit;
  // A WM_QUIT left in the queue would end the message loop of the next test.
  while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  // The class can be unregistered only once its windows are gone, and the next start can then
  // register it anew.
  UnregisterClassA(mainWindowClass, GetModuleHandleA(nullptr));
  resourceModule = nullptr;
  // Freed last, when no window or global refers to the module any more.
  if (quizModule_ != nullptr) FreeLibrary(quizModule_);
}

void PlayerSession::close() {
  SendMessageA(mainWindow_, WM_CLOSE, 0, 0);
}

QuizSession::QuizSession(const std::string& fixture, const char* savedAnswers, bool firstSize) {
  // The file must be in its final state before the player starts. A null savedAnswers means no
  // file, while "" makes an empty one.
  DeleteFileA(resultsName().c_str());
  if (savedAnswers != nullptr) writeFileBytes(resultsName(), savedAnswers);
  session_.reset(new PlayerSession(fixturePath(fixture), firstSize));
}

QuizSession::~QuizSession() {
  // The player shuts down first, so that anything it still writes is deleted too.
  session_.reset();
  DeleteFileA(resultsName().c_str());
}

std::string resultsName() {
  WCHAR modulePath[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, modulePath, MAX_PATH);
  WCHAR name[MAX_PATH];
  resultsFileNameFrom(modulePath, name);
  return ansiText(name);
}

std::string resultsPath() {
  WCHAR path[MAX_PATH];
  resultsFilePath(path);
  return ansiText(path);
}

std::string ansiText(const WCHAR* text) {
  char bytes[MAX_PATH * 2] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

std::string textOf(HWND parent, int id) {
  char text[300] = {};
  // Text beyond 299 characters is cut; a control that does not exist gives "".
  GetDlgItemTextA(parent, id, text, sizeof text);
  return text;
}

std::string fixturePath(const std::string& name) {
  const char* folder = std::getenv("FOBBA_FIXTURES");
  return std::string(folder != nullptr ? folder : "fixtures") + "\\" + name;
}

void setClientSize(HWND window, int width, int height) {
  RECT frame = {0, 0, width, height};
  // The rectangle grows outwards from the client area, so left and top can become negative; hence
  // the differences below.
  AdjustWindowRectEx(&frame, GetWindowLongA(window, GWL_STYLE), FALSE, GetWindowLongA(window, GWL_EXSTYLE));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

RECT childRect(HWND parent, HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  // The rectangle is converted as two points, its top left and bottom right corners.
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void pressKey(WORD key, bool shift) {
  HWND focus = GetFocus();
  BYTE state[256];
  GetKeyboardState(state);
  if (shift) {
    // The high bit marks a key as down. The state stays with the thread, so it is cleared again at
    // the end.
    state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
  }
  PostMessageA(focus, WM_KEYDOWN, key, 1);
  pumpMessages(10, questionPanel);
  if (key == VK_RETURN || key == VK_TAB) {
    // The focus is asked for again because the key press may have moved it; the character and the
    // release go to the window that has it now.
    PostMessageA(GetFocus(), WM_CHAR, key, 1);
    pumpMessages(10, questionPanel);
  }
  // The two top bits mark the release of a key that was down, the low one a repeat count of 1.
  PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
  pumpMessages(20, questionPanel);
  if (shift) {
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
  }
}

void focusField(int id) {
  SetForegroundWindow(GetParent(questionPanel));
  SetFocus(GetDlgItem(questionPanel, id));
  pumpMessages(10, questionPanel);
}

int top(int id) { return childRect(questionPanel, GetDlgItem(questionPanel, id)).top; }
int left(int id) { return childRect(questionPanel, GetDlgItem(questionPanel, id)).left; }
int vpos() { return GetScrollPos(questionPanel, SB_VERT); }
int hpos() { return GetScrollPos(questionPanel, SB_HORZ); }
void vscroll(int request) { SendMessageA(questionPanel, WM_VSCROLL, request, 0); }
void hscroll(int request) { SendMessageA(questionPanel, WM_HSCROLL, request, 0); }

int visibleHeight() {
  RECT client;
  GetClientRect(questionPanel, &client);
  return client.bottom;
}

int visibleWidth() {
  RECT client;
  GetClientRect(questionPanel, &client);
  return client.right;
}

SCROLLINFO verticalBar() {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(questionPanel, SB_VERT, &info);
  return info;
}

int page() { return static_cast<int>(verticalBar().nPage); }
// The highest position that can be reached: with nMax 999 and a page of 300 it is 700.
int bottomPosition() { return verticalBar().nMax - page() + 1; }

void typeAnswer(int fieldId, const char* text) { SetDlgItemTextA(questionPanel, fieldId, text); }

LockedResults::LockedResults() {
  // OPEN_EXISTING needs a file; one that is already there keeps its content.
  if (!fileExists(resultsName())) writeFileBytes(resultsName(), "");
  lock_ = CreateFileA(resultsName().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

void LockedResults::release() {
  if (held()) CloseHandle(lock_);
  // Marking the handle as gone lets the destructor call this again after a test has released the
  // lock.
  lock_ = INVALID_HANDLE_VALUE;
}
