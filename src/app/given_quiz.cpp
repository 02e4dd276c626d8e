/*
 * Resolves the first command-line argument to a full path, hands it to openQuizFile, and turns any
 * result but opened into a warning box whose text messageFor picks from that result.
 */
#include "app/given_quiz.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "codec/cp1252.h"
#include "quiz/quiz_resources.h"
#include "system/window_text.h"
#include "vocabulary/texts.h"

namespace {

using Text = WideText;

// The message of an opening that failed, with its %s replaced by the path.
Text messageFor(QuizOpening opening, const WCHAR* path) {
  // cannotOpen has no test of its own and falls through to the last format.
  const char* format = opening == QuizOpening::damaged        ? quizFileDamagedFormat
                       : opening == QuizOpening::newerVersion ? quizFileNewerFormat
                       : opening == QuizOpening::notQuiz      ? quizFileUnknownFormat
                                                              : quizFileUnreadableFormat;
  const Text text = widened(format);
  const size_t at = text.find(u"%s");
  if (at == Text::npos) return text;
  return text.substr(0, at) + wideText(path) + text.substr(at + 2);
}

}  // namespace

bool openGivenQuiz() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return true;
  bool playable = true;
  if (count >= 2 && arguments[1][0] != L'\0') {
    WCHAR full[MAX_PATH] = {};
    // The length is 0 on failure and the size needed when the buffer is too small, so from
    // MAX_PATH up full is unusable: nothing is opened and the message shows the argument as typed.
    const DWORD length = GetFullPathNameW(arguments[1], MAX_PATH, full, nullptr);
    const WCHAR* path = length > 0 && length < MAX_PATH ? full : arguments[1];
    const QuizOpening opening = length > 0 && length < MAX_PATH ? openQuizFile(full) : QuizOpening::cannotOpen;
    if (opening != QuizOpening::opened) {
      const Text message = messageFor(opening, path);
      MessageBoxW(nullptr, wideChars(message), wideChars(widened(fobbaCaption)), MB_ICONWARNING | MB_SETFOREGROUND);
      playable = false;
    }
  }
  // path may point into this block, so it is freed only after the message is shown.
  LocalFree(arguments);
  return playable;
}
