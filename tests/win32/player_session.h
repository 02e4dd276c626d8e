// Starts the player's windows inside the test process, on a given quiz module,
// and tears them down again so that the next test starts afresh.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "windows_test_support.h"

class PlayerSession {
 public:
  // quizFile: a fixture quiz (an .exe with the quiz resources), or empty for
  // a player without a quiz.
  // The main window is then brought to the smallest size it opens at (544 x
  // 375), which the tests of scrolling and layout are written for; with
  // firstSize, it keeps the size the player chose.
  explicit PlayerSession(const std::string& quizFile = "", bool firstSize = false);
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  HWND mainWindow() const { return mainWindow_; }
  const std::vector<SeenMessageBox>& startMessages() const { return startMessages_; }

  // Closes the main window the way the close button does and pumps the loop.
  void close();

 private:
  HMODULE quizModule_ = nullptr;
  HWND mainWindow_ = nullptr;
  std::vector<SeenMessageBox> startMessages_;
};

// A fixture quiz started on the given saved answers (or none); its results
// file is removed again at the end.
class QuizSession {
 public:
  explicit QuizSession(const std::string& fixture, const char* savedAnswers = nullptr, bool firstSize = false);
  ~QuizSession();
  PlayerSession& session() { return *session_; }

 private:
  std::unique_ptr<PlayerSession> session_;
};

// This program's results file name, in the current folder, and its full path.
std::string resultsName();
std::string resultsPath();
// A UTF-16 text in the PC's code page, for the tests' own calls (their names are ASCII).
std::string ansiText(const WCHAR* text);

// The text of a child control.
std::string textOf(HWND parent, int id);

// Folder of the fixture quizzes, from the environment (set by the test script).
std::string fixturePath(const std::string& name);

// The size of the main window that gives the wanted client size.
void setClientSize(HWND window, int width, int height);

RECT childRect(HWND parent, HWND child);

// Presses and releases a key in the focused window through the message loop,
// as the dialog manager sees it.
void pressKey(WORD key, bool shift = false);

// Gives the focus to an answer field of the question panel.
void focusField(int id);

// The question panel as the tests look at it: where a control is now, the
// scroll positions, and scroll requests.
int top(int id);
int left(int id);
int vpos();
int hpos();
void vscroll(int request);
void hscroll(int request);
int visibleHeight();
int visibleWidth();
SCROLLINFO verticalBar();
// The page is one less than the visible height, so that the highest position
// the system allows is the content height less the visible height.
int page();
int bottomPosition();

// Types text into an answer field (without judging it).
void typeAnswer(int fieldId, const char* text);

// Holds this program's results file open without sharing, as another program
// may: the player can then neither read nor replace it.
class LockedResults {
 public:
  LockedResults();
  ~LockedResults() { release(); }
  LockedResults(const LockedResults&) = delete;
  LockedResults& operator=(const LockedResults&) = delete;
  bool held() const { return lock_ != INVALID_HANDLE_VALUE; }
  void release();

 private:
  HANDLE lock_ = INVALID_HANDLE_VALUE;
};
