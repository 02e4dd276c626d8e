#include "ui/controls.h"

HWND makeControl(HWND parent, const char* className, const char* text, DWORD style, const Box& box, int id) {
  return CreateWindowExA(0, className, text, style, box.x, box.y, box.width, box.height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

void setFont(HWND control, HGDIOBJ font, BOOL redraw) {
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HGDIOBJ guiFont() { return GetStockObject(DEFAULT_GUI_FONT); }
