// The window's layout follows its size: the list of questions takes the extra
// height, the text fields and lists the extra width, and the preview and the
// build buttons keep to the right edge.
#pragma once

#include <windows.h>

// Notes where the template put every control, at the window's first size.
void recordLayout(HWND window);
void applyLayout(HWND window, int width, int height);
// The smallest window: the template's own size.
void limitWindowSize(MINMAXINFO* limits);
