/*
 * Pins down the quiz as the player holds it in memory: the values of a fresh QuizContent, the list
 * of questions, the limit on text length and the rule for answers per question. appendItem builds
 * a doubly linked list between firstItem and lastItem, and itemAt finds an item by its index from
 * 0. Nothing is loaded here: the tests begin with a fresh QuizContent and change it by hand.
 */
#include <gtest/gtest.h>

#include "quiz/quiz_content.h"

namespace {

TEST(QuizContent, DefaultsBeforeAnyLoad) {
  QuizContent quiz;
  EXPECT_EQ(quiz.mediaKind, 0);
  EXPECT_STREQ(quiz.title, "nom du fobba");
  EXPECT_STREQ(quiz.author, " createur");
  EXPECT_STREQ(quiz.headline, "");
  EXPECT_STREQ(quiz.answerLabel1, "");
  EXPECT_STREQ(quiz.answerLabel2, "");
  // The count starts at 2 while the list is empty, so a fresh quiz cannot be walked by its count.
  EXPECT_EQ(quiz.questionCount, 2);
  EXPECT_EQ(quiz.answersPerQuestion, 1);
  EXPECT_EQ(quiz.hintMode, 0);
  EXPECT_EQ(quiz.hintRevealed, 0);
  EXPECT_EQ(quiz.backgroundRed, 90);
  EXPECT_EQ(quiz.backgroundGreen, 95);
  EXPECT_EQ(quiz.backgroundBlue, 150);
  EXPECT_STREQ(quiz.codes[0], "");
  EXPECT_FALSE(quiz.codesLoaded);
  EXPECT_EQ(quiz.firstItem, nullptr);
  EXPECT_EQ(quiz.lastItem, nullptr);
}

TEST(QuizContent, AppendLinksItemsBothWaysInQuestionOrder) {
  QuizContent quiz;
  // The order is first answer, second answer, question.
  appendItem(quiz, "PARIS", "", "Capitale de la France ?");
  ASSERT_NE(quiz.firstItem, nullptr);
  EXPECT_EQ(quiz.firstItem, quiz.lastItem);
  EXPECT_EQ(quiz.firstItem->previous, nullptr);
  EXPECT_EQ(quiz.firstItem->next, nullptr);
  EXPECT_STREQ(quiz.firstItem->hint, "");

  appendItem(quiz, "ROME", "ITALIE", "Capitale de l'Italie ?");
  appendItem(quiz, "MADRID", "", "Capitale de l'Espagne ?");
  QuizItem* first = quiz.firstItem;
  QuizItem* second = first->next;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->previous, first);
  EXPECT_EQ(second->next, quiz.lastItem);
  EXPECT_EQ(quiz.lastItem->previous, second);
  EXPECT_EQ(quiz.lastItem->next, nullptr);
  EXPECT_STREQ(second->answer1, "ROME");
  EXPECT_STREQ(second->answer2, "ITALIE");
  EXPECT_STREQ(second->question, "Capitale de l'Italie ?");
  EXPECT_EQ(itemAt(quiz, 0), first);
  EXPECT_EQ(itemAt(quiz, 1), second);
  EXPECT_EQ(itemAt(quiz, 2), quiz.lastItem);
  // One past the last index gives null, not the last item.
  EXPECT_EQ(itemAt(quiz, 3), nullptr);
}

TEST(QuizContent, TextsAreCutAt259Bytes) {
  QuizContent quiz;
  std::string longText(400, 'x');
  appendItem(quiz, longText.c_str(), longText.c_str(), longText.c_str());
  EXPECT_EQ(std::string(quiz.firstItem->answer1), std::string(259, 'x'));
  EXPECT_EQ(std::string(quiz.firstItem->question), std::string(259, 'x'));
}

TEST(QuizContent, AnswersPerQuestionSettlesToOneOutsideTheGrid) {
  // A second answer survives only for media kinds 1 to 3. Kind 0 falls back to one, and so do
  // counts other than 1 and 2, such as 0, 3, 255 or -1.
  struct Case {
    int mediaKind, answers, settled;
  } cases[] = {
      {0, 1, 1}, {0, 2, 1}, {1, 2, 2}, {2, 2, 2}, {3, 2, 2}, {1, 1, 1}, {1, 0, 1}, {1, 3, 1}, {3, 255, 1}, {1, -1, 1},
  };
  for (const Case& c : cases) {
    QuizContent quiz;
    quiz.mediaKind = c.mediaKind;
    quiz.answersPerQuestion = c.answers;
    settleAnswersPerQuestion(quiz);
    EXPECT_EQ(quiz.answersPerQuestion, c.settled) << "mediaKind " << c.mediaKind << ", answers " << c.answers;
  }
}

}  // namespace
