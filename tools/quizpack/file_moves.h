// Moving a finished file over the one it replaces, in the same folder: the
// last step of every write of quizpack and the quiz editor, so that a target
// is either as it was or holds all of its new bytes. One implementation per
// platform (file_moves_win32.cpp, file_moves_posix.cpp).
#pragma once

#include <string>

// Moves the file at from (UTF-8) to to, replacing a file there in one step.
// While another program holds to for a moment (an antivirus, a sync client),
// it is tried again briefly. Returns false, with both left as they were, when
// it cannot be done.
bool moveFileOver(const std::string& from, const std::string& to);
