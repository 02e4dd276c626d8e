// The rules of quizpack check: everything in a quiz program that the player
// would show wrongly, or not at all.
#pragma once

#include <string>
#include <vector>

#include "quiz_program_contents.h"

// One message per problem, in the order of the quiz; empty when the quiz is sound.
std::vector<std::string> checkQuiz(const QuizResources& resources);

// Warnings, one per picture much larger than the player shows it (quizzes made
// elsewhere, or built with --keep-pictures): the quiz plays, but starts slowly.
std::vector<std::string> checkPictureSizes(const QuizResources& resources);
