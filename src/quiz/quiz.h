// The one Quiz of the process: its content plus the fonts and brushes that the
// panels share. The Quiz owns every GDI object in it.
#pragma once

#include <windows.h>

#include "quiz/quiz_content.h"

struct Quiz : QuizContent {
  Quiz();
  ~Quiz();

  HFONT questionFont;  // made by the question panel, released here
  HFONT scoreFont;
  HFONT titleFont;
  HBRUSH backgroundBrush;
  HBRUSH redBrush;
  HBRUSH greenBrush;
  HBRUSH orangeBrush;
  HBRUSH amberBrush;
  HBRUSH paleYellowBrush;
  HWND headerPanelWindow;
  // This run's folder for the temporary media files, with its final
  // backslash, of any characters; empty for the current folder.
  WCHAR mediaDirectory[MAX_PATH];
};

// Reached by every window procedure.
extern Quiz* currentQuiz;
