// Judging one answer field and what follows from it: the verdict in the
// field's feedback box, hints and answer pictures uncovered, the score and the
// code in the header panel.
#pragma once

#include <windows.h>

void judgeAnswerField(HWND panel, int fieldId);

// Recounts the "BRAVO" boxes and writes the score and the code into the header.
void showScore(HWND panel);

// The brush of a feedback box showing text; null for "?".
HBRUSH feedbackBrushFor(const char* text);
