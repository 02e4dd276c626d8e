#include "ui/header/header_panel.h"

INT_PTR CALLBACK headerPanelProc(HWND, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    default: return FALSE;
  }
}
