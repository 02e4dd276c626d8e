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
// Ctrl+Z outside a text field: the list as it was before its last edit
// (a deletion, a copy, an import or a paste into the open quiz). False when
// there is none to undo.
bool undoRemoveCommand();
// Keeps the quiz as it is now, before an edit of the list.
void rememberForUndo();
// "Dupliquer" (Ctrl+D): a copy of the selected question, just after it.
void duplicateQuestionCommand();
void removeQuestionCommand();
void moveQuestionCommand(int by);
// A row dragged (LVN_BEGINDRAG) and dropped where the button goes up (the
// editor window's client point): false when no row was dragged.
void onListDragStarted(int row);
bool onListDragEnded(POINT client);
// The list's notices: a new selection, a row dragged, the Insert and Delete keys.
LRESULT onQuestionListNotify(const NMHDR* notice);
