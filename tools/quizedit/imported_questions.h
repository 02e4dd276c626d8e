// A spreadsheet's questions taken into the editor: as a new quiz, with the
// header that import derives, or added to the quiz that is open, whose header
// is kept.
#pragma once

#include "edited_quiz.h"
#include "table_import.h"

// A new quiz: import's header (title from the table's name, layout, answers
// and hints from its columns) and its questions, cells as they are, so that
// the problems list shows what build would refuse.
EditedQuiz quizFromTable(const ImportedTable& table);

// Adds the table's questions at the end of quiz, keeping its header but for
// what the table needs to show what it holds: hint texts when it gives hints
// (no hints become text hints, picture hints both), two answers when it gives
// second answers. Media names are the table's, relative to tableFolder, made
// right for a source in quizFolder (both UTF-8; quizFolder empty: full names).
void addTableQuestions(EditedQuiz& quiz, const ImportedTable& table, const std::string& tableFolder,
                       const std::string& quizFolder);
