// quizpack's walk of the quiz text, against the player's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/media_type.h"
#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_printer.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "../../tools/quizpack/quiz_scan.h"
#include "quiz/quiz_text.h"
#include "quizpack_test_support.h"

namespace {

// Whatever bytes a quiz holds, scanning, printing and checking it ends, and the
// scan agrees with what the player itself reads.
TEST(QuizpackScan, AgreesWithThePlayerOnEveryPrefix) {
  // The first body part is built with an explicit length of 43, because the zero byte after "au"
  // would otherwise end the literal; the capitals option needs its 18 for the same reason. Three
  // questions of two answers, with hint mode 3 adding a passed-over field after each hint, let the
  // cuts fall inside answers, questions, hints, colour and options alike.
  const std::string whole = quizText(3, 3, 2, std::string("ti|au\0|he|c1|c2|a1|b1|q1|a2|b2|q2|a3|b3|q3|", 43) +
                                                  byte(3) + "h1|x|h2|x|h3|x|" + colour + "tail|" +
                                                  std::string("capitals=acc\0ents|", 18) + "accents=optional|" +
                                                  "apostrophes=alike|alternatives=\x1F|");
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(whole.data());
    QuizScan scan;
    QuizContent quiz;
    bool scanned = scanQuizText(bytes, cut, scan);
    EXPECT_EQ(scanned, parseQuizText(quiz, bytes, cut));
    // Fatal on a mismatch, since the loop below steps through both lists together and a longer
    // scan would dereference a null item.
    ASSERT_EQ(scan.questions.size(), static_cast<size_t>(quiz.questionCount));
    const QuizItem* item = quiz.firstItem;
    for (const ScannedQuestion& question : scan.questions) {
      EXPECT_EQ(playerText(question.answer1), item->answer1);
      EXPECT_EQ(playerText(question.answer2), item->answer2);
      EXPECT_EQ(playerText(question.question), item->question);
      EXPECT_EQ(playerText(question.hint), item->hint);
      item = item->next;
    }
    // Compared after a full read; when the text stops short, the return values and the questions
    // are what has to agree.
    if (scanned) {
      EXPECT_EQ(playerText(scan.headerTexts[1]), quiz.author);
      EXPECT_EQ(scan.blue, quiz.backgroundBlue);
      EXPECT_EQ(scan.accentedCapitals, quiz.accentedCapitals);
      EXPECT_EQ(scan.optionalAccents, quiz.optionalAccents);
      EXPECT_EQ(scan.alikeApostrophes, quiz.alikeApostrophes);
      EXPECT_EQ(scan.spellingSeparator, quiz.spellingSeparator);
    }
    // Nothing is asserted on the printed text or on what the check finds: both calls just have to
    // return for each cut.
    std::string printed;
    printQuizSource(rawResources(whole.substr(0, cut), "c\r\n"), printed);
    checkQuiz(rawResources(whole.substr(0, cut), ""));
  }
}

}  // namespace
