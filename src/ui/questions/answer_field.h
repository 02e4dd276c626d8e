// The behaviour of every answer field, added to the edit control by replacing
// its window procedure: judging on leaving and on Enter, Tab scrolling, F1, F2.
#pragma once

#include <windows.h>

#include "codec/cp1252.h"
#include "judging/results_lines.h"

// The texts one judgement reads: those of the judged field's question, answer
// 1 then answer 2 (empty with one answer per question).
struct TypedAnswer {
  int fieldId;
  char questionTyped[2][textSize];
};

// Reads typed for field fieldId of panel: a character code page 1252 cannot
// hold becomes the byte no answer holds, so that it matches nothing.
void readTypedAnswer(HWND panel, int fieldId, TypedAnswer& typed);

// Replaces the window procedure of an answer field with answerFieldProc.
void subclassAnswerField(HWND field);

LRESULT CALLBACK answerFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);

// While the panel makes its fields, each is given the focus as it is made;
// the field that loses it then is not judged, since the panel judges every
// field once they are all made.
void answerFieldsBeingMade(bool making);

// Brings field wholly into view with its feedback box, across and down, as
// Tab does when it reaches a field.
void bringAnswerIntoView(HWND field);

// F1: puts the text of field into every field whose box is not "BRAVO".
void fillUnsolvedFields(HWND field);

// The typed answers of panel's fields, as the results file holds them, read
// afresh into the one record the panel keeps for them: what the answers are
// saved from.
const TypedAnswers& typedAnswers(HWND panel);

// The answer field of each number (from 1), kept as the panel makes them:
// reading every field by its id would list all the panel's controls each time.
// answerFieldWindow gives the one remembered when it is one of panel's, else
// looks it up by its id.
void rememberAnswerField(int fieldNumber, HWND field);
void forgetAnswerFields();
HWND answerFieldWindow(HWND panel, int fieldNumber);
