/*
 * Drives the editor's window through Windows messages and reads its controls back. A session
 * creates the window first, and the functions then find its controls through the shared editor
 * state, so they need a living session. Each function that changes something pumps messages and
 * waits for the media worker before it returns, so that a test can read texts, rows and problems
 * straight away. Ending the session discards changes and clears what would disturb the next one.
 */
#include "editor_session.h"

#include <commctrl.h>

#include <filesystem>
#include <vector>

#include "editor_ids.h"
#include "editor_state.h"
#include "editor_window.h"
#include "media_worker.h"
#include "program_resources.h"
#include "windows_test_support.h"

namespace fs = std::filesystem;

namespace {

// The media worker's results are waited for too (at most ten seconds), so
// that problems and previews read as they end up.
void pump() {
  pumpMessages(20, editor.window);
  waitForMedia();
}

HWND item(int id) { return GetDlgItem(editor.window, id); }

}  // namespace

void waitForMedia() {
  // 500 rounds of 20 milliseconds make the ten seconds; when they run out the function returns
  // without reporting it.
  for (int i = 0; i < 500 && mediaTasksLeft() > 0; ++i) pumpMessages(20, editor.window);
  // A last round lets the window handle what arrived with the final result.
  pumpMessages(20, editor.window);
}

EditorSession::EditorSession() {
  // The list view and progress bar classes must be registered before a window that uses them is
  // created.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  window_ = createEditorWindow(GetModuleHandleW(nullptr), SW_SHOW);
  if (window_ != nullptr) SetForegroundWindow(window_);
  pump();
}

// Changes are given up: a test that wants them saved saves them itself.
EditorSession::~EditorSession() {
  editor.saved = editor.quiz;
  editor.neverSaved = false;
  if (IsWindow(window_)) DestroyWindow(window_);
  pumpMessages(20);
  MSG quit;
  // A WM_QUIT left in the queue would end the message loop of the next session in this process.
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  // Windows refuses to unregister a class that still has a window, so this comes after
  // DestroyWindow.
  unregisterEditorWindow(GetModuleHandleW(nullptr));
}

void type(int id, const std::wstring& text) {
  SetWindowTextW(item(id), text.c_str());
  pump();
}

void choose(int comboId, int index) {
  SendMessageW(item(comboId), CB_SETCURSEL, index, 0);
  // CB_SETCURSEL sends no notification, so the editor is told of the choice by hand.
  SendMessageW(editor.window, WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(item(comboId)));
  pump();
}

void press(int buttonId) {
  SendMessageW(item(buttonId), BM_CLICK, 0, 0);
  pump();
}

void pressListKey(WORD key) {
  SetFocus(item(QUESTION_LIST_ID));
  // Posted rather than sent, so that the keys pass through the message loop as real ones do.
  PostMessageW(item(QUESTION_LIST_ID), WM_KEYDOWN, key, 1);
  PostMessageW(item(QUESTION_LIST_ID), WM_KEYUP, key, 0xC0000001);
  pump();
}

void pressAlt(char letter) {
  // Bit 29 of a key message says that Alt is held.
  constexpr LPARAM altDown = 1 << 29;
  PostMessageW(GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(letter), altDown | 1);
  pump();
}

void pressTab() {
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
  pump();
}

// As a click does: the row alone is selected.
void selectRow(int row) {
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  // Item -1 stands for all rows, so this clears every selection before the one row is added.
  SendMessageW(item(QUESTION_LIST_ID), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  addRowToSelection(row);
}

// As Ctrl and a click do: the row joins the rows selected.
void addRowToSelection(int row) {
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(item(QUESTION_LIST_ID), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
  pump();
}

void selectProblem(int line) {
  SendMessageW(item(PROBLEMS_LIST_ID), LB_SETCURSEL, line, 0);
  // LB_SETCURSEL is as silent as its combo box counterpart, hence the notification.
  SendMessageW(editor.window, WM_COMMAND, MAKEWPARAM(PROBLEMS_LIST_ID, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(item(PROBLEMS_LIST_ID)));
  pump();
}

std::wstring textOf(int id) {
  wchar_t text[1024] = {};
  GetWindowTextW(item(id), text, 1024);
  return text;
}

int rowCount() { return static_cast<int>(SendMessageW(item(QUESTION_LIST_ID), LVM_GETITEMCOUNT, 0, 0)); }

std::wstring cell(int row, int column) {
  wchar_t text[1024] = {};
  LVITEMW cellItem = {};
  cellItem.iSubItem = column;
  cellItem.pszText = text;
  cellItem.cchTextMax = 1024;
  SendMessageW(item(QUESTION_LIST_ID), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cellItem));
  return text;
}

int problemCount() { return static_cast<int>(editor.problems.size()); }

std::wstring problemLine(int line) {
  HWND list = item(PROBLEMS_LIST_ID);
  int length = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, line, 0));
  // LB_GETTEXTLEN gives -1 for a line that doesn't exist, which reads as empty text here.
  if (length < 0) return L"";
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1);
  SendMessageW(list, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

void waitForBuild() {
  for (int i = 0; i < 3000 && editor.building; ++i) pump();
}

std::wstring workFolder(const std::wstring& name) {
  fs::path folder = fs::current_path() / name;
  std::error_code error;
  // Whatever stands at the path is deleted, so the name must be a relative one and not empty: an
  // empty name would mean the current folder itself.
  fs::remove_all(folder, error);
  fs::create_directories(folder, error);
  return folder.wstring();
}

std::wstring fullPath(const std::string& path) {
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(widen(path).c_str(), MAX_PATH, full, nullptr);
  return full;
}

std::string narrowPath(const std::wstring& path) { return narrow(path); }
