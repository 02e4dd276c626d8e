// MainWindow: the top-level window that holds the two panels and the version
// label, and the small window helpers that other windows use too.
#pragma once

#include <windows.h>

#include "ui/header/header_panel.h"
#include "ui/questions/question_panel.h"

// The panels, declared by each panel (header_panel.h, question_panel.h), and
// the label brush, set once during start-up.
extern HBRUSH labelBrush;

// What the main window's client area keeps beside the question panel: 5
// pixels on the left and 6 on the right; the header's 50 above and the
// version label's 18 below.
constexpr int panelHorizontalMargins = 11;
constexpr int panelVerticalMargins = 68;

bool registerMainWindowClass(HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance, const char* caption);
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A visible "Static" child in DEFAULT_GUI_FONT.
HWND createLabel(HWND parent, const char* text, int x, int y, int width, int height, int id);

// Moves window, keeping its size and Z order, to the centre of reference.
void centreWindow(HWND window, HWND reference);
