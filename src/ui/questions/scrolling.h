// Scrolling of the question panel: its scroll bars, the wheel and the private
// requests. Positions are pixels; the controls themselves are moved.
#pragma once

#include <windows.h>

#include <cstdint>

// The position that request 502 scrolls to, set by an answer field first.
extern int32_t curs;

// Sets both scroll bars from the panel's client size and the content extents.
void updateScrollRanges(HWND panel);

// Turns the wheel distance in the high word of wParam into posted requests
// 500 and 501, one per notch of 120; smaller steps add up until they make one.
void postWheelScroll(HWND panel, WPARAM wParam);

// Scrolls the content across to position (clamped to the range), as the
// horizontal bar would.
void scrollHorizontallyTo(HWND panel, int position);

INT_PTR onPanelSize(HWND panel);
INT_PTR onVerticalScroll(HWND panel, int request);
INT_PTR onHorizontalScroll(HWND panel, int request);
