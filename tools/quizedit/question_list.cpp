/*
 * Shows the quiz's questions as rows of a list view and turns buttons, keys and drags into edits
 * of editor.quiz. A row's index is the question's index, and the quiz is the source: most edits
 * change it first, then afterListEdit fills the list anew, selects a question and lets the fields
 * follow. Removing, duplicating, adding photos and dropping a dragged row first push a copy of the
 * quiz for undo. editor.filling is raised while the code itself changes rows or selection, so that
 * the list's notices are not taken for the teacher's.
 */
#include "question_list.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "controls.h"
#include "editor_ids.h"
#include "editor_layout.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "editor_window.h"
#include "file_dialogs.h"
#include "media_paths.h"
#include "question_fields.h"

namespace {

HWND list() { return control(QUESTION_LIST_ID); }

// The columns' shares of the list's width, after the number's own.
constexpr int numberWidth = 18;  // dialog units
// Shares, not widths: they sum to 300. setUpQuestionList repeats the same numbers as starting
// widths.
constexpr int columnShares[] = {90, 65, 75, 70};

void addColumn(int index, const wchar_t* title, int width) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = const_cast<wchar_t*>(title);
  column.cx = width;
  column.iSubItem = index;
  SendMessageW(list(), LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

// Sets text in a row that already exists; insertRow has to come first.
void setCell(int row, int column, const std::wstring& text) {
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void insertRow(int row) {
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = const_cast<wchar_t*>(L"");
  SendMessageW(list(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// Dialog units follow the dialog's font, so the pixel width is asked of the window itself.
int dialogUnitsToPixels(int units) {
  RECT box = {0, 0, units, 0};
  MapDialogRect(editor.window, &box);
  return box.right;
}

// The selection moved (by the teacher or by the editor): the fields follow.
void onSelectionChanged(const NMLISTVIEW* change) {
  if (editor.filling) return;
  // A list view sends this notice for other state changes too, and for the row losing the
  // selection. Only a row going from unselected to selected counts.
  if ((change->uNewState & LVIS_SELECTED) == 0 || (change->uOldState & LVIS_SELECTED) != 0) return;
  editor.selected = change->iItem;
  showQuestionFields();
}

LRESULT onListKey(const NMLVKEYDOWN* key) {
  switch (key->wVKey) {
    case VK_INSERT: insertQuestionCommand(); return 0;
    case VK_DELETE: removeQuestionCommand(); return 0;
    default: return 0;
  }
}

// Showing the list selects the question, and its fields follow.
void afterListEdit(int selected) {
  // Set before the list is shown, because showQuestionList ends by selecting editor.selected.
  editor.selected = selected;
  showQuestionList();
  afterEdit();
}

}  // namespace

void setUpQuestionList() {
  SendMessageW(list(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
               LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  addColumn(0, texts::columnNumber, dialogUnitsToPixels(numberWidth));
  addColumn(1, texts::columnQuestion, dialogUnitsToPixels(90));
  addColumn(2, texts::columnAnswer, dialogUnitsToPixels(65));
  addColumn(3, texts::columnCode, dialogUnitsToPixels(75));
  addColumn(4, texts::columnMedia, dialogUnitsToPixels(70));
  fitQuestionColumns();
}

// The number column keeps its fixed width and the others split the rest. The last takes what is
// left, so rounding leaves no gap: for a rest of 500 they get 150, 108, 125 and 117.
void fitQuestionColumns() {
  RECT client;
  if (!GetClientRect(list(), &client)) return;
  int number = dialogUnitsToPixels(numberWidth);
  int rest = client.right - number;
  if (rest <= 0) return;
  int total = 0;
  for (int share : columnShares) total += share;
  SendMessageW(list(), LVM_SETCOLUMNWIDTH, 0, number);
  int given = 0;
  for (int k = 0; k < 4; ++k) {
    int width = k == 3 ? rest - given : rest * columnShares[k] / total;
    SendMessageW(list(), LVM_SETCOLUMNWIDTH, k + 1, width);
    given += width;
  }
}

void showQuestionRow(int index) {
  if (index < 0 || index >= static_cast<int>(editor.quiz.questions.size())) return;
  const EditedQuestion& q = editor.quiz.questions[index];
  setCell(index, 0, std::to_wstring(index + 1));
  setCell(index, 1, widenText(q.question));
  setCell(index, 2, widenText(usesAnswer2(editor.quiz) ? q.answer + " / " + q.answer2 : q.answer));
  setCell(index, 3, widenText(q.code));
  setCell(index, 4, widenText(mediaFileName(q.media)));
}

void showQuestionList() {
  editor.filling = true;
  SendMessageW(list(), WM_SETREDRAW, FALSE, 0);
  SendMessageW(list(), LVM_DELETEALLITEMS, 0, 0);
  int count = static_cast<int>(editor.quiz.questions.size());
  for (int i = 0; i < count; ++i) {
    insertRow(i);
    showQuestionRow(i);
  }
  SendMessageW(list(), WM_SETREDRAW, TRUE, 0);
  editor.filling = false;
  selectQuestion(editor.selected);
}

// An index out of range means no selection and is stored as -1. The flag keeps the list's notices
// from loading the fields during the change; they are loaded once, at the end.
void selectQuestion(int index) {
  int count = static_cast<int>(editor.quiz.questions.size());
  editor.selected = index >= 0 && index < count ? index : -1;
  editor.filling = true;
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = 0;
  // Item -1 stands for all rows, so a selection of several is cleared before the one row is
  // selected.
  SendMessageW(list(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  if (editor.selected >= 0) {
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list(), LVM_SETITEMSTATE, editor.selected, reinterpret_cast<LPARAM>(&state));
    SendMessageW(list(), LVM_ENSUREVISIBLE, editor.selected, FALSE);
  }
  editor.filling = false;
  showQuestionFields();
}

// The new question's text is typed at once: the focus goes to its field.
void addQuestionCommand() {
  afterListEdit(addQuestion(editor.quiz, -1));
  SetFocus(control(QUESTION_EDIT_ID));
}

// One question per photo, in name order; the teacher types the first answer at once.
void addPhotosCommand() {
  addPhotoFiles(askOpenFiles(texts::pictureFilter, widenText(editor.folder)));
}

void addPhotoFiles(const std::vector<std::wstring>& paths) {
  std::vector<std::string> names;
  for (const std::wstring& path : paths) names.push_back(narrowText(path));
  // Pushed only when there are files, so a cancelled dialog leaves no undo step that changes
  // nothing.
  if (!names.empty()) rememberForUndo();
  int first = addPhotoQuestions(editor.quiz, names, editor.folder);
  if (first < 0) return;
  editor.selected = first;
  showWholeQuiz();
  SetFocus(control(ANSWER_EDIT_ID));
  bringIntoView(editor.window, control(ANSWER_EDIT_ID));
}

void insertQuestionCommand() {
  afterListEdit(addQuestion(editor.quiz, editor.selected));
  SetFocus(control(QUESTION_EDIT_ID));
}

// Copies the whole quiz, so undo needs no knowledge of which edit was made. It must be called
// before the quiz changes.
void rememberForUndo() { editor.listUndo.push_back({editor.quiz, editor.selected}); }

// Every row selected goes (Ctrl or Shift and a click select several); one
// Ctrl+Z gives them all back.
void removeQuestionCommand() {
  std::vector<int> rows;
  // Each search starts after the row given, so -1 begins at the top and the rows come out in
  // ascending order.
  for (int row = -1; (row = static_cast<int>(SendMessageW(list(), LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;) {
    rows.push_back(row);
  }
  if (rows.empty() && editor.selected >= 0) rows.push_back(editor.selected);
  if (rows.empty()) return;
  rememberForUndo();
  int selected = editor.selected;
  // From the last row to the first, so that the indexes still to be removed stay right: with rows
  // 1 and 3, removing 1 first would turn 3 into 2.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) selected = removeQuestion(editor.quiz, *row);
  // After several rows go, the question now standing where the first of them was is selected, or
  // the last one left. Removing rows 3 and 4 of five gives min(3, 2) = 2; removing them all gives
  // -1, no selection.
  afterListEdit(rows.size() > 1 ? std::min(rows.front(), static_cast<int>(editor.quiz.questions.size()) - 1) : selected);
}

void duplicateQuestionCommand() {
  if (editor.selected < 0) return;
  rememberForUndo();
  afterListEdit(duplicateQuestion(editor.quiz, editor.selected));
  SetFocus(control(QUESTION_EDIT_ID));
  bringIntoView(editor.window, control(QUESTION_EDIT_ID));
}

bool undoRemoveCommand() {
  if (editor.listUndo.empty()) return false;
  EditorState::ListUndo last = std::move(editor.listUndo.back());
  editor.listUndo.pop_back();
  editor.quiz = std::move(last.quiz);
  editor.selected = last.selected;
  showWholeQuiz();
  return true;
}

void moveQuestionCommand(int by) {
  if (editor.selected < 0) return;
  afterListEdit(moveQuestion(editor.quiz, editor.selected, by));
}

// Dragging a row: the window holds the mouse until the button goes up over
// the row it is dropped on, where the question then stands (Ctrl+Haut and
// Ctrl+Bas move it a row at a time).
namespace {
// The question being dragged, or -1 when there is no drag.
int draggedRow = -1;
}  // namespace

// The capture sends the button's release to the editor window even when the mouse has left the
// list.
void onListDragStarted(int row) {
  if (row < 0 || row >= static_cast<int>(editor.quiz.questions.size())) return;
  draggedRow = row;
  SetCapture(editor.window);
}

bool onListDragEnded(POINT client) {
  if (draggedRow < 0) return false;
  const int from = draggedRow;
  draggedRow = -1;
  if (GetCapture() == editor.window) ReleaseCapture();
  // The point arrives in the editor window's coordinates, while the hit test and the rectangle
  // below use the list's.
  MapWindowPoints(editor.window, list(), &client, 1);
  LVHITTESTINFO hit = {};
  hit.pt = client;
  int to = static_cast<int>(SendMessageW(list(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  RECT inside;
  GetClientRect(list(), &inside);
  if (to < 0 && PtInRect(&inside, client)) to = static_cast<int>(editor.quiz.questions.size()) - 1;  // below the last
  // Still true, since a drag did end here. Returning before rememberForUndo keeps a drop that
  // moves nothing out of the undo steps.
  if (to < 0 || to == from) return true;
  rememberForUndo();
  afterListEdit(moveQuestionTo(editor.quiz, from, to));
  return true;
}

LRESULT onQuestionListNotify(const NMHDR* notice) {
  switch (notice->code) {
    case LVN_BEGINDRAG: onListDragStarted(reinterpret_cast<const NMLISTVIEW*>(notice)->iItem); return 0;
    case LVN_ITEMCHANGED: onSelectionChanged(reinterpret_cast<const NMLISTVIEW*>(notice)); return 0;
    case LVN_KEYDOWN: return onListKey(reinterpret_cast<const NMLVKEYDOWN*>(notice));
    default: return 0;
  }
}
