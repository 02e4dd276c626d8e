/*
 * Runs the editor's main dialog: creates it, sorts its messages and hands the work to the panes,
 * which share the global editor state. editorProc wraps handleMessage, which passes commands and
 * control notices to onCommand. A change in a control goes through onEdited into editor.quiz,
 * after which afterEdit brings the problems and the caption up to date. Builds and media checks
 * report back as window messages handled here. createEditorWindow comes before the message loop,
 * which offers its messages to editorHandlesMessage; onDestroy stops the background work and ends
 * the loop.
 */
#include "editor_window.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <exception>
#include <string>

#include "controls.h"
#include "editor_files.h"
#include "editor_ids.h"
#include "editor_layout.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "header_pane.h"
#include "media_worker.h"
#include "picture_preview.h"
#include "problems_pane.h"
#include "question_fields.h"
#include "question_list.h"
#include "quiz_building.h"
#include "session_end.h"

EditorState editor;

// Compares whole quizzes instead of keeping a flag, so an edit typed back to its old value leaves
// the quiz unmodified again. neverSaved overrides the comparison.
bool isModified() { return editor.neverSaved || editor.quiz != editor.saved; }

namespace {

HACCEL accelerators = nullptr;
constexpr int previewBorder = 2;
constexpr int previewMargin = 6;

void showTitle() {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
  // name. In C:\Quiz\rome.quiz the last slash is at 7, and substr(8) gives rome.quiz.
  std::wstring name = editor.sourcePath.empty() ? std::wstring(texts::untitled)
                                                : editor.sourcePath.substr(editor.sourcePath.find_last_of(L"\\/") + 1);
  std::wstring caption = (isModified() ? texts::modifiedMark : L"") + name + L" \u2013 " + texts::appName;
  SetWindowTextW(editor.window, caption.c_str());
}

// The preview is the player's box, in pixels, whatever the dialog units come to.
void sizePreview(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  RECT label;
  GetWindowRect(control(PREVIEW_LABEL_ID), &label);
  // Converts from screen to client coordinates, which SetWindowPos expects for a child. A RECT is
  // laid out as two POINTs, hence the count of 2.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&label), 2);
  // The border counts on both sides: a box of 300 gives a side of 304, whose left edge then lies
  // 310 pixels from the client's right edge.
  int side = previewBoxSide() + 2 * previewBorder;
  int left = client.right - previewMargin - side;
  SetWindowPos(control(PREVIEW_LABEL_ID), nullptr, left, label.top, side, label.bottom - label.top, SWP_NOZORDER);
  SetWindowPos(control(PREVIEW_ID), nullptr, left, label.bottom + previewBorder, side, side, SWP_NOZORDER);
}

// editor.window is set first because code such as showTitle reads it from the shared state. The
// preview gets its size before recordLayout, so that the layout starts from its final place.
// startNewQuiz comes last, when the panes it fills have been set up.
BOOL onInitDialog(HWND window) {
  editor.window = window;
  editor.sessionEnding = false;
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(EDITOR_ICON_RESOURCE));
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  startMediaWorker(window);
  removeLeftoverTrials();
  editor.mediaChecks.checkElsewhere(askMediaCheck);
  setUpHeaderPane();
  setUpQuestionList();
  ShowWindow(control(PROGRESS_ID), SW_HIDE);
  sizePreview(window);
  recordLayout(window);
  startNewQuiz();
  return TRUE;
}

void onEdited(int id) {
  // Filling a control by program sends the same notices as typing. Without this test, showing a
  // quiz would read half-filled controls back into it.
  if (editor.filling) return;
  // A header setting can change how every question is shown, so the fields and all the rows are
  // shown again; a question's own field touches only the selected row.
  if (readHeaderControl(id)) {
    showQuestionFields();
    for (int i = 0; i < static_cast<int>(editor.quiz.questions.size()); ++i) showQuestionRow(i);
  } else if (readQuestionControl(id)) {
    showQuestionRow(editor.selected);
  } else {
    return;
  }
  editor.activity.clear();  // what was tried or created is no longer the quiz
  afterEdit();
}

// Ctrl+Z undoes typing in a text field, as everywhere; elsewhere (the list,
// a button) it gives back the last deleted question.
void onUndo() {
  HWND focus = GetFocus();
  // Stays empty when nothing has the focus, so the comparison fails and the list's undo runs. A
  // class name too long for the 16 characters is cut, which cannot turn it into "Edit".
  wchar_t className[16] = {};
  if (focus != nullptr) GetClassNameW(focus, className, 16);
  if (_wcsicmp(className, L"Edit") == 0) {
    SendMessageW(focus, EM_UNDO, 0, 0);
    return;
  }
  // The focus moves to the list only when undoRemoveCommand reports that it did something.
  if (undoRemoveCommand()) SetFocus(control(QUESTION_LIST_ID));
}

// Ctrl+V pastes into a text field, as everywhere; elsewhere (the list, a
// button) it takes questions copied from a spreadsheet.
void onPaste() {
  HWND focus = GetFocus();
  wchar_t className[16] = {};
  if (focus != nullptr) GetClassNameW(focus, className, 16);
  if (_wcsicmp(className, L"Edit") == 0) {
    SendMessageW(focus, WM_PASTE, 0, 0);
    return;
  }
  pasteQuestionsCommand();
}

// The worker's results: verdicts go into the problems, a preview into its box
// if it is still the one wanted.
void onMediaReady() {
  // Set by verdicts alone: the problems are refreshed once for the whole batch, and not at all
  // when only previews arrived.
  bool checked = false;
  for (MediaResult& result : takeMediaResults()) {
    if (result.preview) {
      takePreview(result.request.stamp, result.pixels);
    } else {
      editor.mediaChecks.record(result.request, result.problem);
      checked = true;
    }
  }
  if (checked) refreshProblems();
  showMediaStatus();
}

// The answer picture shows in the preview while its field has the focus.
void onAnswerPictureFocus(bool focused) {
  editor.previewAnswerPicture = focused;
  updatePreview();
}

// A click on this button does not pass through onEdited, so the preview, the problems and the
// caption are updated here.
void onColourButton() {
  chooseBackgroundColour();
  updatePreview();
  afterEdit();
}

void onClose() {
  if (!keepOrDiscardChanges()) return;
  DestroyWindow(editor.window);
}

// The order counts. The media worker stops before the hook that feeds it is removed, and the build
// is finished before the trial folders are deleted, so that it is not still using one. A
// std::thread still joinable when destroyed would end the whole program. editor.window becomes
// null last, after which editorHandlesMessage declines every message.
void onDestroy() {
  stopMediaWorker();
  editor.mediaChecks.checkElsewhere(nullptr);
  finishBuild();
  removeTriedQuizzes();
  forgetRecoveryCopy();
  releaseHeaderPane();
  editor.window = nullptr;
  PostQuitMessage(0);
}

void onCommand(int id, int code) {
  switch (id) {
    case NEW_COMMAND: newQuizCommand(); return;
    case OPEN_COMMAND: openQuizCommand(); return;
    case IMPORT_COMMAND: importTableCommand(); return;
    case SAVE_COMMAND: saveQuizCommand(); showTitle(); return;
    case SAVE_AS_COMMAND: saveQuizAsCommand(); showTitle(); return;
    case QUIT_COMMAND: onClose(); return;
    case IDCANCEL: return;  // Escape does not close the editor
    case ADD_BUTTON_ID: addQuestionCommand(); return;
    case ADD_PHOTOS_BUTTON_ID: addPhotosCommand(); return;
    case REMOVE_BUTTON_ID: removeQuestionCommand(); return;
    case UP_BUTTON_ID: case MOVE_UP_COMMAND: moveQuestionCommand(-1); return;
    case DOWN_BUTTON_ID: case MOVE_DOWN_COMMAND: moveQuestionCommand(1); return;
    case UNDO_COMMAND: onUndo(); return;
    case DUPLICATE_COMMAND: duplicateQuestionCommand(); return;
    case PASTE_COMMAND: onPaste(); return;
    case PASTE_QUESTIONS_COMMAND: pasteQuestionsCommand(); return;
    case COLOUR_BUTTON_ID: onColourButton(); return;
    case MEDIA_BROWSE_ID: browseMediaFile(false); return;
    case ANSWER_PICTURE_BROWSE_ID: browseMediaFile(true); return;
    case MEDIA_PLAY_ID: playMediaFile(); return;
    case TRY_BUTTON_ID: tryQuizCommand(); return;
    case CREATE_BUTTON_ID: createQuizCommand(); return;
    case CREATE_PAGE_BUTTON_ID: createPageCommand(); return;
    case CREATE_PACKAGE_COMMAND: createPackageCommand(); return;
    case CREATE_QUIZ_FILE_COMMAND: createQuizFileCommand(); return;
    case PROBLEMS_LIST_ID: if (code == LBN_SELCHANGE) goToSelectedProblem(); return;
    // Breaks instead of returning because this field also sends EN_CHANGE, which has to reach the
    // test for edits below.
    case ANSWER_PICTURE_EDIT_ID:
      if (code == EN_SETFOCUS || code == EN_KILLFOCUS) onAnswerPictureFocus(code == EN_SETFOCUS);
      break;
    default: break;
  }
  // BN_CLICKED is 0, the code that plain buttons and menu commands send too, so a click counts as
  // an edit only for these three boxes.
  const bool box = id == CAPITALS_CHECK_ID || id == ACCENTS_CHECK_ID || id == APOSTROPHES_CHECK_ID;
  if (code == EN_CHANGE || code == CBN_SELCHANGE || (code == BN_CLICKED && box)) onEdited(id);
}

INT_PTR onNotify(const NMHDR* notice) {
  if (notice->idFrom == QUESTION_LIST_ID) return onQuestionListNotify(notice);
  return 0;
}

// A dialog procedure returns the answer to this message directly, not through DWLP_MSGRESULT. The
// brush paints the swatch's background; 0 leaves the other static controls to the default colours.
INT_PTR onCtlColorStatic(HWND child) {
  if (GetDlgCtrlID(child) != COLOUR_SWATCH_ID) return 0;
  return reinterpret_cast<INT_PTR>(swatchBrush());
}

INT_PTR onDrawItem(const DRAWITEMSTRUCT* drawing) {
  if (drawing->CtlID != PREVIEW_ID) return FALSE;
  drawPreview(drawing);
  return TRUE;
}

void onSize(HWND window, int width, int height) {
  applyLayout(window, width, height);
  fitQuestionColumns();
}

INT_PTR handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return onInitDialog(window);
    case WM_COMMAND: onCommand(LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_NOTIFY: return onNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: return onDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_SIZE: onSize(window, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_VSCROLL: scrollForm(window, SB_VERT, LOWORD(wParam)); return TRUE;
    case WM_HSCROLL: scrollForm(window, SB_HORZ, LOWORD(wParam)); return TRUE;
    case WM_MOUSEWHEEL: scrollFormByWheel(window, GET_WHEEL_DELTA_WPARAM(wParam)); return TRUE;
    case WM_GETMINMAXINFO: limitWindowSize(reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    // The coordinates are signed: during a captured drag the mouse may be left of or above the
    // window, and LOWORD would turn -5 into 65531.
    case WM_LBUTTONUP: return onListDragEnded({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case buildProgressMessage: onBuildProgress(wParam, lParam); return TRUE;
    case buildDoneMessage: onBuildDone(); return TRUE;
    case mediaReadyMessage: onMediaReady(); return TRUE;
    // A dialog gives these answers through DWLP_MSGRESULT.
    case WM_QUERYENDSESSION:
      SetWindowLongPtrW(window, DWLP_MSGRESULT, onQueryEndSession(window, lParam));
      return TRUE;
    // wParam is FALSE when the session goes on after all, because some program refused its end.
    case WM_ENDSESSION: onEndSession(window, wParam != FALSE); return TRUE;
    case recoveryMessage: writeRecoveryCopy(); return TRUE;
    case WM_CLOSE: onClose(); return TRUE;
    case WM_DESTROY: onDestroy(); return TRUE;
    default: return FALSE;
  }
}

// No exception may cross into the system's code: a failure the handlers did
// not foresee (memory, a thread that cannot start) is told and the window goes on.
INT_PTR CALLBACK editorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return handleMessage(window, message, wParam, lParam);
  } catch (const std::exception& failure) {
    tellUser(texts::unexpected + widenText(failure.what()), MB_ICONERROR);
  } catch (...) {
    tellUser(texts::unexpected, MB_ICONERROR);
  }
  // TRUE marks the message as handled, so DefDlgProcW does not go on to act on it after a failure.
  return TRUE;
}

}  // namespace

HWND createEditorWindow(HINSTANCE instance, int show) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  // DefDlgProcW is the class's procedure and calls editorProc for each message. It keeps its own
  // data, DWLP_MSGRESULT among it, in the extra bytes that DLGWINDOWEXTRA reserves.
  windowClass.lpfnWndProc = DefDlgProcW;
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(EDITOR_ICON_RESOURCE));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // Windows takes a system colour in place of a brush when 1 is added to its index, which keeps
  // index 0 distinct from a null brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = editorWindowClass;
  // A class left registered by an earlier call is good enough, so the window can be created again
  // in the same process.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(EDITOR_ACCELERATORS_RESOURCE));
  // WM_INITDIALOG is handled inside this call: when it returns a window, onInitDialog has already
  // run. The window is fitted to the screen before it is shown, so the user does not see it move.
  HWND window = CreateDialogParamW(instance, MAKEINTRESOURCEW(EDITOR_DIALOG_TEMPLATE), nullptr, editorProc, 0);
  if (window == nullptr) return nullptr;
  fitIntoWorkArea(window);
  ShowWindow(window, show);
  return window;
}

// A key that moved the focus (Tab, a mnemonic) brings the control into view
// when the form is scrolled.
bool editorHandlesMessage(MSG& message) {
  if (editor.window == nullptr) return false;
  // Accelerators go first, so Ctrl+Z and Ctrl+V become commands before a text field sees them;
  // onUndo and onPaste hand them back to the field when it has the focus.
  bool handled = (accelerators != nullptr && TranslateAcceleratorW(editor.window, accelerators, &message)) ||
                 IsDialogMessageW(editor.window, &message) != FALSE;
  bool key = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN || message.message == WM_SYSCHAR;
  // The window is tested again because the message just handled may have closed it, and onDestroy
  // then sets editor.window to null.
  if (handled && key && editor.window != nullptr) bringIntoView(editor.window, GetFocus());
  return handled;
}

void unregisterEditorWindow(HINSTANCE instance) { UnregisterClassW(editorWindowClass, instance); }

void showWholeQuiz() {
  showHeader();
  showQuestionList();
  afterEdit();
}

// Leaves the problems list as it is, unlike showWholeQuiz, which ends in afterEdit.
void showQuestionFieldsAndTitle() {
  showQuestionFields();
  showQuestionList();
  showTitle();
}

void afterEdit() {
  refreshProblems();
  showTitle();
}
