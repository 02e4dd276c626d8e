// The list of questions (number, question, answer, code, media) and its
// Ajouter, Supprimer, Monter and Descendre buttons and keys.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

void setUpQuestionList();
// Fills the list from the quiz again and selects the question `selected`.
void showQuestionList();
void showQuestionRow(int index);
// The columns share the list's width: called whenever the list is resized.
void fitQuestionColumns();
void selectQuestion(int index);
// "Ajouter des photos...": one question per photo chosen, at the end.
void addPhotosCommand();
void addPhotoFiles(const std::vector<std::wstring>& paths);
// Ajouter adds at the end, Inser before the selected question.
void addQuestionCommand();
void insertQuestionCommand();
// Ctrl+Z outside a text field: the last deleted question comes back to its
// place. False when none was deleted.
bool undoRemoveCommand();
void removeQuestionCommand();
void moveQuestionCommand(int by);
// The list's notices: a new selection, and the Insert and Delete keys.
LRESULT onQuestionListNotify(const NMHDR* notice);
