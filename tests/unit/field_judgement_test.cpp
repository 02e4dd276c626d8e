/*
 * Checks how judgeField turns a typed answer into a verdict, a score, a code and instructions to
 * show or hide hints and answer pictures. Board plays the front end: type stores the text, passes
 * the texts of that question to judgeField and carries out what the returned Judgement says. The
 * tests then compare both that Judgement and the state that has built up on the board. The order
 * of the calls matters, because the quiz and the bravo flags are handed on from one judgement to
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judging/answer_verdict.h"
#include "judging/field_judgement.h"

namespace {

// A front end without windows: the typed texts, the hint boxes and the
// pictures of a quiz, changed only as each judgement says.
struct Board {
  QuizContent quiz;
  // Holds one text per answer field, in field order. Fields are numbered from 1, so field f is at
  // f - 1; boxes is laid out the same way.
  std::vector<std::string> typed;
  std::vector<std::string> boxes;
  // Indexed by question number from 1, as Judgement::question is. Slot 0 stays unused, which is
  // why the size is one more than the number of questions.
  std::vector<bool> hintShown;
  std::vector<bool> answerPictureShown;
  // Board only hands this array to judgeField and does not set it itself, so a test that needs a
  // right answer has to type it.
  bool bravo[maxAnswerFieldCount] = {};
  std::string code;
  int score = 0;

  Board(int answers, int hintMode, std::vector<std::vector<const char*>> questions) {
    quiz.answersPerQuestion = answers;
    quiz.hintMode = hintMode;
    quiz.questionCount = static_cast<int>(questions.size());
    quiz.codesLoaded = true;
    for (size_t n = 0; n < questions.size(); ++n) {
      // With one answer per question the inner list has a single entry, so the second must not be
      // read.
      appendItem(quiz, questions[n][0], answers == 2 ? questions[n][1] : "", "q");
      copyText(quiz.codes[n], ("CODE" + std::to_string(n + 1)).c_str());
    }
    // The number of fields is derived from the quiz, so the lists can be sized only once
    // answersPerQuestion and questionCount are set.
    typed.assign(answerFieldCount(quiz), "");
    boxes.assign(answerFieldCount(quiz), "?");
    hintShown.assign(quiz.questionCount + 1, false);
    answerPictureShown.assign(quiz.questionCount + 1, false);
  }

  Judgement type(int field, const char* text) {
    // A field past the last goes straight to judgeField, which has to reject it by its number. The
    // typed list has no place for it, and the lines below would write out of bounds.
    if (field > static_cast<int>(typed.size())) return judgeField(quiz, 4000 + field, {{text, text}, bravo});
    typed[field - 1] = text;
    const int a = quiz.answersPerQuestion;
    // The integer division finds the first field of the question, counted from 0. With two
    // answers, field 4 gives 3 / 2 * 2 = 2, so typed[2] and typed[3] are passed together; with one
    // answer it is simply field - 1.
    const int first = (field - 1) / a * a;
    Judgement j = judgeField(quiz, 4000 + field,
                             {{typed[first].c_str(), a == 2 ? typed[first + 1].c_str() : nullptr}, bravo});
    // A null verdict means that nothing was judged: the board keeps its boxes, score and code.
    if (j.verdict == nullptr) return j;
    // Hints are changed only on show or hide; any other value leaves them as they are. The answer
    // picture has no counterpart that takes it away.
    if (j.hint == HintChange::show) hintShown[j.question] = true;
    if (j.hint == HintChange::hide) hintShown[j.question] = false;
    if (j.answerPicture) answerPictureShown[j.question] = true;
    if (j.allHints)
      for (int n = 1; n <= quiz.questionCount; ++n) hintShown[n] = true;
    boxes[field - 1] = j.verdict;
    score = j.score;
    code = j.code;
    return j;
  }

  int hintsShown() const {
    int count = 0;
    for (int n = 1; n <= quiz.questionCount; ++n) count += hintShown[n];
    return count;
  }
};

// The texts are compared exactly: a lower-case bravo and an empty text fall to amber like the
// verdicts that have no colour of their own.
TEST(Judgement, EachVerdictHasItsBoxColour) {
  struct Case {
    const char* text;
    FeedbackColour colour;
  } cases[] = {
      {verdictAnagramme, FeedbackColour::orange}, {verdictBravo, FeedbackColour::green},
      {verdictFaux, FeedbackColour::red},         {verdictUnanswered, FeedbackColour::dialogDefault},
      {verdictQuasiment, FeedbackColour::amber},  {verdictPresque, FeedbackColour::amber},
      {verdictTropLong, FeedbackColour::amber},   {verdictTropCourt, FeedbackColour::amber},
      {verdictPasLoin, FeedbackColour::amber},    {verdictIdee, FeedbackColour::amber},
      {"", FeedbackColour::amber},                {"bravo", FeedbackColour::amber},
  };
  for (const Case& c : cases) EXPECT_EQ(feedbackColourFor(c.text), c.colour) << c.text;
}

TEST(Judgement, TwoAnswerFieldsAreJudgedAgainstTheirOwnAnswer) {
  Board board(2, 0, {{"PARIS", "FRANCE"}, {"ROME", "ITALIE"}});
  EXPECT_STREQ(board.type(1, "paris").verdict, verdictBravo);
  EXPECT_STREQ(board.type(2, "FRANCE").verdict, verdictBravo);
  EXPECT_STREQ(board.type(3, "ROME").verdict, verdictBravo);
  EXPECT_EQ(board.type(3, "ROME").question, 2);
  EXPECT_STREQ(board.type(4, "ITALI").verdict, verdictQuasiment);
  // Only the first question counts: the second has ROME right but ITALI one letter short, and a
  // point needs both answers.
  EXPECT_EQ(board.score, 1);
  EXPECT_EQ(board.code, "CODE1");
  EXPECT_EQ(board.type(5, "x").verdict, nullptr);  // no fifth field
  EXPECT_EQ(board.score, 1);
}

TEST(Judgement, HintShowsWhenBothAnswersAreRightAndHidesAtTheNextWrongOne) {
  Board board(2, 2, {{"PARIS", "FRANCE"}, {"ROME", "ITALIE"}});
  board.type(2, "FRANCE");
  EXPECT_FALSE(board.hintShown[1]);
  // Surrounding spaces and small letters do not spoil the answer. The hint appears now because
  // field 2 was already right; the order of the two does not matter.
  EXPECT_EQ(board.type(1, " Paris ").hint, HintChange::show);  // whichever came first
  EXPECT_TRUE(board.hintShown[1]);
  EXPECT_FALSE(board.answerPictureShown[1]);
  board.type(1, "PARI");
  EXPECT_FALSE(board.hintShown[1]);
  EXPECT_STREQ(board.boxes[0].c_str(), verdictQuasiment);
}

// The whole-answer check that uncovers a hint folds capitals as the verdict does.
TEST(Judgement, AccentedCapitalsUncoverTheHintOnlyInAQuizThatAsksForThem) {
  // E9 and C9 are the small and capital e acute of code page 1252, 9C and 8C the small and capital
  // oe ligature. Without the option each capital counts as a wrong letter, so both fields are one
  // letter off and nothing is uncovered.
  for (bool accents : {false, true}) {
    SCOPED_TRACE(accents);
    Board board(2, 3, {{"\xE9" "cole", "\x9C" "uf"}});
    board.quiz.accentedCapitals = accents;
    board.type(1, "\xC9" "COLE");
    Judgement j = board.type(2, "\x8C" "UF");
    EXPECT_STREQ(j.verdict, accents ? verdictBravo : verdictQuasiment);
    EXPECT_EQ(board.hintShown[1], accents);
    EXPECT_EQ(board.answerPictureShown[1], accents);
    EXPECT_EQ(board.score, accents ? 1 : 0);
  }
}

// Another spelling, a folded accent or ligature and a typographic apostrophe
// uncover the hint, the answer picture and the code as a right answer does,
// only in a quiz that states them.
TEST(Judgement, EachJudgingOptionUncoversAsARightAnswerDoes) {
  for (bool options : {false, true}) {
    SCOPED_TRACE(options);
    Board board(2, 3, {{"LOIRE\x1FLA LOIRE", "L'\x8CIL"}});
    // With the separator 0x1F the answer holds two spellings, and la loire matches the second.
    // With the zero character it is one long answer, and the same text only comes near it.
    board.quiz.spellingSeparator = options ? '\x1F' : '\0';
    board.quiz.optionalAccents = options;
    board.quiz.alikeApostrophes = options;
    board.type(1, "la loire");
    // This one answer needs two options at once: 92 is the typographic apostrophe for the straight
    // one, and the letters o and e stand for the ligature.
    Judgement j = board.type(2, "l\x92oeil");
    EXPECT_STREQ(board.boxes[0].c_str(), options ? verdictBravo : verdictPasLoin);
    EXPECT_STREQ(j.verdict, options ? verdictBravo : verdictFaux);
    EXPECT_EQ(board.hintShown[1], options);
    EXPECT_EQ(board.answerPictureShown[1], options);
    EXPECT_EQ(board.score, options ? 1 : 0);
    // While no question is right the code is six spaces, not an empty string.
    EXPECT_EQ(board.code, options ? "CODE1" : "      ");
  }
}

TEST(Judgement, AnswerPictureFollowsTheHintMode) {
  // Mode 1 uncovers the picture, mode 2 the hint and mode 3 both. Mode 4 uncovers nothing here,
  // because it waits until every question is right and only one of two has been answered.
  struct Case {
    int mode;
    bool hint, picture;
  } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}, {4, false, false}};
  for (const Case& c : cases) {
    Board board(1, c.mode, {{"PARIS"}, {"ROME"}});
    board.type(1, "paris");
    EXPECT_EQ(board.hintShown[1], c.hint) << c.mode;
    EXPECT_EQ(board.answerPictureShown[1], c.picture) << c.mode;
    // A later wrong verdict hides the hint but leaves the answer picture.
    board.type(1, "LYON");
    EXPECT_FALSE(board.hintShown[1]) << c.mode;
    EXPECT_EQ(board.answerPictureShown[1], c.picture) << c.mode;
  }
}

// Mode 4 holds the hints back until the last of the six fields is right, then shows all three
// together. That this has happened is kept in quiz.hintRevealed, which stops a repeat until a
// wrong answer sets it back to 0.
TEST(Judgement, EveryHintOnceAllIsRightAndAgainAfterACorrection) {
  Board board(2, 4, {{"A1", "B1"}, {"A2", "B2"}, {"A3", "B3"}});
  const char* answers[] = {"A1", "B1", "A2", "B2", "A3", "B3"};
  for (int f = 1; f <= 5; ++f) {
    board.type(f, answers[f - 1]);
    EXPECT_EQ(board.hintsShown(), 0) << f;
  }
  EXPECT_TRUE(board.type(6, "B3").allHints);
  EXPECT_EQ(board.hintsShown(), 3);
  EXPECT_EQ(board.quiz.hintRevealed, 1);
  EXPECT_FALSE(board.type(6, "B3").allHints);  // once only while all stays right

  // Field 5 belongs to question 3, so only that hint goes; the other two stay although not
  // everything is right any more.
  board.type(5, "ZZ");
  EXPECT_FALSE(board.hintShown[3]);
  EXPECT_TRUE(board.hintShown[1] && board.hintShown[2]);
  EXPECT_EQ(board.quiz.hintRevealed, 0);
  EXPECT_TRUE(board.type(5, "a3").allHints);
  EXPECT_EQ(board.hintsShown(), 3);
}

// The score is worked out afresh and can fall: two right answers give CODE2, emptying one goes
// back to CODE1. Spaces alone earn nothing either and bring the score to 0.
TEST(Judgement, EmptyingARightFieldLowersScoreAndCode) {
  Board board(1, 0, {{"PARIS"}, {"ROME"}, {"BERLIN"}});
  EXPECT_EQ(board.score, 0);
  board.type(1, "paris");
  board.type(2, "rome");
  EXPECT_EQ(board.score, 2);
  EXPECT_EQ(board.code, "CODE2");
  EXPECT_STREQ(board.type(2, "").verdict, verdictUnanswered);
  EXPECT_EQ(board.score, 1);
  EXPECT_EQ(board.code, "CODE1");
  board.type(1, "   ");
  EXPECT_EQ(board.score, 0);
  EXPECT_EQ(board.code, "      ");
}

TEST(Judgement, ScoreLabelBeginsWithASpace) {
  char label[scoreLabelSize];
  formatScoreLabel(label, 0, 12);
  EXPECT_STREQ(label, " 0 / 12");
  // Two numbers of two digits make eight characters, so the buffer needs at least nine bytes with
  // the closing zero.
  formatScoreLabel(label, 96, 96);
  EXPECT_STREQ(label, " 96 / 96");
}

}  // namespace
