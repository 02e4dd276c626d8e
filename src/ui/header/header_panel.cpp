#include "ui/header/header_panel.h"

#include <shellapi.h>

#include <cstdio>
#include <initializer_list>

#include "answers/save_prompt.h"
#include "quiz/quiz.h"
#include "system/window_text.h"
#include "ui/controls.h"
#include "ui/header/save_status.h"
#include "ui/questions/answer_field.h"
#include "ui/questions/question_panel.h"  // questionPanel, whose answers "Sauver" saves
#include "ui/text_fit.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

HWND headerPanel = nullptr;

namespace {

// What the panel owns besides its controls is kept on the panel itself, so
// that each panel has its own and nothing is allocated for it: the background
// brush in DWLP_USER, from WM_INITDIALOG to WM_NCDESTROY, and the link's font
// in a window property. A message that comes before the controls exist, or
// after they are gone, finds no brush and does nothing.
constexpr const WCHAR* linkFontProperty = L"FobbaLinkFont";
// The title's font when the quiz's own is too large for the room the title
// has; replaced at each re-layout, released with the panel.
constexpr const wchar_t* fittedTitleFontProperty = L"FobbaFittedTitleFont";
constexpr const wchar_t* fittedHeadlineFontProperty = L"FobbaFittedHeadlineFont";

// The left block (score and code) is at least 100 pixels wide, more when the
// longest code needs it; title and headline start 10 pixels right of it. The
// right block (Sauver, link, author) keeps 145 pixels, more for a long author
// when the panel is wider than at its smallest.
constexpr int leftBlockWidth = 100;
constexpr int codeLabelLeft = 7, codeLabelWidth = 36;
constexpr int codeBoxLeft = 44;
constexpr int byLabelWidth = 26;
constexpr int codeBoxWidth = 53;
constexpr int textsIndent = 10;
constexpr int rightBlockWidth = 145;
constexpr int authorWidth = 105;
constexpr int smallestPanelWidth = 517;  // the panel in a window of 544 x 375
constexpr int titleTop = 2, titleHeight = 18;
// The headline starts where the title ends: where they overlapped, the title,
// painted last, covered the top of the headline's first line (the accent of
// an initial "\xC9") until a resize painted the headline again.
constexpr int headlineTop = titleTop + titleHeight, headlineHeight = 27;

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
  LOGFONTW font = {};
  font.lfHeight = -(client.bottom * 3 / 4);
  font.lfWeight = FW_NORMAL;
  font.lfUnderline = TRUE;
  return CreateFontIndirectW(&font);
}

// " Code :" is as wide as its text (wider in a larger system font), the code
// box as wide as the longest code of the quiz, and the left block grows with
// them, so that every code shows whole.
void widenLeftBlockForCodes(HWND panel) {
  const Quiz& quiz = *currentQuiz;
  HFONT font = static_cast<HFONT>(guiFont());
  int widest = 0;
  {
    TextMeasure measure(font);
    for (int k = 0; k < quiz.questionCount && k < maxQuestionCount; ++k) {
      const int width = measure.line(quiz.codes[k]).cx;
      if (width > widest) widest = width;
    }
  }
  const int labelNeeds = lineExtent(font, codeLabelText).cx;
  const int labelWidth = labelNeeds > codeLabelWidth ? labelNeeds : codeLabelWidth;
  const int boxLeft = codeLabelLeft + labelWidth + 1;
  // The edit control keeps a few pixels of margin on each side of its text.
  const int boxWidth = widest + 8 > codeBoxWidth ? widest + 8 : codeBoxWidth;
  const int left = boxLeft + boxWidth + 3 > leftBlockWidth ? boxLeft + boxWidth + 3 : leftBlockWidth;
  if (boxWidth == codeBoxWidth && boxLeft == codeBoxLeft) return;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(GetDlgItem(panel, codeLabelId), nullptr, codeLabelLeft, 29, labelWidth, 15, flags);
  SetWindowPos(GetDlgItem(panel, codeBoxId), nullptr, boxLeft, 29, boxWidth, 16, flags);
  SetWindowPos(GetDlgItem(panel, scoreSeparatorId), nullptr, 0, 26, left, 1, flags);
  SetWindowPos(GetDlgItem(panel, leftSeparatorId), nullptr, left, 0, 1, 50, flags);
  SetWindowPos(GetDlgItem(panel, titleId), nullptr, left + textsIndent, titleTop, 260, titleHeight, flags);
  SetWindowPos(GetDlgItem(panel, headlineId), nullptr, left + textsIndent, headlineTop, 490, headlineHeight, flags);
}

INT_PTR onInitDialog(HWND panel) {
  const Quiz& quiz = *currentQuiz;

  HWND link = makeControl(panel, "Static", websiteAddress, shown | SS_NOTIFY, Box{736, 5, 115, 18}, linkId);
  HFONT linkFont = createLinkFont(link);
  SetPropW(panel, linkFontProperty, linkFont);
  setFont(link, linkFont, FALSE);

  setFont(makeControl(panel, "Static", byLabelText, shown, Box{736, 25, 27, 18}, byLabelId), guiFont(), TRUE);
  // The quiz's own texts show an "&" as written, never as an underline.
  const DWORD quizText = shown | SS_NOPREFIX;
  setFont(makeControl(panel, "Static", quiz.author, quizText, Box{763, 25, 85, 18}, authorId), guiFont(), TRUE);
  setFont(makeControl(panel, "button", saveButtonText, shown, Box{666, 25, 55, 18}, saveButtonId), guiFont(), TRUE);
  setFont(makeControl(panel, "Static", quiz.headline, quizText, Box{110, headlineTop, 490, headlineHeight}, headlineId),
          guiFont(), TRUE);
  setFont(makeControl(panel, "Static", quiz.title, quizText | SS_WORDELLIPSIS, Box{110, titleTop, 260, titleHeight},
                      titleId),
          quiz.titleFont, FALSE);
  setFont(makeControl(panel, "Static", codeLabelText, shown, Box{7, 29, 36, 15}, codeLabelId), guiFont(), TRUE);

  char score[textSize];
  std::snprintf(score, sizeof score, scoreFormat, 0, quiz.questionCount);
  HWND scoreLabel = makeControl(panel, "Static", score, shown | SS_CENTER, Box{10, 1, 80, 20}, scoreLabelId);
  setFont(scoreLabel, quiz.scoreFont, FALSE);
  setFont(makeControl(panel, "edit", "", shown | ES_READONLY | ES_AUTOHSCROLL, Box{44, 29, 53, 16}, codeBoxId),
          guiFont(), TRUE);

  makeControl(panel, "Static", "", shown | WS_BORDER, Box{0, 26, 100, 1}, scoreSeparatorId);
  makeControl(panel, "Static", "", shown | WS_BORDER, Box{100, 0, 1, 50}, leftSeparatorId);
  makeControl(panel, "Static", "", shown | WS_BORDER, Box{730, 0, 1, 50}, rightSeparatorId);
  createSaveStatus(panel);

  widenLeftBlockForCodes(panel);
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

int leftBlockOf(HWND panel) {
  RECT rect;
  HWND separator = GetDlgItem(panel, leftSeparatorId);
  if (separator == nullptr || !GetWindowRect(separator, &rect)) return leftBlockWidth;
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&rect), 2);
  return rect.left;
}

// Sets a text's font, made smaller than its own when the text does not fit
// (on one line when height is 0); the font it replaces, when the panel made
// it, goes.
void fitText(HWND panel, int id, const wchar_t* property, HFONT own, const char* text, int width, int height) {
  HFONT fitted = height == 0 ? smallerFontFitting(own, text, width) : smallerFontFittingBox(own, text, width, height);
  setFont(GetDlgItem(panel, id), fitted != nullptr ? fitted : own, FALSE);
  HFONT previous = static_cast<HFONT>(RemovePropW(panel, property));
  if (previous != nullptr) DeleteObject(previous);
  if (fitted != nullptr) SetPropW(panel, property, fitted);
}

// The right-hand block follows the right edge; the score and code block on
// the left stays where it was made. Title and headline take the room between
// them; the author takes more room on a wider panel when its text needs it,
// and two lines when it still does not fit on one. The size comes from the
// client area, not from the message, so any caller gets the same layout.
INT_PTR onSize(HWND panel) {
  if (brushOf(panel) == nullptr) return 0;
  RECT client;
  GetClientRect(panel, &client);
  const int w = client.right;
  const Quiz& quiz = *currentQuiz;
  HFONT gui = static_cast<HFONT>(guiFont());
  const int authorNeeds = lineExtent(gui, quiz.author).cx + 4;
  int extra = authorNeeds - authorWidth;
  if (extra > w - smallestPanelWidth) extra = w - smallestPanelWidth;
  if (extra < 0) extra = 0;
  const int right = w - extra;
  const int authorRoom = authorWidth + extra;
  const bool twoLines = wrappedHeight(gui, quiz.author, authorRoom) > 18;
  const int authorTop = twoLines ? 21 : 25, authorHeight = twoLines ? 26 : 18;
  moveControl(panel, linkId, right - 134, 0, 115, 18);
  // "Par :" is as wide as its text, and the author starts after it.
  const int byNeeds = lineExtent(gui, byLabelText).cx + 3;  // and a space before the author
  const int byWidth = byNeeds > byLabelWidth ? byNeeds : byLabelWidth;
  const int authorLeft = right - 134 + byWidth + 1;
  moveControl(panel, byLabelId, right - 134, authorTop, byWidth, 18);
  moveControl(panel, authorId, authorLeft, authorTop, right - 107 + authorRoom - authorLeft, authorHeight);
  moveControl(panel, saveButtonId, right - 204, 25, 55, 18);
  const int left = leftBlockOf(panel) + textsIndent;
  fitText(panel, headlineId, fittedHeadlineFontProperty, gui, quiz.headline, right - 214 - left, headlineHeight);
  moveControl(panel, headlineId, left, headlineTop, right - 214 - left, headlineHeight);
  const int titleWidth = right - rightBlockWidth - 5 - left;
  fitText(panel, titleId, fittedTitleFontProperty, currentQuiz->titleFont, quiz.title, titleWidth, 0);
  moveControl(panel, titleId, left, titleTop, titleWidth, titleHeight);
  moveControl(panel, rightSeparatorId, right - rightBlockWidth, 0, 1, 50);
  placeSaveStatus(panel);
  return 0;
}

void openWebsite() {
  WCHAR address[textSize];
  widenText(websiteAddress, address);
  ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// Only a plain click on the link opens the site: STN_DBLCLK carries another
// notification code in the high word and is left alone, so a double-click
// opens it once. "Sauver" writes the answers as F2 does.
INT_PTR onCommand(HWND panel, WPARAM wParam) {
  if (wParam == static_cast<WPARAM>(linkId)) {
    openWebsite();
  } else if (wParam == MAKEWPARAM(saveButtonId, BN_CLICKED) && questionPanel != nullptr) {
    saveAnswersOrAsk(GetParent(panel), typedAnswers(questionPanel), SaveRequest::onDemand);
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
  HFONT linkFont = static_cast<HFONT>(RemovePropW(panel, linkFontProperty));
  if (linkFont != nullptr) DeleteObject(linkFont);
  for (const wchar_t* property : {fittedTitleFontProperty, fittedHeadlineFontProperty}) {
    HFONT font = static_cast<HFONT>(RemovePropW(panel, property));
    if (font != nullptr) DeleteObject(font);
  }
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
