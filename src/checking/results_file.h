// Writing the typed answers to the results file in the current directory.
#pragma once

#include <windows.h>

// The results file name for this program (no directory), in a 260-byte buffer.
void resultsFileName(char* out);

// Writes one line per answer field of panel. The file is written beside the old
// one and then put in its place, so a failed write never loses saved answers.
void saveResults(HWND panel);
