// The selected question's fields below the list, the files chosen for its
// media with the standard open dialog, and playing a sound or a video.
#pragma once

#include <string>

#include "edited_quiz.h"

// Shows the selected question (editor.selected) in the fields, or empties and
// disables them when none is selected; fields the layout does not use are disabled.
void showQuestionFields();
// A field changed: its value goes into the selected question. Returns whether
// it was a question field.
bool readQuestionControl(int id);
void browseMediaFile(bool answerPicture);
// What the open dialog's pick does (the tests pick without the dialog).
void mediaFilePicked(bool answerPicture, const std::wstring& path);
void playMediaFile();
// The control that shows a field.
int controlOfField(Field field);
