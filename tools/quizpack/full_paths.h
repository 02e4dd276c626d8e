// quizpack works on full paths only. A bare or relative program name given to
// the library loader is searched for (beside quizpack.exe first, then in the
// system folders) while a file copy takes it from the current folder: resolved
// once, the resources and the copy come from the same file.
#pragma once

#include "command_line.h"

// Replaces every path of the command (input, output, player) that is given by
// its full path.
void resolveFullPaths(Command& command);
