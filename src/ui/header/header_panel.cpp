#include "ui/header/header_panel.h"

#include <shellapi.h>

#include <cstdio>

#include "vocabulary/ids.h"
#include "app/main_window.h"  // up a layer for one name: questionPanel, whose answers "Sauver" saves
#include "vocabulary/texts.h"
#include "checking/save_prompt.h"
#include "ui/controls.h"
#include "ui/header/save_status.h"
#include "quiz/quiz.h"

namespace {

// What the panel owns besides its controls is kept on the panel itself, so
// that each panel has its own and nothing is allocated for it: the background
// brush in DWLP_USER, from WM_INITDIALOG to WM_NCDESTROY, and the link's font
// in a window property. A message that comes before the controls exist, or
// after they are gone, finds no brush and does nothing.
constexpr const char* linkFontProperty = "FobbaLinkFont";

constexpr COLORREF headerColour = RGB(128, 128, 255);
constexpr COLORREF linkColour = RGB(50, 50, 255);
constexpr UINT relayoutFlags = SWP_NOOWNERZORDER | SWP_NOACTIVATE;

HBRUSH brushOf(HWND panel) { return reinterpret_cast<HBRUSH>(GetWindowLongPtrA(panel, DWLP_USER)); }

// A shared resource cursor: loaded as often as needed, never destroyed.
HCURSOR linkCursor() { return LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(linkCursorResource)); }

// Every control of the panel is a visible child.
constexpr DWORD shown = WS_CHILD | WS_VISIBLE;

// Three quarters of the link's height, as a character height, underlined.
HFONT createLinkFont(HWND link) {
  RECT client = {};
  GetClientRect(link, &client);
  LOGFONTA font = {};
  font.lfHeight = -(client.bottom * 3 / 4);
  font.lfWeight = FW_NORMAL;
  font.lfUnderline = TRUE;
  return CreateFontIndirectA(&font);
}

INT_PTR onInitDialog(HWND panel) {
  const Quiz& quiz = *currentQuiz;

  HWND link = makeControl(panel, "Static", websiteAddress, shown | SS_NOTIFY, Box{736, 5, 115, 18}, linkId);
  HFONT linkFont = createLinkFont(link);
  SetPropA(panel, linkFontProperty, linkFont);
  setFont(link, linkFont, FALSE);

  setFont(makeControl(panel, "Static", byLabelText, shown, Box{736, 25, 27, 18}, byLabelId), guiFont(), TRUE);
  // The quiz's own texts show an "&" as written, never as an underline.
  const DWORD quizText = shown | SS_NOPREFIX;
  setFont(makeControl(panel, "Static", quiz.author, quizText, Box{763, 25, 85, 18}, authorId), guiFont(), TRUE);
  setFont(makeControl(panel, "button", saveButtonText, shown, Box{666, 25, 55, 18}, saveButtonId), guiFont(), TRUE);
  setFont(makeControl(panel, "Static", quiz.headline, quizText, Box{110, 19, 490, 27}, headlineId), guiFont(), TRUE);
  setFont(makeControl(panel, "Static", quiz.title, quizText, Box{110, 3, 260, 18}, titleId), quiz.titleFont, FALSE);
  setFont(makeControl(panel, "Static", codeLabelText, shown, Box{7, 29, 36, 15}, codeLabelId), guiFont(), TRUE);

  char score[textSize];
  std::snprintf(score, sizeof score, scoreFormat, 0, quiz.questionCount);
  HWND scoreLabel = makeControl(panel, "Static", score, shown | SS_CENTER, Box{10, 1, 80, 20}, scoreLabelId);
  setFont(scoreLabel, quiz.scoreFont, FALSE);
  setFont(makeControl(panel, "edit", "", shown | ES_READONLY, Box{44, 29, 53, 16}, codeBoxId), guiFont(), TRUE);

  makeControl(panel, "Static", "", shown | WS_BORDER, Box{0, 26, 100, 1}, scoreSeparatorId);
  makeControl(panel, "Static", "", shown | WS_BORDER, Box{100, 0, 1, 50}, leftSeparatorId);
  makeControl(panel, "Static", "", shown | WS_BORDER, Box{730, 0, 1, 50}, rightSeparatorId);
  createSaveStatus(panel);

  SetWindowLongPtrA(panel, DWLP_USER, reinterpret_cast<LONG_PTR>(CreateSolidBrush(headerColour)));
  return TRUE;
}

// Every moved control is repainted: the panel's own background, painted after
// a resize, would otherwise cover a control that was only moved.
void moveControl(HWND panel, int id, int x, int y, int width, int height) {
  HWND control = GetDlgItem(panel, id);
  SetWindowPos(control, nullptr, x, y, width, height, relayoutFlags);
  InvalidateRect(control, nullptr, FALSE);
}

// The right-hand block follows the right edge; the score and code block on
// the left stays where it was made. The size comes from the client area, not
// from the message, so any caller gets the same layout.
INT_PTR onSize(HWND panel) {
  if (brushOf(panel) == nullptr) return 0;
  RECT client;
  GetClientRect(panel, &client);
  const int w = client.right;
  moveControl(panel, linkId, w - 134, 0, 115, 18);
  moveControl(panel, byLabelId, w - 134, 25, 26, 18);
  moveControl(panel, authorId, w - 107, 25, 105, 18);
  moveControl(panel, saveButtonId, w - 204, 25, 55, 18);
  moveControl(panel, headlineId, 110, 19, w - 324, 28);
  moveControl(panel, rightSeparatorId, w - 145, 0, 1, 50);
  placeSaveStatus(panel);
  return 0;
}

void openWebsite() {
  ShellExecuteA(nullptr, "open", websiteAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

// Only a plain click on the link opens the site: STN_DBLCLK carries another
// notification code in the high word and is left alone, so a double-click
// opens it once. "Sauver" writes the answers as F2 does.
INT_PTR onCommand(HWND panel, WPARAM wParam) {
  if (wParam == static_cast<WPARAM>(linkId)) {
    openWebsite();
  } else if (wParam == MAKEWPARAM(saveButtonId, BN_CLICKED) && questionPanel != nullptr) {
    saveAnswersOrAsk(GetParent(panel), questionPanel, SaveRequest::onDemand);
  }
  return 0;
}

INT_PTR onCtlColorDialog(HWND panel) {
  HBRUSH brush = brushOf(panel);
  return brush != nullptr ? reinterpret_cast<INT_PTR>(brush) : FALSE;
}

// Labels and the read-only code box are drawn on the panel's colour; the
// separators keep the default colours so that their borders stay visible.
INT_PTR onCtlColorStatic(HWND panel, HDC context, HWND control) {
  HBRUSH brush = brushOf(panel);
  int id = GetDlgCtrlID(control);
  if (brush != nullptr && id == saveStatusId) return saveStatusColours(context);
  if (brush == nullptr || id < linkId || id > scoreLabelId) return FALSE;
  SetBkMode(context, TRANSPARENT);
  if (id == linkId) SetTextColor(context, linkColour);
  return reinterpret_cast<INT_PTR>(brush);
}

// The link's own DefWindowProc asks its parent first, so answering here gives
// the link the hand while every other control keeps its class cursor.
INT_PTR onSetCursor(HWND panel, HWND target) {
  HCURSOR cursor = linkCursor();
  if (brushOf(panel) == nullptr || cursor == nullptr || target != GetDlgItem(panel, linkId)) return FALSE;
  SetCursor(cursor);
  SetWindowLongPtrA(panel, DWLP_MSGRESULT, TRUE);
  return TRUE;
}

void deleteHeaderBrush(HWND panel) {
  HBRUSH brush = brushOf(panel);
  if (brush == nullptr) return;
  SetWindowLongPtrA(panel, DWLP_USER, 0);
  DeleteObject(brush);
}

INT_PTR onDestroy(HWND panel) {
  deleteHeaderBrush(panel);
  return 0;
}

// By WM_NCDESTROY the controls are gone, so nothing uses the link font any more.
INT_PTR onNcDestroy(HWND panel) {
  deleteHeaderBrush(panel);
  HFONT linkFont = static_cast<HFONT>(RemovePropA(panel, linkFontProperty));
  if (linkFont != nullptr) DeleteObject(linkFont);
  return 0;
}

}  // namespace

INT_PTR CALLBACK headerPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return onInitDialog(panel);
    case WM_SIZE: return onSize(panel);
    case WM_COMMAND: return onCommand(panel, wParam);
    case WM_CTLCOLORDLG: return onCtlColorDialog(panel);
    case WM_CTLCOLORSTATIC:
      return onCtlColorStatic(panel, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR: return onSetCursor(panel, reinterpret_cast<HWND>(wParam));
    case saveProblemMessage: return onSaveProblem(panel, static_cast<SaveProblem>(wParam));
    case WM_DESTROY: return onDestroy(panel);
    case WM_NCDESTROY: return onNcDestroy(panel);
    default: return FALSE;
  }
}
