#include "answers/save_prompt.h"

#include <cstring>

#include "answers/results_file.h"
#include "system/window_text.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

constexpr int messageSize = 1024;

// The message, naming the file, in a fixed buffer: this runs inside a window
// procedure. The file's name, of any characters, goes in as it is; the texts
// around it are widened from code page 1252.
void formMessage(WCHAR (&message)[messageSize], bool closing) {
  char text[messageSize];
  std::strncpy(text, saveFailedFormat, messageSize - 1);
  text[messageSize - 1] = '\0';
  char* nameAt = std::strstr(text, "%s");
  if (nameAt != nullptr) *nameAt = '\0';
  message[0] = L'\0';
  appendWidened(message, messageSize, text);
  if (nameAt != nullptr) {
    WCHAR path[MAX_PATH];
    resultsFilePath(path);
    const int used = lstrlenW(message);
    lstrcpynW(message + used, path, messageSize - used);
    appendWidened(message, messageSize, nameAt + 2);
  }
  if (closing) appendWidened(message, messageSize, saveFailedOnCloseNote);
}

INT_PTR onInitDialog(HWND dialog, SaveRequest request) {
  const bool closing = request == SaveRequest::closing;
  WCHAR message[messageSize];
  formMessage(message, closing);
  SetDlgItemTextW(dialog, saveFailedTextId, message);
  SendDlgItemMessageW(dialog, saveFailedIconId, STM_SETICON,
                      reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_WARNING)), 0);
  setItemText(dialog, retrySaveId, retrySaveText);
  setItemText(dialog, keepWindowOpenId, closing ? keepWindowOpenText : backToQuizText);
  setItemText(dialog, closeWithoutSavingId, closeWithoutSavingText);
  if (!closing) ShowWindow(GetDlgItem(dialog, closeWithoutSavingId), SW_HIDE);
  MessageBeep(MB_ICONWARNING);
  return TRUE;
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id != retrySaveId && id != keepWindowOpenId && id != closeWithoutSavingId) return FALSE;
  if (id == closeWithoutSavingId && !IsWindowVisible(GetDlgItem(dialog, id))) return FALSE;
  EndDialog(dialog, id);
  return TRUE;
}

INT_PTR CALLBACK saveFailedProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return onInitDialog(dialog, static_cast<SaveRequest>(lParam));
    case WM_COMMAND: return onCommand(dialog, wParam);
    default: return FALSE;
  }
}

// The person's choice after a failed save. Should the dialog itself fail, a
// plain message box still tells the person and offers to try again.
int askAfterFailedSave(HWND owner, SaveRequest request) {
  INT_PTR choice = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(saveFailedTemplate), owner,
                                   saveFailedProc, static_cast<LPARAM>(request));
  if (choice > 0) return static_cast<int>(choice);
  WCHAR message[messageSize];
  formMessage(message, false);
  WCHAR caption[textSize];
  widenText(fobbaCaption, caption);
  return MessageBoxW(owner, message, caption, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY ? retrySaveId
                                                                                          : keepWindowOpenId;
}

}  // namespace

SaveOutcome saveAnswersOrAsk(HWND owner, const TypedAnswers& answers, SaveRequest request) {
  while (!saveResults(answers)) {
    switch (askAfterFailedSave(owner, request)) {
      case retrySaveId: continue;
      case closeWithoutSavingId: return SaveOutcome::closeWithoutSaving;
      default: return SaveOutcome::keepOpen;
    }
  }
  return SaveOutcome::saved;
}
