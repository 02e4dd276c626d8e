/*
 * Turns one typed answer into everything the front end must show. judgeField gets the verdict for
 * the field, stores it as a flag in the caller's boxIsBravo array, and then works out the full
 * reveal and the score from that array. The caller therefore has to keep the same flags and
 * hintRevealed from one judgement to the next. A question's own hint depends instead on its typed
 * texts, which are compared afresh.
 */
#include "judging/field_judgement.h"

#include <cstdio>
#include <cstring>

#include "judging/answer_verdict.h"
#include "judging/score_and_rewards.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

// Compares characters, not pointers, so a text read back from a box gets the same colour as the
// constant it came from.
FeedbackColour feedbackColourFor(const char* text) {
  if (std::strcmp(text, verdictAnagramme) == 0) return FeedbackColour::orange;
  if (std::strcmp(text, verdictBravo) == 0) return FeedbackColour::green;
  if (std::strcmp(text, verdictFaux) == 0) return FeedbackColour::red;
  if (std::strcmp(text, verdictUnanswered) == 0) return FeedbackColour::dialogDefault;
  return FeedbackColour::amber;
}

namespace {

// Reads the typed texts rather than the flags, so the question's other answer counts even if it
// has not been judged yet. The bound of 2 matches the slots of questionTyped, and a null text on
// either side makes the question not exact.
bool questionIsExact(const QuizContent& quiz, int question, const FieldReadings& readings) {
  for (int k = 1; k <= quiz.answersPerQuestion && k <= 2; ++k) {
    const char* expected = expectedAnswerFor(quiz, fieldIdFor(question, k, quiz.answersPerQuestion));
    const char* typed = readings.questionTyped[k - 1];
    if (expected == nullptr || typed == nullptr || !answerIsExact(expected, typed, judgingOptionsOf(quiz))) return false;
  }
  return true;
}

bool everyBoxIsBravo(const QuizContent& quiz, const bool* boxIsBravo) {
  for (int k = 0; k < answerFieldCount(quiz); ++k)
    if (!boxIsBravo[k]) return false;
  return true;
}

}  // namespace

int scoreFromBravoBoxes(const QuizContent& quiz, const bool* boxIsBravo) {
  // Only "BRAVO" counts, so each box is read as "BRAVO" or as anything else.
  const char* verdicts[maxAnswerFieldCount];
  const int fields = answerFieldCount(quiz);
  for (int k = 0; k < fields && k < maxAnswerFieldCount; ++k) verdicts[k] = boxIsBravo[k] ? verdictBravo : "";
  return scoreFromVerdicts(verdicts, quiz.questionCount, quiz.answersPerQuestion);
}

Judgement judgeField(const QuizContent& quiz, int fieldId, FieldReadings readings, int32_t& hintRevealed) {
  Judgement result = {};
  const char* expected = expectedAnswerFor(quiz, fieldId);
  if (expected == nullptr) return result;
  const FieldOwner owner = fieldOwner(fieldId, quiz.answersPerQuestion);
  // owner.answer counts from 1. A null typed text is judged as an empty one.
  const char* typed = readings.questionTyped[owner.answer - 1];
  result.question = owner.question;
  result.verdict = verdictFor(expected, typed != nullptr ? typed : "", judgingOptionsOf(quiz));
  result.colour = feedbackColourFor(result.verdict);
  const bool bravo = std::strcmp(result.verdict, verdictBravo) == 0;

  if (bravo && quiz.hintMode != 0 && questionIsExact(quiz, owner.question, readings)) {
    Reveal reveal = revealFor(quiz.hintMode);
    if (reveal.hint) result.hint = HintChange::show;
    result.answerPicture = reveal.answerPicture;
  }
  // Clearing hintRevealed rearms the full reveal: after a wrong answer it can come again once
  // every box is back to "BRAVO".
  if (!bravo) {
    result.hint = HintChange::hide;
    hintRevealed = 0;
  }
  // The first answer field is answerFieldBase + 1 and has flag 0. This write must come before the
  // reveal and the score, which both read the array.
  readings.boxIsBravo[fieldId - answerFieldBase - 1] = bravo;

  // Setting hintRevealed to 1 keeps allHints false in later judgements while every box stays
  // "BRAVO".
  if (quiz.hintMode == 4 && hintRevealed == 0 && everyBoxIsBravo(quiz, readings.boxIsBravo)) {
    hintRevealed = 1;
    result.allHints = true;
  }
  result.score = scoreFromBravoBoxes(quiz, readings.boxIsBravo);
  formatScoreLabel(result.scoreLabel, result.score, quiz.questionCount);
  result.code = codeForScore(quiz, result.score);
  return result;
}

void formatScoreLabel(char (&label)[scoreLabelSize], int score, int questionCount) {
  std::snprintf(label, sizeof label, scoreFormat, score, questionCount);
}
