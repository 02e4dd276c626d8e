// MainWindow: the top-level window that holds the two panels and the version
// label, and the small window helpers that other windows use too.
#pragma once

#include <windows.h>

// The panels and the label brush, set once during start-up.
extern HWND headerPanel;
extern HWND questionPanel;
extern HBRUSH labelBrush;

bool registerMainWindowClass(HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance, const char* caption);
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A visible "Static" child in DEFAULT_GUI_FONT.
HWND createLabel(HWND parent, const char* text, int x, int y, int width, int height, int id);

// Moves window, keeping its size and Z order, to the centre of reference.
void centreWindow(HWND window, HWND reference);
