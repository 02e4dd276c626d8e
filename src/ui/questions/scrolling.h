// Scrolling of the question panel.
#pragma once

#include <windows.h>

// Turns the wheel distance in the high word of wParam into posted wheel
// requests for panel.
void postWheelScroll(HWND panel, WPARAM wParam);
