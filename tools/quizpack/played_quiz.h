// The quiz exactly as the player loads it from a quiz program's two texts, for
// the tools that must see what the player sees: grade judges against it, and
// dump --media compares a quiz with the one its source builds again.
#pragma once

#include <string>
#include <vector>

#include "quiz/quiz_content.h"
#include "quiz_program_contents.h"

struct PlayedQuiz {
  bool quizTextRead = false;   // unpacked and read whole; else the player says it cannot read the quiz
  bool codesTextRead = false;  // likewise for the codes
};

// Fills quiz as the player's loader does: nothing but questionCount 0 when the
// quiz text does not unpack; what was complete when it ends early; the codes
// when they unpack, as far as they go.
PlayedQuiz loadPlayedQuiz(const QuizResources& resources, QuizContent& quiz);

// What differs between two loaded quizzes, one line per text or setting that a
// person would see or that judging reads ("question 2, answer", "code 3",
// "the layout"); empty when they play the same.
std::vector<std::string> playedDifferences(const QuizContent& a, const QuizContent& b);
