/*
 * Holds the rules of the quiz being edited: when two quizzes are equal, which fields its layout
 * and hint mode use, what typing warning an answer deserves, and how the question list changes.
 * For a warning, the typed UTF-8 answer is first turned into the bytes a built quiz would hold,
 * then checked under the quiz's own judging options. The list functions change the vector in place
 * and return the index to select next, so a caller must replace its old index with the result.
 */
#include "edited_quiz.h"

#include <utility>

#include "quiz_source.h"
#include "typing_warning.h"
#include "codec/cp1252.h"
#include "quiz/quiz_rules.h"

bool operator==(const EditedQuestion& a, const EditedQuestion& b) {
  return a.question == b.question && a.answer == b.answer && a.answer2 == b.answer2 && a.hint == b.hint &&
         a.code == b.code && a.media == b.media && a.answerPicture == b.answerPicture;
}

// Compares the fields the layout does not use as well. A field added to EditedQuiz or
// EditedQuestion has to be added here too, or a change to it alone would leave two quizzes equal.
bool operator==(const EditedQuiz& a, const EditedQuiz& b) {
  return a.title == b.title && a.author == b.author && a.headline == b.headline && a.mediaKind == b.mediaKind &&
         a.answersPerQuestion == b.answersPerQuestion && a.column1 == b.column1 && a.column2 == b.column2 &&
         a.hintMode == b.hintMode && a.red == b.red && a.green == b.green && a.blue == b.blue &&
         a.accentedCapitals == b.accentedCapitals && a.optionalAccents == b.optionalAccents &&
         a.alikeApostrophes == b.alikeApostrophes && a.alternatives == b.alternatives &&
         a.questions == b.questions;
}

// One separator in one answer is enough to turn spellings on for the whole quiz.
bool statesAlternatives(const EditedQuiz& quiz) {
  if (quiz.alternatives) return true;
  for (const EditedQuestion& q : quiz.questions)
    if (q.answer.find(sourceSpellingSeparator) != std::string::npos ||
        q.answer2.find(sourceSpellingSeparator) != std::string::npos)
      return true;
  return false;
}

namespace {

std::string trimmedSpaces(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// The answer as build would store it, its letters that code page 1252 lacks left out.
std::string storedAnswer(const EditedQuiz& quiz, const std::string& answer) {
  // With spellings on, "chat | chien" is split at the separator, each part is trimmed, and the
  // parts are joined again by storedSpellingSeparator without the spaces. With spellings off, the
  // whole answer is one part and a separator is an ordinary character.
  std::string stored;
  const bool spellings = statesAlternatives(quiz);
  size_t start = 0;
  while (true) {
    const size_t end = spellings ? answer.find(sourceSpellingSeparator, start) : std::string::npos;
    const std::string spelling = trimmedSpaces(answer.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // start is 0 only for the first spelling, so "|a" still gets its separator although nothing
    // has been stored before it.
    if (start > 0) stored += storedSpellingSeparator;
    size_t position = 0;
    uint32_t codePoint = 0;
    while (position < spelling.size()) {
      // Decoding moves position forward; bytes that do not decode end this spelling, but the
      // following ones are still read.
      if (!decodeUtf8(spelling, position, codePoint)) break;
      const int byte = cp1252FromCodePoint(codePoint);
      if (byte > 0) stored += static_cast<char>(byte);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return stored;
}

}  // namespace

std::string typingWarningFor(const EditedQuiz& quiz, const std::string& answer) {
  JudgingOptions options;
  options.accentedCapitals = quiz.accentedCapitals;
  options.optionalAccents = quiz.optionalAccents;
  options.alikeApostrophes = quiz.alikeApostrophes;
  options.spellingSeparator = statesAlternatives(quiz) ? storedSpellingSeparator : '\0';
  TypingWarning warning;
  // The cut leaves room for a terminator in textSize bytes. It comes after the conversion to one
  // byte per character, so it cannot split a character.
  if (!findTypingWarning(storedAnswer(quiz, answer).substr(0, textSize - 1), options, warning)) return "";
  return typingWarningText(warning);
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

// The question that moves into the gap becomes the selected one, or the new last one when the end
// was removed: of three questions, removing index 1 gives 1 and removing index 2 also gives 1.
int removeQuestion(EditedQuiz& quiz, int index) {
  int count = static_cast<int>(quiz.questions.size());
  if (index < 0 || index >= count) return count > 0 ? 0 : -1;
  quiz.questions.erase(quiz.questions.begin() + index);
  --count;
  if (count == 0) return -1;
  return index < count ? index : count - 1;
}

// Exchanges two questions and leaves those between them in place; at either edge the index comes
// back unchanged.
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

int moveQuestionTo(EditedQuiz& quiz, int from, int to) {
  int count = static_cast<int>(quiz.questions.size());
  if (from < 0 || from >= count || to < 0 || to >= count) return from;
  EditedQuestion moved = quiz.questions[from];
  // Erasing first makes to the final index in both directions: in A B C D, moving 0 to 2 leaves B
  // C D and then gives B C A D, while moving 3 to 1 gives A D B C.
  quiz.questions.erase(quiz.questions.begin() + from);
  quiz.questions.insert(quiz.questions.begin() + to, moved);
  return to;
}
