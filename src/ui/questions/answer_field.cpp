#include "ui/questions/answer_field.h"

#include "answers/results_file.h"
#include "answers/save_prompt.h"
#include "judging/answer_verdict.h"
#include "judging/score_and_rewards.h"
#include "quiz/quiz.h"
#include "system/window_text.h"
#include "ui/questions/judgement_view.h"
#include "ui/questions/panel_layout.h"
#include "ui/questions/scrolling.h"
#include "vocabulary/ids.h"

namespace {

// The edit control's own procedure; every answer field had the same one.
WNDPROC savedEditProc = nullptr;

// Room left between a field brought into view and the panel's edge.
constexpr int viewMargin = 5;

// True while the question panel makes its fields.
bool makingFields = false;

// What typedAnswers reads into: too large for the stack of a window procedure,
// and no allocation there. A read while a save waits on its dialog finds the
// same texts, since the modal dialog keeps the fields as they are.
TypedAnswers answersAsTyped;

// The panel's answer fields, field k at k - 1.
HWND answerFields[maxAnswerFieldCount] = {};

int controlId(HWND window) { return GetDlgCtrlID(window); }

// The road of a typed answer: its question's texts and the answers as they
// stand are read here, judged and shown by the panel, then kept. Every
// judgement after start-up saves the answers if one changed, so that a crash
// loses at most the field being typed.
void judgeAndKeep(HWND field) {
  HWND panel = GetParent(field);
  TypedAnswer answer;
  readTypedAnswer(panel, controlId(field), answer);
  judgeTypedAnswer(panel, answer, &typedAnswers(panel));
}

void saveOnDemand(HWND field) {
  HWND panel = GetParent(field);
  saveAnswersOrAsk(GetParent(panel), typedAnswers(panel), SaveRequest::onDemand);
}

// The field and its feedback box together, in the panel's client coordinates.
RECT answerRect(HWND panel, HWND field) {
  RECT rect, box;
  GetWindowRect(field, &rect);
  HWND feedback = GetDlgItem(panel, controlId(field) + feedbackOffset);
  if (feedback != nullptr && GetWindowRect(feedback, &box)) UnionRect(&rect, &rect, &box);
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void pageQuestionPanel(HWND field, int request) { SendMessageA(GetParent(field), WM_VSCROLL, request, 0); }

// Runs the action of a released key; true when the message stops here.
bool onKey(HWND field, WPARAM key) {
  switch (key) {
    case VK_RETURN: judgeAndKeep(field); return true;
    case VK_TAB: bringAnswerIntoView(field); return false;
    case VK_F1: fillUnsolvedFields(field); return false;
    case VK_F2: saveOnDemand(field); return false;
    case VK_PRIOR:
    case VK_UP: pageQuestionPanel(field, SB_PAGEUP); return false;
    case VK_NEXT:
    case VK_DOWN: pageQuestionPanel(field, SB_PAGEDOWN); return false;
    default: return false;
  }
}

}  // namespace

// A field reached by Tab or Shift+Tab is brought wholly into view, with its
// feedback box, across and down. The first field (reached by wrapping around)
// takes the panel back to its top first, and from there only as far down as
// it needs to show whole (below a row of pictures, say).
void bringAnswerIntoView(HWND field) {
  HWND panel = GetParent(field);
  if (controlId(field) == answerFieldBase + 1) SendMessageA(panel, WM_VSCROLL, SB_TOP, 0);
  RECT rect = answerRect(panel, field), client;
  GetClientRect(panel, &client);
  const int across = GetScrollPos(panel, SB_HORZ);
  const int acrossWanted = positionShowing(across, rect.left, rect.right, client.right, viewMargin);
  if (acrossWanted != across) scrollHorizontallyTo(panel, acrossWanted);
  const int down = GetScrollPos(panel, SB_VERT);
  const int downWanted = positionShowing(down, rect.top, rect.bottom, client.bottom, viewMargin);
  if (downWanted == down) return;
  curs = downWanted;
  SendMessageA(panel, WM_VSCROLL, scrollToField, 0);
}

void answerFieldsBeingMade(bool making) { makingFields = making; }

void subclassAnswerField(HWND field) {
  savedEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answerFieldProc)));
}

LRESULT CALLBACK answerFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS: SendMessageW(field, EM_SETSEL, 0, textSize); break;
    case WM_KILLFOCUS:
      if (!makingFields) judgeAndKeep(field);
      break;
    case WM_CHAR:
      if (wParam == VK_RETURN || wParam == VK_TAB) return 0;
      break;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
      if (onKey(field, wParam)) return 1;
      break;
    default: break;
  }
  return CallWindowProcW(savedEditProc, field, message, wParam, lParam);
}

void fillUnsolvedFields(HWND field) {
  HWND panel = GetParent(field);
  // Copied as typed, in UTF-16: each field is then judged and saved as if the
  // person had typed it there.
  WCHAR text[textSize] = {};
  GetWindowTextW(field, text, textSize);
  const int fields = answerFieldCount(*currentQuiz);
  for (int k = 1; k <= fields; ++k)
    if (!feedbackReads(k, verdictBravo)) SetWindowTextW(answerFieldWindow(panel, k), text);
  // Judged all at once, as the focus passing each field would judge it, with
  // the score written once; the focus stays where F1 was released.
  judgeEveryAnswerField(panel, fields);
  keepAnswers(typedAnswers(panel));
}

void readTypedAnswer(HWND panel, int fieldId, TypedAnswer& typed) {
  const int answers = currentQuiz->answersPerQuestion;
  const int question = fieldOwner(fieldId, answers).question;
  typed.fieldId = fieldId;
  typed.questionTyped[0][0] = typed.questionTyped[1][0] = '\0';
  for (int k = 1; k <= answers && k <= 2; ++k)
    readWindowText(answerFieldWindow(panel, fieldIdFor(question, k, answers) - answerFieldBase),
                   typed.questionTyped[k - 1], unmatchableCharacter);
}

// What the results file holds: the typed text in code page 1252, with '?'
// for a character the code page cannot hold.
const TypedAnswers& typedAnswers(HWND panel) {
  const int fields = answerFieldCount(*currentQuiz);
  answersAsTyped.count = fields < maxAnswerFieldCount ? fields : maxAnswerFieldCount;
  for (int k = 1; k <= answersAsTyped.count; ++k)
    readWindowText(answerFieldWindow(panel, k), answersAsTyped.line[k - 1], savedReplacement);
  return answersAsTyped;
}

void rememberAnswerField(int fieldNumber, HWND field) {
  if (fieldNumber >= 1 && fieldNumber <= maxAnswerFieldCount) answerFields[fieldNumber - 1] = field;
}

void forgetAnswerFields() {
  for (HWND& field : answerFields) field = nullptr;
}

HWND answerFieldWindow(HWND panel, int fieldNumber) {
  if (fieldNumber >= 1 && fieldNumber <= maxAnswerFieldCount && answerFields[fieldNumber - 1] != nullptr &&
      GetParent(answerFields[fieldNumber - 1]) == panel)
    return answerFields[fieldNumber - 1];
  return GetDlgItem(panel, answerFieldBase + fieldNumber);
}
