/*
 * Answers the questions of judging from the quiz content alone. A field id is resolved to a
 * question and an answer, which give the expected text; verdicts are counted into a score, and the
 * score picks a code. Nothing here changes the quiz or keeps state between calls.
 */
#include "judging/score_and_rewards.h"

#include <cstring>

#include "judging/answer_verdict.h"
#include "vocabulary/ids.h"

const char* expectedAnswerFor(const QuizContent& quiz, int fieldId) {
  FieldOwner owner = fieldOwner(fieldId, quiz.answersPerQuestion);
  if (owner.question < 1 || owner.question > quiz.questionCount) return nullptr;
  const QuizItem* item = itemAt(quiz, owner.question - 1);
  if (item == nullptr) return nullptr;
  return owner.answer == 1 ? item->answer1 : item->answer2;
}

// An empty typed text is "?" to verdictFor, yet it is exactly an empty
// expected answer (the second answer a question leaves empty, say).
bool answerIsExact(const char* expected, const char* typed, JudgingOptions options) {
  char trimmed[textSize];
  copyText(trimmed, typed);
  trimSpaces(trimmed);
  if (trimmed[0] == '\0') {
    // An expected text made up only of separators matches an empty typed text just as "" does; any
    // other character, a space included, refuses it.
    for (const char* c = expected; *c != '\0'; ++c)
      if (options.spellingSeparator == '\0' || *c != options.spellingSeparator) return false;
    return true;
  }
  return std::strcmp(verdictFor(expected, trimmed, options), verdictBravo) == 0;
}

int scoreFromVerdicts(const char* const* verdicts, int questionCount, int answersPerQuestion) {
  int score = 0;
  for (int n = 0; n < questionCount; ++n) {
    int right = 0;
    for (int k = 0; k < answersPerQuestion; ++k)
      if (std::strcmp(verdicts[n * answersPerQuestion + k], verdictBravo) == 0) ++right;
    // With two answers, question n (from 0) owns verdicts 2n and 2n + 1, and one right of the two
    // earns nothing.
    if (right == answersPerQuestion) ++score;
  }
  return score;
}

Reveal revealFor(int hintMode) {
  switch (hintMode) {
    case 1: return {false, true};
    case 2: return {true, false};
    case 3: return {true, true};
    default: return {false, false};
  }
}

const char* codeForScore(const QuizContent& quiz, int score) {
  if (score <= 0) return "      ";
  // The upper bound keeps score - 1 inside codes.
  if (!quiz.codesLoaded || score > maxQuestionCount) return "";
  return quiz.codes[score - 1];
}
