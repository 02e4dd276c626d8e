// Where the quiz's resources are (packed texts, pictures, sounds, videos): the
// program's own executable, as a quiz program always was, or the file the
// player was given (fobba.exe PATH): a quiz file (.fobba, read whole into
// memory through its checked table) or a quiz program, mapped as data and
// never run. Everything that reads a quiz's resources, and everything named
// after the quiz (its answers file, its folder), asks here.
#pragma once

#include <windows.h>

#include <cstdint>

// The module whose resources hold the quiz: null for the program's own
// executable. Tests point it at a loaded fixture quiz; openQuizFile at a quiz
// program given to the player.
extern HMODULE resourceModule;

// What opening a given quiz came to.
enum class QuizOpening {
  opened,
  cannotOpen,    // missing, no right to read it, a folder, too large to read
  notQuiz,       // neither a quiz file nor a program that holds a quiz
  damaged,       // a quiz file whose table or bytes are not as written
  newerVersion,  // a quiz file of a format this player does not know yet
};

// Makes the quiz at path (a full path) the one whose resources are read. On
// anything but opened nothing changes: the program's own resources stay.
QuizOpening openQuizFile(const WCHAR* path);

// Whether a quiz was given and opened; its full path, else the program's own.
bool quizFileGiven();
const WCHAR* quizFilePath();

// Lets go of the quiz given (at shutdown, after every window that shows it).
void closeQuizFile();

// Finds a resource of the given type and integer id and gives its bytes, which
// stay valid as long as the module is loaded. Type names are compared without
// regard to case. A resource that is there but cannot be loaded, or whose
// bytes would run past the module (a damaged quiz), is told apart from one
// that is missing (or holds nothing).
enum class ResourceLookup { found, missing, unloadable };
ResourceLookup lookUpQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size);

// The same, true only when it was found.
bool findQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size);
