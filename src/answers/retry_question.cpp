#include "answers/retry_question.h"

#include "system/window_text.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

// The buttons in the order they stand, left to right.
constexpr int buttonOrder[] = {retrySaveId, saveElsewhereId, keepWindowOpenId, closeWithoutSavingId};

// Whether a button is offered: its own style, since nothing of the dialog is
// visible yet while it opens.
bool isOffered(HWND button) { return button != nullptr && (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0; }

// A button's text, or hidden without one. A player whose dialog lacks the
// button (an older template) simply does not offer its choice.
void offerChoice(HWND dialog, int id, const char* text) {
  HWND button = GetDlgItem(dialog, id);
  if (button == nullptr) return;
  if (text != nullptr)
    setItemText(dialog, id, text);
  else
    ShowWindow(button, SW_HIDE);
}

// The buttons shown, side by side against the right edge, each as wide as the
// template made it and as far from the next.
void arrangeButtons(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  RECT first = {};
  HWND retry = GetDlgItem(dialog, retrySaveId);
  if (retry == nullptr || !GetWindowRect(retry, &first)) return;
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&first), 2);
  const int margin = first.left, gap = (first.bottom - first.top) * 3 / 8;
  int right = client.right - margin;
  for (int k = static_cast<int>(sizeof buttonOrder / sizeof buttonOrder[0]) - 1; k >= 0; --k) {
    HWND button = GetDlgItem(dialog, buttonOrder[k]);
    RECT rect;
    if (!isOffered(button) || !GetWindowRect(button, &rect)) continue;
    const int width = rect.right - rect.left;
    SetWindowPos(button, nullptr, right - width, first.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    right -= width + gap;
  }
}

INT_PTR onInitDialog(HWND dialog, const RetryQuestion& question) {
  SetDlgItemTextW(dialog, saveFailedTextId, question.message);
  SendDlgItemMessageW(dialog, saveFailedIconId, STM_SETICON,
                      reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_WARNING)), 0);
  setItemText(dialog, retrySaveId, retrySaveText);
  setItemText(dialog, keepWindowOpenId, question.otherChoice);
  offerChoice(dialog, closeWithoutSavingId, question.closeChoice);
  offerChoice(dialog, saveElsewhereId, question.elsewhereChoice);
  arrangeButtons(dialog);
  MessageBeep(MB_ICONWARNING);
  return TRUE;
}

// A hidden button chooses nothing, whatever message names it.
INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id != retrySaveId && id != keepWindowOpenId && id != closeWithoutSavingId && id != saveElsewhereId)
    return FALSE;
  if (!isOffered(GetDlgItem(dialog, id))) return FALSE;
  EndDialog(dialog, id);
  return TRUE;
}

INT_PTR CALLBACK retryQuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return onInitDialog(dialog, *reinterpret_cast<const RetryQuestion*>(lParam));
    case WM_COMMAND: return onCommand(dialog, wParam);
    default: return FALSE;
  }
}

}  // namespace

int askRetryQuestion(HWND owner, const RetryQuestion& question) {
  INT_PTR choice = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(saveFailedTemplate), owner,
                                   retryQuestionProc, reinterpret_cast<LPARAM>(&question));
  if (choice > 0) return static_cast<int>(choice);
  WCHAR caption[textSize];
  widenText(fobbaCaption, caption);
  const WCHAR* message = question.fallbackMessage != nullptr ? question.fallbackMessage : question.message;
  return MessageBoxW(owner, message, caption, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY ? retrySaveId
                                                                                          : keepWindowOpenId;
}
