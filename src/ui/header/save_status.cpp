/*
 * Keeps a warning line on the headline's box and swaps the two by visibility. createSaveStatus
 * needs the headline to exist already, or the line stays at zero size; from then on onSaveProblem
 * sets the text, places the line and shows whichever of the two applies.
 */
#include "ui/header/save_status.h"

#include <string>

#include "vocabulary/ids.h"
#include "vocabulary/texts.h"
#include "codec/cp1252.h"
#include "system/window_text.h"
#include "ui/controls.h"

namespace {

constexpr COLORREF warningColour = RGB(192, 0, 0);

const char* textFor(SaveProblem problem) { return notSavedLineFor(problem); }

}  // namespace

void createSaveStatus(HWND panel) {
  HWND line = makeControl(panel, "Static", "", WS_CHILD | SS_LEFT | SS_NOPREFIX, Box{0, 0, 0, 0}, saveStatusId);
  setFont(line, guiFont(), FALSE);
  placeSaveStatus(panel);
}

void placeSaveStatus(HWND panel) {
  HWND headline = GetDlgItem(panel, headlineId);
  HWND line = GetDlgItem(panel, saveStatusId);
  if (headline == nullptr || line == nullptr) return;
  RECT box;
  GetWindowRect(headline, &box);
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&box), 2);
  SetWindowPos(line, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(line, nullptr, TRUE);
}

INT_PTR onSaveProblem(HWND panel, SaveProblem problem) {
  HWND line = GetDlgItem(panel, saveStatusId);
  if (line == nullptr) return TRUE;
  const bool failing = problem != SaveProblem::none;
  if (failing) {
    // The temporary made by widened lives until the end of this statement, which is enough because
    // the window keeps its own copy.
    SetWindowTextW(line, wideChars(widened(textFor(problem))));
    placeSaveStatus(panel);
  }
  ShowWindow(GetDlgItem(panel, headlineId), failing ? SW_HIDE : SW_SHOW);
  ShowWindow(line, failing ? SW_SHOW : SW_HIDE);
  return TRUE;
}

INT_PTR saveStatusColours(HDC context) {
  SetTextColor(context, warningColour);
  // The same white as the returned brush, so the cells behind the letters blend in. The brush is a
  // stock object and needs no deleting.
  SetBkColor(context, RGB(255, 255, 255));
  return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}
