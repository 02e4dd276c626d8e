#include "answers/save_prompt.h"

#include <cstring>

#include "answers/answers_place.h"
#include "answers/results_file.h"
#include "answers/retry_question.h"
#include "system/window_text.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

constexpr int messageSize = 1024;

// Appends format with its %s replaced by the results file's path, in a fixed
// buffer: this runs inside a window procedure. The file's name, of any
// characters, goes in as it is; the texts around it are widened from code
// page 1252.
void appendWithPath(WCHAR (&message)[messageSize], const char* format) {
  char text[messageSize];
  std::strncpy(text, format, messageSize - 1);
  text[messageSize - 1] = '\0';
  char* nameAt = std::strstr(text, "%s");
  if (nameAt != nullptr) *nameAt = '\0';
  appendWidened(message, messageSize, text);
  if (nameAt == nullptr) return;
  WCHAR path[MAX_PATH];
  resultsFilePath(path);
  const int used = lstrlenW(message);
  lstrcpynW(message + used, path, messageSize - used);
  appendWidened(message, messageSize, nameAt + 2);
}

void formMessage(WCHAR (&message)[messageSize], bool closing) {
  message[0] = L'\0';
  appendWithPath(message, saveFailedFormat);
  appendWidened(message, messageSize, saveFailedCauseFor(currentSaveProblem()));
  if (closing) appendWidened(message, messageSize, saveFailedOnCloseNote);
}

// The person's choice after a failed save. Saving elsewhere is offered until
// it was tried, unless the answers go to the fallback folder already. Should
// the dialog itself fail, a plain message box still tells the person and
// offers to try again.
int askAfterFailedSave(HWND owner, SaveRequest request, bool offerElsewhere) {
  const bool closing = request == SaveRequest::closing;
  WCHAR message[messageSize], plainMessage[messageSize];
  formMessage(message, closing);
  formMessage(plainMessage, false);
  RetryQuestion question = {message, closing ? keepWindowOpenText : backToQuizText,
                            closing ? closeWithoutSavingText : nullptr, plainMessage};
  if (offerElsewhere && !answersKeptInFallback()) question.elsewhereChoice = saveElsewhereText;
  return askRetryQuestion(owner, question);
}

void tellSavedElsewhere(HWND owner) {
  WCHAR message[messageSize] = {};
  appendWithPath(message, savedElsewhereFormat);
  WCHAR caption[textSize];
  widenText(fobbaCaption, caption);
  MessageBoxW(owner, message, caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

SaveOutcome saveAnswersOrAsk(HWND owner, const TypedAnswers& answers, SaveRequest request) {
  // Closing with nothing new writes nothing: a file is only ever rewritten
  // with answers that differ from what it holds.
  if (request == SaveRequest::closing && !answersNeedSaving(answers)) return SaveOutcome::saved;
  bool offerElsewhere = true;
  while (!saveResults(answers)) {
    switch (askAfterFailedSave(owner, request, offerElsewhere)) {
      case retrySaveId: continue;
      case saveElsewhereId:
        offerElsewhere = false;
        if (sendAnswersToFallback() && saveResults(answers)) {
          tellSavedElsewhere(owner);
          return SaveOutcome::saved;
        }
        continue;
      case closeWithoutSavingId: return SaveOutcome::closeWithoutSaving;
      default: return SaveOutcome::keepOpen;
    }
  }
  return SaveOutcome::saved;
}
