/*
 * Saves the answers and, while that fails, asks the person what to do, until a save succeeds or
 * they stop trying. The request travels through the dialog's creation parameter and decides its
 * wording and buttons. The pressed button's id comes back as the dialog's result and is turned
 * into the outcome for the caller.
 */
#include "checking/save_prompt.h"

#include <cstdio>

#include "vocabulary/ids.h"
#include "vocabulary/texts.h"
#include "checking/results_file.h"

namespace {

constexpr int messageSize = 1024;

void setItemText(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

// The message, naming the file, in a fixed buffer: this runs inside a window
// procedure.
void formMessage(char (&message)[messageSize], bool closing) {
  char path[MAX_PATH];
  resultsFilePath(path);
  int length = std::snprintf(message, sizeof message, saveFailedFormat, path);
  // snprintf returns the length the whole text needs, so a cut message gets no note. At length
  // 1000 the note has 24 bytes, its null included.
  if (closing && length > 0 && length < messageSize)
    lstrcpynA(message + length, saveFailedOnCloseNote, messageSize - length);
}

INT_PTR onInitDialog(HWND dialog, SaveRequest request) {
  const bool closing = request == SaveRequest::closing;
  char message[messageSize];
  formMessage(message, closing);
  setItemText(dialog, saveFailedTextId, message);
  SendDlgItemMessageA(dialog, saveFailedIconId, STM_SETICON,
                      reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_WARNING)), 0);
  setItemText(dialog, retrySaveId, retrySaveText);
  setItemText(dialog, keepWindowOpenId, closing ? keepWindowOpenText : backToQuizText);
  setItemText(dialog, closeWithoutSavingId, closeWithoutSavingText);
  // The request is not stored; from here on this button's visibility tells the two cases apart.
  if (!closing) ShowWindow(GetDlgItem(dialog, closeWithoutSavingId), SW_HIDE);
  MessageBeep(MB_ICONWARNING);
  return TRUE;
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id != retrySaveId && id != keepWindowOpenId && id != closeWithoutSavingId) return FALSE;
  // A hidden button's command can still arrive, so it is refused unless the window is closing.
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
  INT_PTR choice = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(saveFailedTemplate), owner,
                                   saveFailedProc, static_cast<LPARAM>(request));
  // DialogBoxParamA gives 0 or -1 on failure, so the button ids must stay positive.
  if (choice > 0) return static_cast<int>(choice);
  char message[messageSize];
  // The closing note is left out because this box cannot offer closing without saving.
  formMessage(message, false);
  return MessageBoxA(owner, message, fobbaCaption, MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY ? retrySaveId
                                                                                               : keepWindowOpenId;
}

}  // namespace

SaveOutcome saveAnswersOrAsk(HWND owner, HWND panel, SaveRequest request) {
  while (!saveResults(panel)) {
    switch (askAfterFailedSave(owner, request)) {
      // This continues the while loop, so the save is attempted again.
      case retrySaveId: continue;
      case closeWithoutSavingId: return SaveOutcome::closeWithoutSaving;
      default: return SaveOutcome::keepOpen;
    }
  }
  return SaveOutcome::saved;
}
