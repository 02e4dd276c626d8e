// QuestionPanel: the scrolling panel that carries every question.
#pragma once

#include <windows.h>

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
