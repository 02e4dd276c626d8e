#include "answers/retry_question.h"

#include "system/window_text.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

INT_PTR onInitDialog(HWND dialog, const RetryQuestion& question) {
  SetDlgItemTextW(dialog, saveFailedTextId, question.message);
  SendDlgItemMessageW(dialog, saveFailedIconId, STM_SETICON,
                      reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_WARNING)), 0);
  setItemText(dialog, retrySaveId, retrySaveText);
  setItemText(dialog, keepWindowOpenId, question.otherChoice);
  if (question.closeChoice != nullptr)
    setItemText(dialog, closeWithoutSavingId, question.closeChoice);
  else
    ShowWindow(GetDlgItem(dialog, closeWithoutSavingId), SW_HIDE);
  MessageBeep(MB_ICONWARNING);
  return TRUE;
}

// A hidden button chooses nothing, whatever message names it.
INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id != retrySaveId && id != keepWindowOpenId && id != closeWithoutSavingId) return FALSE;
  if (id == closeWithoutSavingId && !IsWindowVisible(GetDlgItem(dialog, id))) return FALSE;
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
