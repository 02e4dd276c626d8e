// HeaderPanel: the strip across the top of the main window (title, headline,
// author, score, code, "Sauver" and the web-site link).
#pragma once

#include <windows.h>

// The web-site address of the authoring tool, fixed when the player is built:
// the link shows it and a click opens it.
constexpr const char* websiteAddress = FOBBA_WEBSITE;

// The header panel of this run, set once during start-up.
extern HWND headerPanel;

INT_PTR CALLBACK headerPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
