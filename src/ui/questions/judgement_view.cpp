#include "ui/questions/judgement_view.h"

#include <cstring>

#include "answers/results_file.h"
#include "judging/answer_verdict.h"
#include "judging/field_judgement.h"
#include "judging/score_and_rewards.h"
#include "quiz/quiz.h"
#include "system/window_text.h"
#include "ui/questions/pictures.h"
#include "vocabulary/ids.h"

// The rules live in judging/field_judgement: this file reads the panel's boxes
// for them and applies what they decide to the windows. The typed texts come
// from answer_field, which reads them.

namespace {

// The answer picture each question's control was given, decoded once: the
// control owns it (it is deleted with the picture it replaces or the panel).
HBITMAP answerPictures[maxQuestionCount] = {};

// The feedback box of field k at k - 1. Fixed, like every buffer here: these
// run inside window procedures, where a failed allocation has nowhere to go.
HWND feedbackBoxes[maxAnswerFieldCount] = {};

// The hint box of question q at q - 1; null for a question without one.
HWND hintBoxes[maxQuestionCount] = {};

// The header's score label and code box, as last found by id: every
// judgement writes the score.
HWND scoreLabel = nullptr;
HWND codeBox = nullptr;

// Whether each feedback box reads "BRAVO", read from the boxes at each judgement.
bool bravoBoxes[maxAnswerFieldCount] = {};

// While the panel judges every field at start-up, the boxes are read once and
// the array follows what each judgement writes; the score is written once,
// at the end.
bool judgingEveryField = false;

void readBravoBoxes() {
  const int fields = answerFieldCount(*currentQuiz);
  for (int k = 1; k <= fields && k <= maxAnswerFieldCount; ++k) bravoBoxes[k - 1] = feedbackReads(k, verdictBravo);
}

// The picture control was sized to the question's picture, centred in its
// cell; it takes the answer picture's own size about the same centre, so that
// a picture of another shape is neither cut nor stretched. The row was made
// tall enough for either.
void fitPictureControl(HWND panel, HWND picture, HBITMAP bitmap) {
  BITMAP info = {};
  RECT rect;
  if (GetObjectW(bitmap, sizeof info, &info) == 0 || !GetWindowRect(picture, &rect)) return;
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&rect), 2);
  const int centreX = rect.left + (rect.right - rect.left) / 2, centreY = rect.top + (rect.bottom - rect.top) / 2;
  const RECT fitted = {centreX - info.bmWidth / 2, centreY - info.bmHeight / 2,
                       centreX - info.bmWidth / 2 + info.bmWidth, centreY - info.bmHeight / 2 + info.bmHeight};
  SetWindowPos(picture, nullptr, fitted.left, fitted.top, info.bmWidth, info.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  // Only where the picture was and is now: the rest of the panel stays as it is.
  RECT changed;
  UnionRect(&changed, &rect, &fitted);
  InvalidateRect(panel, &changed, TRUE);
}

// Puts the answer picture of question in place of its picture; the old bitmap
// is deleted. Without a picture control or an answer picture nothing changes.
void showAnswerPicture(HWND panel, int question) {
  HWND picture = GetDlgItem(panel, pictureBase + question);
  if (picture == nullptr) return;
  // Shown already: a right question judged again (each Tab) decodes nothing.
  const bool known = question >= 1 && question <= maxQuestionCount;
  if (known && answerPictures[question - 1] != nullptr &&
      reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)) == answerPictures[question - 1])
    return;
  HBITMAP bitmap = loadScaledPicture(answerPictureResourceBase + question, pictureBoxSize, pictureBoxSize);
  if (bitmap == nullptr) return;
  if (known) answerPictures[question - 1] = bitmap;
  HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
      SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (old != nullptr && old != bitmap) DeleteObject(old);
  fitPictureControl(panel, picture, bitmap);
}

// The box remembered for the field, found without a search among the
// panel's controls (each lookup by id lists them all); by its id otherwise.
HWND feedbackBoxOf(HWND panel, int fieldId) {
  const int field = fieldId - answerFieldBase;
  if (field >= 1 && field <= maxAnswerFieldCount && feedbackBoxes[field - 1] != nullptr &&
      GetParent(feedbackBoxes[field - 1]) == panel)
    return feedbackBoxes[field - 1];
  return GetDlgItem(panel, fieldId + feedbackOffset);
}

// Verdicts are Windows-1252 texts, whatever the PC's own code page. A box
// that shows the verdict already keeps it: its colour is that of its text.
void writeVerdict(HWND panel, int fieldId, const char* verdict) {
  changeWindowText(feedbackBoxOf(panel, fieldId), verdict);
}

// Only the boxes the panel made: every wrong answer hides its question's
// hint, and a lookup by id would list all the panel's controls each time to
// find, in a quiz without hints, nothing.
void showHint(HWND panel, int question, int command) {
  HWND hint = question >= 1 && question <= maxQuestionCount ? hintBoxes[question - 1] : nullptr;
  if (hint != nullptr && GetParent(hint) == panel) ShowWindow(hint, command);
}

// The control remembered while it is still the header's control id; found
// again by id otherwise (another header, or none).
HWND headerControl(HWND& remembered, int id) {
  HWND header = currentQuiz->headerPanelWindow;
  if (remembered == nullptr || GetParent(remembered) != header || GetDlgCtrlID(remembered) != id)
    remembered = GetDlgItem(header, id);
  return remembered;
}

void writeScore(const char* label, const char* code) {
  HWND labelControl = headerControl(scoreLabel, scoreLabelId);
  if (labelControl != nullptr) changeWindowText(labelControl, label);
  HWND codeControl = headerControl(codeBox, codeBoxId);
  if (codeControl != nullptr) changeWindowText(codeControl, code);
}

void applyJudgement(HWND panel, int fieldId, const Judgement& judgement) {
  const int question = judgement.question;
  if (judgement.hint == HintChange::show) showHint(panel, question, SW_SHOWNORMAL);
  if (judgement.answerPicture) showAnswerPicture(panel, question);
  if (judgement.hint == HintChange::hide) showHint(panel, question, SW_HIDE);
  writeVerdict(panel, fieldId, judgement.verdict);
  if (judgement.allHints)
    for (int n = 1; n <= currentQuiz->questionCount; ++n) showHint(panel, n, SW_SHOWNORMAL);
  if (!judgingEveryField) writeScore(judgement.scoreLabel, judgement.code);
}

}  // namespace

void judgeTypedAnswer(HWND panel, const TypedAnswer& typed, const TypedAnswers* keep) {
  if (!judgingEveryField) readBravoBoxes();
  // While every field is judged, bravoBoxes follows each judgement: judgeField
  // sets the judged field's flag as its box will read.
  const Judgement judgement =
      judgeField(*currentQuiz, typed.fieldId, {{typed.questionTyped[0], typed.questionTyped[1]}, bravoBoxes});
  if (judgement.verdict != nullptr) applyJudgement(panel, typed.fieldId, judgement);
  if (keep != nullptr) keepAnswers(*keep);
}

void judgeEveryAnswerField(HWND panel, int fields) {
  readBravoBoxes();
  judgingEveryField = true;
  TypedAnswer typed;
  for (int k = 1; k <= fields; ++k) {
    readTypedAnswer(panel, answerFieldBase + k, typed);
    judgeTypedAnswer(panel, typed, nullptr);
  }
  judgingEveryField = false;
  if (fields > 0) showScore();
}

void showScore() {
  readBravoBoxes();
  const int score = scoreFromBravoBoxes(*currentQuiz, bravoBoxes);
  char label[scoreLabelSize];
  formatScoreLabel(label, score, currentQuiz->questionCount);
  writeScore(label, codeForScore(*currentQuiz, score));
}

HBRUSH feedbackBrushFor(const char* text) {
  switch (feedbackColourFor(text)) {
    case FeedbackColour::orange: return currentQuiz->orangeBrush;
    case FeedbackColour::green: return currentQuiz->greenBrush;
    case FeedbackColour::red: return currentQuiz->redBrush;
    case FeedbackColour::dialogDefault: return nullptr;
    case FeedbackColour::amber: break;
  }
  return currentQuiz->amberBrush;
}

void rememberFeedbackBox(int fieldNumber, HWND box) {
  if (fieldNumber >= 1 && fieldNumber <= maxAnswerFieldCount) feedbackBoxes[fieldNumber - 1] = box;
}

void rememberHintBox(int question, HWND hint) {
  if (question >= 1 && question <= maxQuestionCount) hintBoxes[question - 1] = hint;
}

void forgetFeedbackBoxes() {
  for (HWND& box : feedbackBoxes) box = nullptr;
  for (HWND& hint : hintBoxes) hint = nullptr;
  for (HBITMAP& picture : answerPictures) picture = nullptr;
}

bool feedbackReads(int fieldNumber, const char* verdict) {
  char text[textSize] = {};
  if (fieldNumber >= 1 && fieldNumber <= maxAnswerFieldCount && feedbackBoxes[fieldNumber - 1] != nullptr)
    readWindowText(feedbackBoxes[fieldNumber - 1], text, unmatchableCharacter);
  return std::strcmp(text, verdict) == 0;
}
