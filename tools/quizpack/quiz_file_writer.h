// quizpack build -o QUIZ.fobba: the quiz's resources written as a quiz file
// (quiz/quiz_file_format.h) instead of into a copy of the player. The bytes
// are those a quiz program carries: the two packed texts, every picture,
// sound and answer picture, and the record of the media file names.
#pragma once

#include <string>
#include <vector>

#include "quiz/quiz_file_format.h"
#include "quiz_compiler.h"
#include "quiz_program_contents.h"

// Whether an output path names a quiz file: it ends in ".fobba", in any case.
bool namesQuizFile(const std::string& path);

// The resources of the compiled quiz, in the order a quiz file holds them.
std::vector<QuizFileResource> quizFileResources(const CompiledQuiz& quiz);

// Whether a build's input is a quiz made already, a quiz program (.exe) or a
// quiz file (.fobba), rather than a source: build --html and --scorm take one.
bool namesMadeQuiz(const std::string& path);

// The resources of a made quiz as build compiles them from its source: the
// packed texts and media as the quiz carries them, byte for byte.
CompiledQuiz compiledQuizOf(const QuizResources& resources);

// Writes the quiz file at output (UTF-8), replacing it only once it is whole.
// false with error ("OUT.fobba: cannot be written") otherwise.
bool writeQuizFileTo(const std::string& output, const CompiledQuiz& quiz, std::string& error);
