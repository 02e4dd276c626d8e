#include "checking/verdicts.h"

#include <cstdio>
#include <cstring>

#include "vocabulary/ids.h"
#include "vocabulary/texts.h"
#include "checking/answer_comparison.h"
#include "checking/answer_rules.h"
#include "quiz/quiz.h"
#include "ui/questions/pictures.h"  // up a layer for one name: loadScaledPicture, for answer pictures

namespace {

// The feedback box of field k at k - 1. Fixed, like every buffer here: these
// run inside window procedures, where a failed allocation has nowhere to go.
HWND feedbackBoxes[maxAnswerFieldCount] = {};

void controlText(HWND panel, int id, char (&text)[textSize]) {
  text[0] = '\0';
  GetDlgItemTextA(panel, id, text, textSize);
}

bool questionIsExact(HWND panel, int question) {
  const int answers = currentQuiz->answersPerQuestion;
  char typed[textSize];
  for (int k = 1; k <= answers; ++k) {
    int fieldId = fieldIdFor(question, k, answers);
    const char* expected = expectedAnswerFor(*currentQuiz, fieldId);
    controlText(panel, fieldId, typed);
    if (expected == nullptr || !answerIsExact(expected, typed)) return false;
  }
  return true;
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
  SetWindowPos(picture, nullptr, centreX - info.bmWidth / 2, centreY - info.bmHeight / 2, info.bmWidth,
               info.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(panel, nullptr, TRUE);
}

// Puts the answer picture of question in place of its picture; the old bitmap
// is deleted. Without a picture control or an answer picture nothing changes.
void showAnswerPicture(HWND panel, int question) {
  HWND picture = GetDlgItem(panel, pictureBase + question);
  if (picture == nullptr) return;
  HBITMAP bitmap = loadScaledPicture(answerPictureResourceBase + question, pictureBoxSize, pictureBoxSize);
  if (bitmap == nullptr) return;
  HGDIOBJ old = reinterpret_cast<HGDIOBJ>(
      SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (old != nullptr && old != bitmap) DeleteObject(old);
  fitPictureControl(panel, picture, bitmap);
}

void showHint(HWND panel, int question, int command) {
  HWND hint = GetDlgItem(panel, hintTextBase + question);
  if (hint != nullptr) ShowWindow(hint, command);
}

bool everyBoxIsBravo() {
  for (int k = 1; k <= answerFieldCount(*currentQuiz); ++k)
    if (!feedbackReads(k, verdictBravo)) return false;
  return true;
}

}  // namespace

void judgeAnswerField(HWND panel, int fieldId) {
  const char* expected = expectedAnswerFor(*currentQuiz, fieldId);
  if (expected == nullptr) return;
  const int question = fieldOwner(fieldId, currentQuiz->answersPerQuestion).question;
  char typed[textSize];
  controlText(panel, fieldId, typed);
  const char* verdict = verdictFor(expected, typed);
  const bool bravo = std::strcmp(verdict, verdictBravo) == 0;

  if (bravo && currentQuiz->hintMode != 0 && questionIsExact(panel, question)) {
    Reveal reveal = revealFor(currentQuiz->hintMode);
    if (reveal.hint) showHint(panel, question, SW_SHOWNORMAL);
    if (reveal.answerPicture) showAnswerPicture(panel, question);
  }
  if (!bravo) {
    showHint(panel, question, SW_HIDE);
    currentQuiz->hintRevealed = 0;
  }
  SetDlgItemTextA(panel, fieldId + feedbackOffset, verdict);

  if (currentQuiz->hintMode == 4 && currentQuiz->hintRevealed == 0 && everyBoxIsBravo()) {
    currentQuiz->hintRevealed = 1;
    for (int n = 1; n <= currentQuiz->questionCount; ++n) showHint(panel, n, SW_SHOWNORMAL);
  }
  showScore(panel);
}

void showScore(HWND) {
  // Only "BRAVO" counts, so each box is read as "BRAVO" or as anything else.
  const char* verdicts[maxAnswerFieldCount];
  const int fields = answerFieldCount(*currentQuiz);
  for (int k = 1; k <= fields && k <= maxAnswerFieldCount; ++k)
    verdicts[k - 1] = feedbackReads(k, verdictBravo) ? verdictBravo : "";
  int score = scoreFromVerdicts(verdicts, currentQuiz->questionCount, currentQuiz->answersPerQuestion);

  char label[64];
  std::snprintf(label, sizeof label, scoreFormat, score, currentQuiz->questionCount);
  SetDlgItemTextA(currentQuiz->headerPanelWindow, scoreLabelId, label);
  SetDlgItemTextA(currentQuiz->headerPanelWindow, codeBoxId, codeForScore(*currentQuiz, score));
}

HBRUSH feedbackBrushFor(const char* text) {
  if (std::strcmp(text, verdictAnagramme) == 0) return currentQuiz->orangeBrush;
  if (std::strcmp(text, verdictBravo) == 0) return currentQuiz->greenBrush;
  if (std::strcmp(text, verdictFaux) == 0) return currentQuiz->redBrush;
  if (std::strcmp(text, verdictUnanswered) == 0) return nullptr;
  return currentQuiz->amberBrush;
}

void rememberFeedbackBox(int fieldNumber, HWND box) {
  if (fieldNumber >= 1 && fieldNumber <= maxAnswerFieldCount) feedbackBoxes[fieldNumber - 1] = box;
}

void forgetFeedbackBoxes() {
  for (HWND& box : feedbackBoxes) box = nullptr;
}

bool feedbackReads(int fieldNumber, const char* verdict) {
  char text[textSize] = {};
  if (fieldNumber >= 1 && fieldNumber <= maxAnswerFieldCount && feedbackBoxes[fieldNumber - 1] != nullptr)
    GetWindowTextA(feedbackBoxes[fieldNumber - 1], text, textSize);
  return std::strcmp(text, verdict) == 0;
}
