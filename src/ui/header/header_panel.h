// HeaderPanel: the strip across the top of the main window (title, headline,
// author, score, code, "Sauver" and the web-site link).
#pragma once

#include <windows.h>

INT_PTR CALLBACK headerPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
