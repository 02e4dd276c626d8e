// Access to the quiz's resources (packed texts, pictures, sounds, videos).
#pragma once

#include <windows.h>

#include <cstdint>

// The module whose resources hold the quiz: null for the program's own
// executable. Tests point it at a loaded fixture quiz.
extern HMODULE resourceModule;

// Finds a resource of the given type and integer id and gives its bytes, which
// stay valid as long as the module is loaded. Type names are compared without
// regard to case. A resource that is there but cannot be loaded, or whose
// bytes would run past the module (a damaged quiz), is told apart from one
// that is missing (or holds nothing).
enum class ResourceLookup { found, missing, unloadable };
ResourceLookup lookUpQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size);

// The same, true only when it was found.
bool findQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size);
