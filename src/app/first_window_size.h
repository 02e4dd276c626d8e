// Where the main window first opens: as large as the question panel's content
// needs, within the screen's work area, centred over the desktop.
#pragma once

#include "ui/box.h"

struct FirstWindowSizing {
  int contentWidth = 0, contentHeight = 0;  // the question panel's content
  // What the window adds around the content: its frame and caption, the
  // panels' margins and the header, the panel's border and scroll bars.
  int extraWidth = 0, extraHeight = 0;
  int smallestWidth = 544, smallestHeight = 375;
  Box desktop;   // the desktop window's rectangle, which the window is centred over
  Box workArea;  // the screen less its task bar, which the window stays within
};

// The window's first rectangle. It is never smaller than the smallest size;
// within that, it is never larger than the work area, and it lies in it.
Box firstWindowBox(const FirstWindowSizing& sizing);
