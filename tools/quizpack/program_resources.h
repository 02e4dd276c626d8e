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

// Why a file could not be written at path (UTF-8, full) after the Win32
// error failure (0 when it is not known), as a suffix for the message ("; the
// disk is full"), found out rather than guessed: a folder that takes no new
// file, a file marked read-only, a file that another program has open, a full
// disk, a path longer than Windows takes. Empty when none of these is found.
std::string writeFailureCause(const std::string& path, unsigned long failure);
// The words those suffixes start with, for the translation of messages.
constexpr const char* folderRefusesSuffix = "; you may not write in the folder ";
constexpr const char* readOnlySuffix = "; the file is marked read-only: untick read-only in its properties";
constexpr const char* heldByProgramSuffix =
    "; another program has it open (the quiz itself, if it still runs, or an antivirus): close it or try again in a "
    "moment";
constexpr const char* diskFullSuffix = "; the disk is full: make room on it or write elsewhere";
constexpr const char* pathTooLongSuffix = "; the path is longer than Windows takes (259 characters): choose a shorter "
                                          "name or folder";

// Reads and unpacks `PATCH` 104 and 105 of a program, the kinds of its `IMG`
// 401-655 and 10401-10655 and the recorded media file names. A quiz file (.fobba) is read the same way.
// Returns false when the file cannot be opened as either.
bool readQuizProgram(const std::string& program, QuizResources& resources, std::string& error);

// The player that build copies when none is given: fobba.exe beside quizpack.exe.
std::string defaultPlayerPath();

// UTF-8 and UTF-16 forms of paths and messages.
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
