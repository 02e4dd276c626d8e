/*
 * Checks the rules that lead from a typed answer to a reward, on values small enough to work out
 * by hand. A field id gives a question and an answer, which select the expected text; the typed
 * text is compared with it under options taken from the quiz; verdicts add up to a score, and the
 * score selects a code. The tests share no state, and some change one quiz option midway to show
 * the same input judged differently.
 */
#include <gtest/gtest.h>

#include <string>

#include "judging/score_and_rewards.h"

namespace {

TEST(AnswerRules, FieldsBelongToQuestionsInOrder) {
  struct Case {
    int fieldId, answers, question, answer;
  } cases[] = {
      {4001, 1, 1, 1}, {4002, 1, 2, 1}, {4096, 1, 96, 1}, {4001, 2, 1, 1},
      {4002, 2, 1, 2}, {4003, 2, 2, 1}, {4004, 2, 2, 2}, {4192, 2, 96, 2},
  };
  for (const Case& c : cases) {
    // Ids count up from 4001, question by question: with two answers, 4003 is 2 past the start, so
    // 2 / 2 gives question 2 and the remainder 0 its answer 1.
    FieldOwner owner = fieldOwner(c.fieldId, c.answers);
    EXPECT_EQ(owner.question, c.question) << c.fieldId;
    EXPECT_EQ(owner.answer, c.answer) << c.fieldId;
    EXPECT_EQ(fieldIdFor(c.question, c.answer, c.answers), c.fieldId);
  }
}

TEST(AnswerRules, ExpectedAnswerComesFromTheFieldsQuestion) {
  QuizContent quiz;
  quiz.questionCount = 2;
  quiz.answersPerQuestion = 2;
  appendItem(quiz, "PARIS", "FRANCE", "q1");
  appendItem(quiz, "ROME", "ITALIE", "q2");
  EXPECT_STREQ(expectedAnswerFor(quiz, 4001), "PARIS");
  EXPECT_STREQ(expectedAnswerFor(quiz, 4002), "FRANCE");
  EXPECT_STREQ(expectedAnswerFor(quiz, 4003), "ROME");
  EXPECT_STREQ(expectedAnswerFor(quiz, 4004), "ITALIE");
  EXPECT_EQ(expectedAnswerFor(quiz, 4005), nullptr);
  // The same id moves when the layout changes: 4002 was the second box of question 1 and is now
  // the only box of question 2.
  quiz.answersPerQuestion = 1;
  EXPECT_STREQ(expectedAnswerFor(quiz, 4002), "ROME");
  EXPECT_EQ(expectedAnswerFor(quiz, 4000), nullptr);
}

TEST(AnswerRules, ExactAnswerIgnoresOuterSpacesAndAsciiCase) {
  EXPECT_TRUE(answerIsExact("Paris", "  paris  "));
  // Only the typed text is trimmed; a space in the expected answer counts.
  EXPECT_FALSE(answerIsExact("Paris ", "Paris"));
  EXPECT_FALSE(answerIsExact("caf\xE9", "CAF\xC9"));
  EXPECT_TRUE(answerIsExact("", "   "));
}

TEST(AnswerRules, ExactAnswerFoldsAccentedCapitalsWhenTheQuizSaysSo) {
  QuizContent quiz;
  EXPECT_FALSE(answerIsExact("\xE9" "cole", " \xC9" "COLE ", judgingOptionsOf(quiz)));
  quiz.accentedCapitals = true;
  EXPECT_TRUE(answerIsExact("\xE9" "cole", " \xC9" "COLE ", judgingOptionsOf(quiz)));
  EXPECT_TRUE(answerIsExact("\x8C" "UVRE", "\x9Cuvre", judgingOptionsOf(quiz)));
  // These two bytes differ by 0x20 as accented pairs do, but are the signs × and ÷, not letters.
  EXPECT_FALSE(answerIsExact("\xD7", "\xF7", judgingOptionsOf(quiz)));
}

// What uncovers hints and answer pictures follows the verdict: any spelling,
// folded as the quiz says.
TEST(AnswerRules, ExactAnswerFollowsTheQuizsJudgingOptions) {
  QuizContent quiz;
  EXPECT_FALSE(answerIsExact("LOIRE\x1FLA LOIRE", "la loire", judgingOptionsOf(quiz)));
  EXPECT_FALSE(answerIsExact("\x8CIL", "oeil", judgingOptionsOf(quiz)));
  EXPECT_FALSE(answerIsExact("L'ILE", "l\x92ile", judgingOptionsOf(quiz)));
  quiz.spellingSeparator = '\x1F';
  quiz.optionalAccents = true;
  quiz.alikeApostrophes = true;
  EXPECT_TRUE(answerIsExact("LOIRE\x1FLA LOIRE", " la loire ", judgingOptionsOf(quiz)));
  EXPECT_TRUE(answerIsExact("LOIRE\x1FLA LOIRE", "LOIRE", judgingOptionsOf(quiz)));
  EXPECT_FALSE(answerIsExact("LOIRE\x1FLA LOIRE", "LOIR", judgingOptionsOf(quiz)));
  EXPECT_TRUE(answerIsExact("\x8CIL", "oeil", judgingOptionsOf(quiz)));
  EXPECT_TRUE(answerIsExact("L'ILE", "l\x92ile", judgingOptionsOf(quiz)));
  EXPECT_TRUE(answerIsExact("", "  ", judgingOptionsOf(quiz)));
  EXPECT_TRUE(answerIsExact("\x1F", "", judgingOptionsOf(quiz)));
  // A blank answer matches when both spellings are empty, not when one has text.
  EXPECT_FALSE(answerIsExact("\x1FPARIS", "", judgingOptionsOf(quiz)));
}

TEST(AnswerRules, ScoreCountsQuestionsWhoseEveryBoxIsBravo) {
  const char* one[] = {"BRAVO", "FAUX", "BRAVO", "?"};
  EXPECT_EQ(scoreFromVerdicts(one, 4, 1), 2);
  // Read in pairs: only the first is BRAVO twice, since the lower-case "bravo" does not count.
  const char* two[] = {"BRAVO", "BRAVO", "BRAVO", "Presque", "bravo", "BRAVO"};
  EXPECT_EQ(scoreFromVerdicts(two, 3, 2), 1);
  EXPECT_EQ(scoreFromVerdicts(nullptr, 0, 1), 0);
}

TEST(AnswerRules, EachHintModeUncoversItsOwnThing) {
  struct Case {
    int mode;
    bool hint, picture;
  } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true},
               {4, false, false}, {5, false, false}, {-1, false, false}};
  // Modes are whole values, not bits: 5 and -1 have the lowest bit set, yet uncover nothing.
  for (const Case& c : cases) {
    Reveal reveal = revealFor(c.mode);
    EXPECT_EQ(reveal.hint, c.hint) << c.mode;
    EXPECT_EQ(reveal.answerPicture, c.picture) << c.mode;
  }
}

TEST(AnswerRules, CodeBoxShowsSixSpacesAtZeroAndTheEarnedCodeAfter) {
  QuizContent quiz;
  copyText(quiz.codes[0], "AB12");
  copyText(quiz.codes[1], "CD34");
  EXPECT_STREQ(codeForScore(quiz, 0), "      ");
  EXPECT_STREQ(codeForScore(quiz, 2), "");  // codes never read
  quiz.codesLoaded = true;
  EXPECT_STREQ(codeForScore(quiz, 0), "      ");
  EXPECT_STREQ(codeForScore(quiz, 1), "AB12");
  EXPECT_STREQ(codeForScore(quiz, 2), "CD34");
}

}  // namespace
