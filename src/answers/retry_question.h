// The question asked when answers cannot be written or read (dialog template
// 1006): a warning, the message, "R\xE9essayer" and up to three other choices.
#pragma once

#include <windows.h>

struct RetryQuestion {
  const WCHAR* message;     // as it is shown: the paths in it are of any characters
  const char* otherChoice;  // the text of keepWindowOpenId's button, stored bytes
  const char* closeChoice;  // the text of closeWithoutSavingId's button; null hides it
  // The message of the plain message box that asks instead should the dialog
  // itself fail (it offers only "Retry" and "Cancel"); null for message.
  const WCHAR* fallbackMessage;
  const char* elsewhereChoice = nullptr;  // the text of saveElsewhereId's button; null hides it
};

// Asks question in a dialog owned by owner (null for none). Returns
// retrySaveId, keepWindowOpenId or, when they are shown, closeWithoutSavingId
// and saveElsewhereId.
int askRetryQuestion(HWND owner, const RetryQuestion& question);
