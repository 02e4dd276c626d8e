// Which pupil an answers file belongs to, from its name. On a shared folder
// the player keeps each pupil's answers in "QUIZ - NAME.txt" beside QUIZ.exe
// (the Windows user's name), "QUIZ - NAME (PC).txt" when that file was in use
// on another computer, and adds " (2)", " (3)"... to a file it could not read.
// A quiz on a pupil's own folder keeps "QUIZ.txt", which names nobody.
#pragma once

#include <string>

// The pupil of the answers file fileName (UTF-8, with or without its folder)
// of the quiz program quizProgram (likewise): the part after "QUIZ - " without
// ".txt" and a copy number; empty for "QUIZ.txt" and its copies; for any other
// name, the name without ".txt". Letter case of a-z does not count.
std::string pupilNameOf(const std::string& fileName, const std::string& quizProgram);

// Whether name matches pattern, where '*' stands for any run of characters and
// '?' for one byte, a-z matched without regard to case (Windows' rule).
bool matchesFilePattern(const std::string& name, const std::string& pattern);

// Whether an answers-file argument is a pattern to expand.
bool isFilePattern(const std::string& argument);
