// The resources of a quiz program, written and read with the Win32 resource
// API: quizpack's only Windows-bound part besides its entry point.
#pragma once

#include <string>

#include "quiz_compiler.h"
#include "quiz_program_contents.h"

// A step of writeQuizProgram made to fail as a full disk would make it, so
// that what a late failure leaves can be seen; none in every real use.
enum class ProgramWriteFault { none, resources, saving, checksum };

// Copies the player beside output, writes the quiz into the copy (`PATCH` 104
// and 105, the `IMG` resources and the record of the media file names; such
// resources that the player already has, a quiz used as player, are left out)
// and its checksum, then moves the copy over output. On failure the copy is
// removed, a file that was at output before is left as it was, and error says
// why. Paths are UTF-8 and full. While another program holds the output, the
// whole write is tried again a few times.
bool writeQuizProgram(const std::string& player, const std::string& output, const CompiledQuiz& quiz,
                      std::string& error, ProgramWriteFault fault = ProgramWriteFault::none);

// Reads and unpacks `PATCH` 104 and 105 of a program, the kinds of its `IMG`
// 401-655 and 10401-10655 and the recorded media file names. A quiz file (.fobba) is read the same way.
// Returns false when the file cannot be opened as either.
bool readQuizProgram(const std::string& program, QuizResources& resources, std::string& error);

// The player that build copies when none is given: fobba.exe beside quizpack.exe.
std::string defaultPlayerPath();

// UTF-8 and UTF-16 forms of paths and messages.
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
