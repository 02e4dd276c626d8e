#include "ui/questions/question_panel.h"

INT_PTR CALLBACK questionPanelProc(HWND, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    default: return FALSE;
  }
}
