// The rules of quizpack check: everything in a quiz program that the player
// would show wrongly, or not at all.
#pragma once

#include <string>
#include <vector>

#include "judging/answer_verdict.h"
#include "quiz_program_contents.h"
#include "quiz_scan.h"

// One message per problem, in the order of the quiz; empty when the quiz is sound.
std::vector<std::string> checkQuiz(const QuizResources& resources);

// Warnings, one per picture much larger than the player shows it (quizzes made
// elsewhere, or built with --keep-pictures): the quiz plays, but starts slowly.
std::vector<std::string> checkPictureSizes(const QuizResources& resources);

// How the scanned quiz judges answers, as the player reads its option fields.
JudgingOptions judgingOptionsOf(const QuizScan& scan);

// Warnings, one per answer that a French keyboard types only with effort (a
// ligature, a capital accented letter) and that the quiz's own rules do not
// take as typed: "question 2, answer: un \xC3\xA9l\xC3\xA8ve qui tape ...".
std::vector<std::string> checkTyping(const QuizResources& resources);
