/*
 * Runs the quiz checks again, writes one list box line per problem and takes the focus to the
 * field behind the selected line. refreshProblems keeps the findings in editor.problems and fills
 * the list in that same order, so a line's index is also the index goToSelectedProblem reads. The
 * status line works apart from this: showActivity stores a text that shows once no media task is
 * left.
 */
#include "problems_pane.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "controls.h"
#include "editor_ids.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "media_worker.h"
#include "problem_texts.h"
#include "question_fields.h"
#include "question_list.h"

namespace {

void addLine(const std::wstring& line) {
  SendMessageW(control(PROBLEMS_LIST_ID), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

}  // namespace

// Questions count from 0 but are shown from 1 (question 2 reads as 3); a negative one means the
// header. fieldNames is indexed by Field's value, so the two must keep the same order.
std::wstring describeProblem(const Problem& problem) {
  std::wstring place = problem.question < 0 ? std::wstring(texts::headerPlace)
                                            : texts::questionPlace + std::to_wstring(problem.question + 1);
  return place + L", " + texts::fieldNames[static_cast<int>(problem.field)] + L" : " +
         (problem.warning ? texts::warningMark : L"") + widenText(problemInFrench(problem.message));
}

void refreshProblems() {
  editor.problems = findProblems(editor.quiz, editor.folder, editor.mediaChecks);
  HWND list = control(PROBLEMS_LIST_ID);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const Problem& problem : editor.problems) addLine(describeProblem(problem));
  // This line has no entry in editor.problems, so selecting it goes nowhere: index 0 is already
  // past the end of an empty vector.
  if (editor.problems.empty()) addLine(editor.mediaChecks.pending() > 0 ? texts::checkingMedia : texts::noProblem);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  InvalidateRect(control(PREVIEW_ID), nullptr, FALSE);  // it says why a file shows no picture
  showMediaStatus();
}

void showMediaStatus() {
  int left = mediaTasksLeft();
  wchar_t line[120] = L"";
  if (left > 0) swprintf(line, 120, texts::preparingMedia, left);
  SetDlgItemTextW(editor.window, STATUS_LINE_ID, left > 0 ? line : editor.activity.c_str());
}

void showActivity(const std::wstring& activity) {
  editor.activity = activity;
  showMediaStatus();
}

void goToSelectedProblem() {
  int index = static_cast<int>(SendMessageW(control(PROBLEMS_LIST_ID), LB_GETCURSEL, 0, 0));
  if (index < 0 || index >= static_cast<int>(editor.problems.size())) return;
  const Problem& problem = editor.problems[index];
  // Must come before the focus: it loads that question's texts into the fields.
  if (problem.question >= 0) selectQuestion(problem.question);
  HWND field = control(controlOfField(problem.field));
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
}
