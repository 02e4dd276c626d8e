// Judging one answer field and what follows from it: the verdict in the
// field's feedback box, hints and answer pictures uncovered, the score and the
// code in the header panel.
#pragma once

#include <windows.h>

void judgeAnswerField(HWND panel, int fieldId);

// Judges fields 4001 to 4000 + fields in order, as judgeAnswerField does one
// by one, reading the boxes once and writing the score once at the end.
void judgeEveryAnswerField(HWND panel, int fields);

// Recounts the "BRAVO" boxes and writes the score and the code into the header.
void showScore(HWND panel);

// The brush of a feedback box showing text; null for "?".
HBRUSH feedbackBrushFor(const char* text);

// The feedback box of each answer field, kept as the panel makes them: the
// score reads every box after every judgement, and looking each one up by its
// id among all the panel's controls would make judging a long quiz slow.
void rememberFeedbackBox(int fieldNumber, HWND box);
void forgetFeedbackBoxes();  // and the answer fields

// The answer fields likewise: answerFieldWindow gives field number's window
// (from 1), remembered when it is one of panel's, else looked up by its id.
void rememberAnswerField(int fieldNumber, HWND field);
HWND answerFieldWindow(HWND panel, int fieldNumber);

// Whether the feedback box of field number (from 1) shows exactly verdict; a
// field without a box shows an empty text.
bool feedbackReads(int fieldNumber, const char* verdict);
