// Saving the answers where the person can act on a failure: when the results
// file cannot be written, a dialog names it and lets the person try again.
#pragma once

#include <windows.h>

#include "judging/results_lines.h"

enum class SaveRequest {
  closing,   // the window is about to close: the person may also close without saving
  onDemand,  // F2 or "Sauver": the person goes back to the quiz
};

enum class SaveOutcome {
  saved,
  closeWithoutSaving,  // the person chose to lose what could not be written
  keepOpen,            // the person chose to keep the window (and the answers) open
};

// Saves answers; after a failure, asks the person in a dialog owned by owner
// until they are saved or the person decides otherwise. The dialog is modal,
// so the fields they were read from stay as they are meanwhile.
SaveOutcome saveAnswersOrAsk(HWND owner, const TypedAnswers& answers, SaveRequest request);
