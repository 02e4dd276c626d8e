#include "ui/questions/scrolling.h"

#include "vocabulary/ids.h"
#include "ui/questions/question_panel.h"

int32_t curs = 0;

namespace {

constexpr int scrollUnit = 1;
constexpr int lineStep = 310;
constexpr int wheelStep = 50;

// Wheel distance not yet turned into a request, in 1/120 of a notch.
int wheelRemainder = 0;

void setBar(HWND panel, int bar, int content, int visible) {
  int page = visible;
  if (content <= visible) {
    SetScrollPos(panel, bar, 0, FALSE);
    page = content;
  }
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = content - 2;
  info.nPage = static_cast<UINT>(page - 1);
  SetScrollInfo(panel, bar, &info, TRUE);
}

SCROLLINFO barInfo(HWND panel, int bar) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(panel, bar, &info);
  return info;
}

// Moves the bar to target, within its range, and the content with it.
void scrollTo(HWND panel, int bar, const SCROLLINFO& info, int target) {
  if (target > info.nMax) target = info.nMax;
  if (target < info.nMin) target = info.nMin;
  // Nothing to do where the bar already is (each scroll bar redraw and
  // scroll of the panel visits its every control).
  if (target == info.nPos) return;
  SetScrollPos(panel, bar, target, TRUE);
  int moved = (info.nPos - GetScrollPos(panel, bar)) * scrollUnit;
  if (moved == 0) return;
  if (bar == SB_VERT) ScrollWindow(panel, 0, moved, nullptr, nullptr);
  else ScrollWindow(panel, moved, 0, nullptr, nullptr);
}

}  // namespace

void updateScrollRanges(HWND panel) {
  RECT client;
  GetClientRect(panel, &client);
  setBar(panel, SB_HORZ, contentWidth, client.right / scrollUnit);
  setBar(panel, SB_VERT, contentHeight, client.bottom / scrollUnit);
}

void postWheelScroll(HWND panel, WPARAM wParam) {
  wheelRemainder += static_cast<short>(HIWORD(wParam));
  while (wheelRemainder >= WHEEL_DELTA) {
    PostMessageA(panel, WM_VSCROLL, scrollWheelUp, 0);
    wheelRemainder -= WHEEL_DELTA;
  }
  while (wheelRemainder <= -WHEEL_DELTA) {
    PostMessageA(panel, WM_VSCROLL, scrollWheelDown, 0);
    wheelRemainder += WHEEL_DELTA;
  }
}

void scrollHorizontallyTo(HWND panel, int position) { scrollTo(panel, SB_HORZ, barInfo(panel, SB_HORZ), position); }

INT_PTR onPanelSize(HWND panel) {
  int oldVertical = GetScrollPos(panel, SB_VERT);
  int oldHorizontal = GetScrollPos(panel, SB_HORZ);
  updateScrollRanges(panel);
  int newVertical = GetScrollPos(panel, SB_VERT);
  int newHorizontal = GetScrollPos(panel, SB_HORZ);
  const int across = (oldHorizontal - newHorizontal) * scrollUnit;
  const int down = (oldVertical - newVertical) * scrollUnit;
  if (across == 0 && down == 0) return FALSE;
  ScrollWindow(panel, across, down, nullptr, nullptr);
  // ScrollWindow moves the controls over bits of the panel that a resize has
  // just uncovered and not yet painted, and carries the part waiting to be
  // painted along with them, out of view: a control moved there would show
  // nothing until it is painted for another reason. Everything is painted
  // again instead.
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return FALSE;
}

INT_PTR onVerticalScroll(HWND panel, int request) {
  SCROLLINFO info = barInfo(panel, SB_VERT);
  int target = info.nPos;
  switch (request) {
    case SB_LINEUP: target = info.nPos - lineStep; break;
    case SB_LINEDOWN: target = info.nPos + lineStep; break;
    case SB_PAGEUP: target = info.nPos - static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: target = info.nPos + static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: target = info.nTrackPos; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = info.nMax; break;
    case scrollWheelDown: target = info.nPos + wheelStep; break;
    case scrollWheelUp: target = info.nPos - wheelStep; break;
    case scrollToField: target = curs; break;
    default: break;
  }
  scrollTo(panel, SB_VERT, info, target);
  return FALSE;
}

INT_PTR onHorizontalScroll(HWND panel, int request) {
  SCROLLINFO info = barInfo(panel, SB_HORZ);
  int target = info.nPos;
  switch (request) {
    case SB_LINELEFT: target = info.nPos - 1; break;
    case SB_LINERIGHT: target = info.nPos + 1; break;
    case SB_PAGELEFT: target = info.nPos - static_cast<int>(info.nPage); break;
    case SB_PAGERIGHT: target = info.nPos + static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: target = info.nTrackPos; break;
    default: break;
  }
  scrollTo(panel, SB_HORZ, info, target);
  return FALSE;
}
