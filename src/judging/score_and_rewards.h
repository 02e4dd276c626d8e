// The rules of judging that need no window: which question and answer an
// answer field belongs to, the score from the verdicts, what a right answer
// uncovers in each hint mode, and the code shown for a score.
#pragma once

#include "judging/answer_verdict.h"
#include "quiz/quiz_content.h"
#include "vocabulary/ids.h"

struct FieldOwner {
  int question;  // from 1
  int answer;    // 1 or 2
};

// Answer fields are numbered 4001 upward in question order, A per question:
// field f is answerFieldBase + f; with two answers, question n has fields
// 2n - 1 (its first answer, an odd id) and 2n.
inline FieldOwner fieldOwner(int fieldId, int answersPerQuestion) {
  const int field = fieldId - answerFieldBase;
  if (answersPerQuestion == 2) return {(field + 1) / 2, fieldId % 2 == 1 ? 1 : 2};
  return {field, 1};
}
inline int fieldIdFor(int question, int answer, int answersPerQuestion) {
  return answerFieldBase + (question - 1) * answersPerQuestion + answer;
}

// The expected answer of a field, or null when the field belongs to no question.
const char* expectedAnswerFor(const QuizContent& quiz, int fieldId);

// How the quiz compares answers: the choices its option fields state.
inline JudgingOptions judgingOptionsOf(const QuizContent& quiz) {
  return {quiz.accentedCapitals, quiz.optionalAccents, quiz.alikeApostrophes, quiz.spellingSeparator};
}

// True when typed is exactly one of expected's spellings, once both are
// normalised as the options say: the verdict would be "BRAVO".
bool answerIsExact(const char* expected, const char* typed, JudgingOptions options = {});

// Questions all of whose verdicts are "BRAVO"; verdicts holds one text per
// field in field order (questionCount x answersPerQuestion of them).
int scoreFromVerdicts(const char* const* verdicts, int questionCount, int answersPerQuestion);

// What a wholly right question uncovers by itself.
struct Reveal {
  bool hint;
  bool answerPicture;
};
Reveal revealFor(int hintMode);

// The text of the code box at a score: six spaces at 0, the code earned
// otherwise, empty when the codes could not be read.
const char* codeForScore(const QuizContent& quiz, int score);
