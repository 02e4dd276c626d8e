// Nouveau, Ouvrir, Importer un tableur, Enregistrer and Enregistrer sous, and
// the question asked before unsaved changes are lost. The ...Command functions
// ask the teacher (dialogs); the others do the work on given paths.
#pragma once

#include <string>

void newQuizCommand();
void openQuizCommand();
void importTableCommand();
bool saveQuizCommand();
bool saveQuizAsCommand();
// True when the quiz may be left: nothing unsaved, saved now, or given up.
bool keepOrDiscardChanges();

// A source (.quiz) or a quiz program (.exe), which is first taken apart into
// folder (dump --media). Problems are told in a message box; false then.
bool openQuizFile(const std::wstring& path);
bool openQuizSource(const std::wstring& path);
bool openQuizProgram(const std::wstring& program, const std::wstring& folder);
bool importTableFile(const std::wstring& table);
// "Coller des questions" (Ctrl+V outside a text field): lines copied from a
// spreadsheet or a document, as import takes a table; pasteQuestions is its
// text's part (the tests paste without the clipboard).
void pasteQuestionsCommand();
bool pasteQuestions(const std::wstring& text);
bool saveQuizTo(const std::wstring& path);
// A recovery copy (session_end.h) opened as unsaved work on source, its own
// source (empty for a quiz never saved): Enregistrer writes to source.
bool openRecoveredQuiz(const std::wstring& copy, const std::wstring& source);
// Shows a new, empty quiz.
void startNewQuiz();
