// The window's layout follows its size. At its foot, always in view, stands
// the work area: what the editor is doing, the problems list and a row of
// actions (Essayer and the buttons that create the quiz). Above it the form scrolls: the list of
// questions takes the extra height, the text fields and lists the extra
// width, and the preview keeps to the right edge. A window smaller than the
// form (a laptop at 125 %, a small screen) keeps every control at its size and
// scrolls the form, never the work area, so that nothing is cut or out of reach.
//
// Every control that the dialog template places below the problems label
// belongs to the work area; its buttons are the actions, in template order,
// laid out in rows that wrap. Adding an action is adding its button there.
#pragma once

#include <windows.h>

#include <vector>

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
// The height of the form's view: the client area above the work area.
int formViewHeight(HWND window);
// The action buttons' ids, in the order they are laid out.
std::vector<int> actionButtons();
