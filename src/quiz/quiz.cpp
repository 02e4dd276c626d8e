/*
 * Creates the fonts and brushes the panels share and deletes them with the quiz. The base class is
 * constructed first, so the background brush can already read the default colour bytes. The
 * question font starts null and is deleted only if one was made.
 */
#include "quiz/quiz.h"

Quiz* currentQuiz = nullptr;

namespace {

HFONT createFont(LONG height, LONG weight, BYTE italic) {
  // Fields left at zero take the system's defaults. A positive height (25) measures the character
  // cell, a negative one (-15) the character itself.
  LOGFONTW font = {};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic;
  return CreateFontIndirectW(&font);
}

}  // namespace

Quiz::Quiz()
    : questionFont(nullptr),
      scoreFont(createFont(25, FW_NORMAL, 0)),
      titleFont(createFont(-15, FW_BOLD, 1)),
      backgroundBrush(CreateSolidBrush(RGB(backgroundRed, backgroundGreen, backgroundBlue))),
      redBrush(CreateSolidBrush(RGB(255, 0, 0))),
      greenBrush(CreateSolidBrush(RGB(0, 255, 0))),
      orangeBrush(CreateSolidBrush(RGB(255, 100, 0))),
      amberBrush(CreateSolidBrush(RGB(255, 203, 38))),
      paleYellowBrush(CreateSolidBrush(RGB(255, 255, 192))),
      headerPanelWindow(nullptr),
      mediaDirectory() {}

// The GDI objects go first; the base class then frees the items.
Quiz::~Quiz() {
  DeleteObject(backgroundBrush);
  DeleteObject(redBrush);
  DeleteObject(greenBrush);
  DeleteObject(orangeBrush);
  DeleteObject(amberBrush);
  DeleteObject(paleYellowBrush);
  DeleteObject(titleFont);
  if (questionFont != nullptr) DeleteObject(questionFont);
  DeleteObject(scoreFont);
}
