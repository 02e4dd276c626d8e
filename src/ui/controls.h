// Making the child controls of the player's windows, so that each call reads
// as what it makes and where.
#pragma once

#include <windows.h>

#include "ui/box.h"

// A child control of parent with the full window style, at box, with the
// control id, in the program's instance. The text is code page 1252 bytes.
HWND makeControl(HWND parent, const char* className, const char* text, DWORD style, const Box& box, int id);

void setFont(HWND control, HGDIOBJ font, BOOL redraw);

// The stock DEFAULT_GUI_FONT.
HGDIOBJ guiFont();
