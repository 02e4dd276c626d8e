// QuestionPanel: the scrolling panel that carries every question. Its controls
// are all made when the dialog initialises.
#pragma once

#include <windows.h>

#include <cstdint>

// Extents of the panel's content in pixels, set once the panel is built.
extern int32_t contentWidth;
extern int32_t contentHeight;

// The question panel of this run, set once during start-up.
extern HWND questionPanel;

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
