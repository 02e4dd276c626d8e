// The header's line that says, in red, that the answers are not being saved
// and why, from the first failed save until one succeeds. It takes the
// headline's place while it shows, wherever the headline is laid out.
#pragma once

#include <windows.h>

#include "answers/results_file.h"

// Made hidden, after the headline.
void createSaveStatus(HWND panel);
// On the headline's box; called after the headline has been placed.
void placeSaveStatus(HWND panel);
INT_PTR onSaveProblem(HWND panel, SaveProblem problem);
// WM_CTLCOLORSTATIC for the line: red on white.
INT_PTR saveStatusColours(HDC context);
