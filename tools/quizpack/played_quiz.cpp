/*
 * Loads a quiz from its two unpacked texts and lists how two loaded quizzes differ. Loading fills
 * the caller's QuizContent in a fixed order, quiz text, answers per question, then codes, and
 * returns which texts were read whole. The comparison changes neither quiz and collects labels
 * rather than values, settings first, then questions, then codes.
 */
#include "played_quiz.h"

#include "quiz/quiz_text.h"

namespace {

bool unpackedWell(const UnpackedText& text) { return text.found && text.result == 0; }

}  // namespace

PlayedQuiz loadPlayedQuiz(const QuizResources& resources, QuizContent& quiz) {
  PlayedQuiz played;
  if (!unpackedWell(resources.quizText)) {
    // Only the count is reset: other fields keep what the caller had in them, and the codes are
    // not tried.
    quiz.questionCount = 0;
    return played;
  }
  const std::vector<uint8_t>& text = resources.quizText.bytes;
  played.quizTextRead = parseQuizText(quiz, text.data(), text.size());
  // Runs even when the parse returned false, since the questions read before an early end are
  // still played.
  settleAnswersPerQuestion(quiz);
  if (!unpackedWell(resources.codesText)) return played;
  const std::vector<uint8_t>& codes = resources.codesText.bytes;
  played.codesTextRead = parseCodesText(quiz, codes.data(), codes.size());
  return played;
}

namespace {

void compareText(std::vector<std::string>& differences, const std::string& label, const char* a, const char* b) {
  // Making one side a std::string compares the characters; two bare pointers would compare
  // addresses. Neither may be null.
  if (std::string(a) != b) differences.push_back(label);
}

void compareNumber(std::vector<std::string>& differences, const std::string& label, int a, int b) {
  if (a != b) differences.push_back(label);
}

std::string questionLabel(int number, const char* part) { return "question " + std::to_string(number) + ", " + part; }

}  // namespace

std::vector<std::string> playedDifferences(const QuizContent& a, const QuizContent& b) {
  std::vector<std::string> differences;
  compareNumber(differences, "the layout", a.mediaKind, b.mediaKind);
  compareNumber(differences, "the number of questions", a.questionCount, b.questionCount);
  compareNumber(differences, "the answers per question", a.answersPerQuestion, b.answersPerQuestion);
  compareNumber(differences, "the hint mode", a.hintMode, b.hintMode);
  compareNumber(differences, "the capitals", a.accentedCapitals, b.accentedCapitals);
  compareNumber(differences, "the accents", a.optionalAccents, b.optionalAccents);
  compareNumber(differences, "the apostrophes", a.alikeApostrophes, b.alikeApostrophes);
  compareNumber(differences, "the separator of spellings", a.spellingSeparator, b.spellingSeparator);
  // Three channels packed into one number, so a colour that differs in two of them still gives one
  // line: 1, 2, 3 becomes 66051.
  compareNumber(differences, "the background colour",
                (a.backgroundRed << 16) | (a.backgroundGreen << 8) | a.backgroundBlue,
                (b.backgroundRed << 16) | (b.backgroundGreen << 8) | b.backgroundBlue);
  compareText(differences, "the title", a.title, b.title);
  compareText(differences, "the author", a.author, b.author);
  compareText(differences, "the headline", a.headline, b.headline);
  compareText(differences, "column1", a.answerLabel1, b.answerLabel1);
  compareText(differences, "column2", a.answerLabel2, b.answerLabel2);
  const QuizItem* itemA = a.firstItem;
  const QuizItem* itemB = b.firstItem;
  // Stops at the end of the shorter list; questions beyond it show only through the number of
  // questions above.
  for (int n = 1; itemA != nullptr && itemB != nullptr; ++n, itemA = itemA->next, itemB = itemB->next) {
    compareText(differences, questionLabel(n, "question text"), itemA->question, itemB->question);
    compareText(differences, questionLabel(n, "answer"), itemA->answer1, itemB->answer1);
    compareText(differences, questionLabel(n, "answer2"), itemA->answer2, itemB->answer2);
    compareText(differences, questionLabel(n, "hint"), itemA->hint, itemB->hint);
  }
  compareNumber(differences, "whether the codes are read", a.codesLoaded, b.codesLoaded);
  // With 5 and 3 questions, codes 1 to 3 are compared; maxQuestionCount also bounds the index,
  // whatever the counts say.
  int codes = a.questionCount < b.questionCount ? a.questionCount : b.questionCount;
  for (int k = 0; k < codes && k < maxQuestionCount; ++k) {
    compareText(differences, "code " + std::to_string(k + 1), a.codes[k], b.codes[k]);
  }
  return differences;
}
