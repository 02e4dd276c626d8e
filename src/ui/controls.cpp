/*
 * Creates child controls from code page 1252 text and gives them fonts, which the controls do not
 * own.
 */
#include "ui/controls.h"

#include "system/window_text.h"

HWND makeControl(HWND parent, const char* className, const char* text, DWORD style, const Box& box, int id) {
  WCHAR wideClass[textSize];
  WCHAR wideText[textSize];
  widenText(className, wideClass);
  widenText(text, wideText);
  // For a child window the menu parameter carries the control id, widened to pointer size before
  // the cast.
  return CreateWindowExW(0, wideClass, wideText, style, box.x, box.y, box.width, box.height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void setFont(HWND control, HGDIOBJ font, BOOL redraw) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HGDIOBJ guiFont() { return GetStockObject(DEFAULT_GUI_FONT); }
