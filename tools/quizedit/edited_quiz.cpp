#include "edited_quiz.h"

#include <utility>

#include "quiz/quiz_rules.h"

bool operator==(const EditedQuestion& a, const EditedQuestion& b) {
  return a.question == b.question && a.answer == b.answer && a.answer2 == b.answer2 && a.hint == b.hint &&
         a.code == b.code && a.media == b.media && a.answerPicture == b.answerPicture;
}

bool operator==(const EditedQuiz& a, const EditedQuiz& b) {
  return a.title == b.title && a.author == b.author && a.headline == b.headline && a.mediaKind == b.mediaKind &&
         a.answersPerQuestion == b.answersPerQuestion && a.column1 == b.column1 && a.column2 == b.column2 &&
         a.hintMode == b.hintMode && a.red == b.red && a.green == b.green && a.blue == b.blue &&
         a.accentedCapitals == b.accentedCapitals &&
         a.questions == b.questions;
}

bool usesAnswer2(const EditedQuiz& quiz) { return quiz.answersPerQuestion == 2; }
bool usesColumns(const EditedQuiz& quiz) { return quiz.answersPerQuestion == 2; }
bool usesHints(const EditedQuiz& quiz) { return readsHintTexts(quiz.hintMode); }
bool usesMedia(const EditedQuiz& quiz) { return mediaKindOf(quiz.mediaKind) != MediaKind::text; }
bool usesAnswerPictures(const EditedQuiz& quiz) { return showsAnswerPictures(quiz.mediaKind, quiz.hintMode); }

bool usesField(const EditedQuiz& quiz, Field field) {
  switch (field) {
    case Field::answer2: return usesAnswer2(quiz);
    case Field::hint: return usesHints(quiz);
    case Field::media: return usesMedia(quiz);
    case Field::answerPicture: return usesAnswerPictures(quiz);
    default: return true;
  }
}

int addQuestion(EditedQuiz& quiz, int before) {
  int count = static_cast<int>(quiz.questions.size());
  int at = before < 0 || before >= count ? count : before;
  quiz.questions.insert(quiz.questions.begin() + at, EditedQuestion());
  return at;
}

int removeQuestion(EditedQuiz& quiz, int index) {
  int count = static_cast<int>(quiz.questions.size());
  if (index < 0 || index >= count) return count > 0 ? 0 : -1;
  quiz.questions.erase(quiz.questions.begin() + index);
  --count;
  if (count == 0) return -1;
  return index < count ? index : count - 1;
}

int moveQuestion(EditedQuiz& quiz, int index, int by) {
  int count = static_cast<int>(quiz.questions.size());
  if (index < 0 || index >= count) return -1;
  int to = index + by;
  if (to < 0 || to >= count) return index;
  std::swap(quiz.questions[index], quiz.questions[to]);
  return to;
}

int restoreQuestion(EditedQuiz& quiz, const RemovedQuestion& removed) {
  int count = static_cast<int>(quiz.questions.size());
  int at = removed.index < 0 || removed.index > count ? count : removed.index;
  quiz.questions.insert(quiz.questions.begin() + at, removed.question);
  return at;
}

int duplicateQuestion(EditedQuiz& quiz, int index) {
  if (index < 0 || index >= static_cast<int>(quiz.questions.size())) return index;
  EditedQuestion copy = quiz.questions[index];
  quiz.questions.insert(quiz.questions.begin() + index + 1, copy);
  return index + 1;
}
