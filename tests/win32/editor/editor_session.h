// Starts the quiz editor's real window inside the test process and drives its
// controls as the teacher would: texts typed, combo boxes chosen, buttons
// pressed, rows of the list selected.
#pragma once

#include <windows.h>

#include <string>

class EditorSession {
 public:
  EditorSession();
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  HWND window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// Each sets a control as the teacher does and lets the editor see the change.
void type(int id, const std::wstring& text);
void choose(int comboId, int index);
void press(int buttonId);
void pressListKey(WORD key);
// Alt and a letter, and Tab, through the dialog manager as from the keyboard.
void pressAlt(char letter);
void pressTab();
void selectRow(int row);
void addRowToSelection(int row);
void selectProblem(int line);

std::wstring textOf(int id);
int rowCount();
std::wstring cell(int row, int column);
int problemCount();  // lines of the problems list that are problems
std::wstring problemLine(int line);
// Pumps the editor's messages until the media worker has given every preview
// and verdict asked for (at most ten seconds).
void waitForMedia();
// Pumps the editor's messages until its build is over, for at most a minute.
void waitForBuild();

// A folder of the test's own, made empty, as a full path.
std::wstring workFolder(const std::wstring& name);
std::wstring fullPath(const std::string& path);
std::string narrowPath(const std::wstring& path);
