// The window's layout follows its size: the list of questions takes the extra
// height, the text fields and lists the extra width, and the preview and the
// build buttons keep to the right edge. A window smaller than the template
// (a laptop at 125 %, a small screen) keeps every control at its size and
// scrolls the form instead, so that nothing is cut or out of reach.
#pragma once

#include <windows.h>

// Notes where the template put every control, at the window's first size.
void recordLayout(HWND window);
void applyLayout(HWND window, int width, int height);
// The smallest window: small enough for any screen; the form scrolls below
// the template's own size.
void limitWindowSize(MINMAXINFO* limits);
// A window larger than the screen's work area (the taskbar left out) is made
// as large as the work area, and moved inside it.
void fitIntoWorkArea(HWND window);
// WM_VSCROLL and WM_HSCROLL (bar SB_VERT or SB_HORZ), and the mouse wheel.
void scrollForm(HWND window, int bar, int code);
void scrollFormByWheel(HWND window, int delta);
// Scrolls the form so that the control shows whole, when it can.
void bringIntoView(HWND window, HWND child);
