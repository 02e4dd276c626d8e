// quizpack grade's judging agrees with the player's: for answers files of every
// shape (line ends, lengths, missing and extra lines, zero bytes), the player
// started on the file shows in its feedback boxes, score and code exactly what
// gradeAnswers gives for the same quiz and bytes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vocabulary/ids.h"
#include "grading.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "app/main_window.h"

namespace {

// Plays each entry of answersFiles() against two fixtures and compares two readings of the same
// bytes. The bytes go into the results file before a PlayerSession starts, because the player
// takes its answers from there at start-up, and to gradeAnswers straight from memory. The texts of
// the player's controls are then set against the fields, score and code of the returned
// GradedAnswers.
struct AnswersFile {
  const char* name;
  std::string bytes;
};

// The zero byte entry gives its length, 14 (6 + 2 + 4 + 2), because a string made from the literal
// alone would end after PA.
std::vector<AnswersFile> answersFiles() {
  const std::string longLine(300, 'A');
  return {
      {"CR LF lines", "PARIS\r\nathenes\r\nROMA\r\n  varsovie  \r\nOSL\r\n"},
      {"LF only", "PARIS\nATHENES\nROME\n"},
      {"CR only", "PARIS\rATHENES\rROME\r"},
      {"fewer lines", "PARIS\r\n"},
      {"more lines", "PARIS\r\nATH\xC8NES\r\nROME\r\nVARSOVIE\r\nOSLO\r\nEXTRA\r\nMORE\r\n"},
      {"a long line", longLine + "\r\nROME\r\n"},
      {"a zero byte", std::string("PA\0RIS\r\nROME\r\n", 14)},
      {"CR CR LF", "PARIS\r\r\nROME\r\n"},
      {"empty", ""},
      {"accents and anagrams", "SIRAP\r\nATH\xC8NES\r\nMORE\r\nVARSOVI\r\nOSLOO\r\n"},
      {"two-answer lines", "CARR\xC9\r\nROUGE\r\nDISQUE\r\nbleu\r\nTRIANGL\r\nVER\r\n\r\nJAUNE\r\n"},
  };
}

std::string scoreText(const GradedAnswers& graded) {
  char text[64];
  std::snprintf(text, sizeof text, " %d / %d", graded.score, graded.questionCount);
  return text;
}

TEST(Grading, AgreesWithThePlayerOnEveryAnswersFile) {
  for (const char* fixture : {"text.exe", "pictures-two-answers.exe"}) {
    for (const AnswersFile& file : answersFiles()) {
      SCOPED_TRACE(std::string(fixture) + ": " + file.name);
      writeFileBytes(resultsName(), file.bytes);
      {
        PlayerSession session(fixturePath(fixture));
        ASSERT_NE(questionPanel, nullptr);
        GradedAnswers graded = gradeAnswers(*currentQuiz, reinterpret_cast<const uint8_t*>(file.bytes.data()),
                                            file.bytes.size());
        ASSERT_EQ(graded.fields.size(), static_cast<size_t>(answerFieldCount(*currentQuiz)));
        // Control ids count from 1 and the vector from 0: the field answerFieldBase + 1 is
        // compared with fields[0].
        for (size_t k = 1; k <= graded.fields.size(); ++k) {
          SCOPED_TRACE(k);
          EXPECT_EQ(textOf(questionPanel, answerFieldBase + static_cast<int>(k)), graded.fields[k - 1].typed);
          EXPECT_EQ(textOf(questionPanel, feedbackBoxBase + static_cast<int>(k)), graded.fields[k - 1].verdict);
        }
        EXPECT_EQ(textOf(currentQuiz->headerPanelWindow, scoreLabelId), scoreText(graded));
        EXPECT_EQ(textOf(currentQuiz->headerPanelWindow, codeBoxId), graded.code);
      }
      // Deleted only once the block above has ended the session, so that no later player starts on
      // these answers.
      DeleteFileA(resultsName().c_str());
    }
  }
}

}  // namespace
