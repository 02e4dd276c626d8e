// Showing what the rules decide of one typed answer: the verdict in the
// field's feedback box, hints and answer pictures uncovered, the score and the
// code in the header panel; then the answers are kept.
#pragma once

#include <windows.h>

#include "judging/results_lines.h"
#include "ui/questions/answer_field.h"

// Judges typed (judging/field_judgement) and applies the judgement to panel's
// windows; then, unless keep is null, keeps those answers (answers/results_file).
void judgeTypedAnswer(HWND panel, const TypedAnswer& typed, const TypedAnswers* keep);

// Judges fields 4001 to 4000 + fields in order, as judgeTypedAnswer does one
// by one, reading the boxes once and writing the score once at the end; the
// answers are not kept (they are those the panel was built with).
void judgeEveryAnswerField(HWND panel, int fields);

// Recounts the "BRAVO" boxes and writes the score and the code into the header.
void showScore();

// The brush of a feedback box showing text; null for "?".
HBRUSH feedbackBrushFor(const char* text);

// The feedback box of each answer field, kept as the panel makes them: the
// score reads every box after every judgement, and looking each one up by its
// id among all the panel's controls would make judging a long quiz slow.
void rememberFeedbackBox(int fieldNumber, HWND box);
// The hint box of each question that has one, kept likewise: a judgement
// shows or hides only a box remembered here.
void rememberHintBox(int question, HWND hint);
void forgetFeedbackBoxes();  // and the hint boxes and the answer pictures shown

// Whether the feedback box of field number (from 1) shows exactly verdict; a
// field without a box shows an empty text.
bool feedbackReads(int fieldNumber, const char* verdict);
