// Colours of the question panel's labels, question texts and feedback boxes.
#pragma once

#include <windows.h>

// WM_CTLCOLORSTATIC of the question panel: the brush, or FALSE for the
// system colours.
INT_PTR onPanelCtlColorStatic(HDC context, HWND control);
