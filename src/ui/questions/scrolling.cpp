#include "ui/questions/scrolling.h"

#include "app/ids.h"

void postWheelScroll(HWND panel, WPARAM wParam) {
  unsigned short distance = HIWORD(wParam);
  if (distance == WHEEL_DELTA) PostMessageA(panel, WM_VSCROLL, scrollWheelUp, 0);
  else if (distance == static_cast<unsigned short>(-WHEEL_DELTA)) PostMessageA(panel, WM_VSCROLL, scrollWheelDown, 0);
}
