#include "answers/save_prompt.h"

#include <cstring>

#include "answers/results_file.h"
#include "answers/retry_question.h"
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
  appendWidened(message, messageSize, saveFailedCauseFor(currentSaveProblem()));
  if (closing) appendWidened(message, messageSize, saveFailedOnCloseNote);
}

// The person's choice after a failed save. Should the dialog itself fail, a
// plain message box still tells the person and offers to try again.
int askAfterFailedSave(HWND owner, SaveRequest request) {
  const bool closing = request == SaveRequest::closing;
  WCHAR message[messageSize], plainMessage[messageSize];
  formMessage(message, closing);
  formMessage(plainMessage, false);
  return askRetryQuestion(owner, {message, closing ? keepWindowOpenText : backToQuizText,
                                  closing ? closeWithoutSavingText : nullptr, plainMessage});
}

}  // namespace

SaveOutcome saveAnswersOrAsk(HWND owner, const TypedAnswers& answers, SaveRequest request) {
  // Closing with nothing new writes nothing: a file is only ever rewritten
  // with answers that differ from what it holds.
  if (request == SaveRequest::closing && !answersNeedSaving(answers)) return SaveOutcome::saved;
  while (!saveResults(answers)) {
    switch (askAfterFailedSave(owner, request)) {
      case retrySaveId: continue;
      case closeWithoutSavingId: return SaveOutcome::closeWithoutSaving;
      default: return SaveOutcome::keepOpen;
    }
  }
  return SaveOutcome::saved;
}
