/*
 * Colours the panel's static controls by control id: each matching branch prepares the device
 * context and returns the brush that fills the control. Brushes and label colours come from
 * currentQuiz or the verdict lookup. A feedback box is coloured by the text it holds at that
 * moment, so no verdict state is kept here. Ids that match no branch get FALSE.
 */
#include "ui/questions/panel_colours.h"

#include <cstring>

#include "judging/answer_verdict.h"
#include "quiz/quiz.h"
#include "system/window_text.h"
#include "ui/questions/judgement_view.h"
#include "vocabulary/ids.h"

namespace {

// Shared by every colour request of the panel.
char boxText[textSize];

bool inRange(int id, int first, int last) { return id >= first && id <= last; }

COLORREF labelTextColour() {
  return labelsAreBlack(currentQuiz->backgroundRed, currentQuiz->backgroundGreen) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

INT_PTR brushResult(HBRUSH brush) { return reinterpret_cast<INT_PTR>(brush); }

// Falls back to white when the brush is null or GetObjectA cannot describe it.
COLORREF brushColour(HBRUSH brush) {
  LOGBRUSH info = {};
  return brush != nullptr && GetObjectA(brush, sizeof info, &info) ? info.lbColor : RGB(255, 255, 255);
}

}  // namespace

INT_PTR onPanelCtlColorStatic(HDC context, HWND control) {
  const int id = GetWindowLongA(control, GWL_ID);
  const int fields = answerFieldCount(*currentQuiz);
  if (id == numberLabelId || id == columnLabelId || inRange(id, hintTextBase + 1, hintTextBase + fields)) {
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, labelTextColour());
    return brushResult(currentQuiz->backgroundBrush);
  }
  // Boxes count from 1: with 30 fields the ids run from feedbackBoxBase + 1 to feedbackBoxBase +
  // 30.
  if (inRange(id, feedbackBoxBase + 1, feedbackBoxBase + fields)) {
    readWindowText(control, boxText, unmatchableCharacter);
    if (std::strcmp(boxText, verdictUnanswered) == 0) return FALSE;
    // The text is drawn on the colour of the box's own brush, so that the
    // verdict's colour fills the whole box.
    HBRUSH brush = feedbackBrushFor(boxText);
    SetBkColor(context, brushColour(brush));
    return brushResult(brush);
  }
  if (id == questionTextId) {
    SetBkColor(context, RGB(255, 255, 192));
    return brushResult(currentQuiz->paleYellowBrush);
  }
  return FALSE;
}
