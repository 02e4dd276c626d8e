// The player's start-up and shutdown order around the message loop.
#pragma once

#include <windows.h>

// Builds the Quiz, the main window and both panels and shows them. Returns the
// main window, or null after telling the person that it could not be made.
HWND startPlayer(HINSTANCE instance);

// Runs the message loop until WM_QUIT and returns its wParam.
int runMessageLoop();

// Releases the panels, the media runtime, the label brush and the Quiz.
void shutDownPlayer(HWND mainWindow);
