/*
 * Turns table rows into edited questions, for a whole new quiz or for the end of an open one. Both
 * ways copy the cells unchecked through questionsOf. When adding, the questions first sit in a
 * temporary quiz, so that their media names can be moved without touching those of the open quiz.
 */
#include "imported_questions.h"

#include "edited_source.h"
#include "media_paths.h"
#include "quiz/quiz_rules.h"

namespace {

// The hint modes, as quiz_source.h numbers them.
constexpr int pictureHints = 1;
constexpr int textHints = 2;
constexpr int bothHints = 3;

std::vector<EditedQuestion> questionsOf(const ImportedTable& table) {
  std::vector<EditedQuestion> questions;
  for (const ImportedQuestion& q : table.questions) {
    // Filled by position, so this order must match the fields of EditedQuestion.
    questions.push_back({q.question, q.answer, q.answer2, q.hint, q.code, q.media, q.answerPicture});
  }
  return questions;
}

bool anyHint(const std::vector<EditedQuestion>& questions) {
  for (const EditedQuestion& q : questions) {
    if (!q.hint.empty()) return true;
  }
  return false;
}

bool anySecondAnswer(const std::vector<EditedQuestion>& questions) {
  for (const EditedQuestion& q : questions) {
    if (!q.answer2.empty()) return true;
  }
  return false;
}

}  // namespace

EditedQuiz quizFromTable(const ImportedTable& table) {
  EditedQuiz quiz;
  std::vector<SourceError> errors;
  // The header lines alone; a title that the source cannot hold (a '|' in the
  // table's name) leaves the defaults, and the title as it is.
  if (!readEditedSource(table.header, quiz, errors)) quiz = EditedQuiz();
  const std::string titleKey = "title: ";
  if (quiz.title.empty() && table.header.compare(0, titleKey.size(), titleKey) == 0) {
    // For "title: A|B" the line end is at 10, and 10 - 7 takes the title's three characters;
    // without a line end the count is huge and the rest is taken.
    quiz.title = table.header.substr(titleKey.size(), table.header.find('\n') - titleKey.size());
  }
  quiz.questions = questionsOf(table);
  return quiz;
}

void addTableQuestions(EditedQuiz& quiz, const ImportedTable& table, const std::string& tableFolder,
                       const std::string& quizFolder) {
  EditedQuiz added;
  added.mediaKind = quiz.mediaKind;
  added.hintMode = quiz.hintMode;
  added.questions = questionsOf(table);
  moveMediaNames(added, tableFolder, quizFolder);
  if (anyHint(added.questions) && !readsHintTexts(quiz.hintMode)) {
    quiz.hintMode = quiz.hintMode == pictureHints ? bothHints : textHints;
  }
  // Raised but not lowered: a table without second answers leaves a quiz with two as it is.
  if (anySecondAnswer(added.questions)) quiz.answersPerQuestion = 2;
  quiz.questions.insert(quiz.questions.end(), added.questions.begin(), added.questions.end());
}
