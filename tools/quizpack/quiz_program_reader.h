// Reads a quiz program's resources from its bytes, as a file holds them: the
// PE headers, the resource directory and every resource's data are checked to
// lie inside the bytes before anything is read from them, and sizes are
// bounded before anything is allocated. Names of the resource tree are
// compared where they lie, and the count of sections and entries is capped,
// so a crafted file costs neither memory nor time. A program cut short (an interrupted
// copy) or a resource that claims more bytes than the file holds is a damaged
// program, named with the resource, never a crash. A quiz file (.fobba) is
// read here too, through its own checked table (quiz/quiz_file_format.h), so
// that every command that takes a quiz program takes a quiz file. Portable,
// so that it is tested natively on damaged files; program_resources.cpp maps
// the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "quiz_program_contents.h"

// The most a packed quiz or codes text, or the record of the media names,
// holds: far more than quizpack writes, far less than memory.
constexpr size_t largestPackedText = 1u << 20;
constexpr size_t largestMediaNames = 1u << 20;

// false with error when the bytes are neither a program nor a quiz file
// ("not a program"), or a damaged one: "damaged or truncated program: IMG 401
// (268435456 bytes) lies past the end of the file", "damaged or truncated
// quiz file: ...", or "a quiz file made by a newer version of Fobba ...".
// error does not name the file; the caller does.
bool readQuizProgramBytes(const uint8_t* bytes, size_t size, QuizResources& resources, std::string& error);
