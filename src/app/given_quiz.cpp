#include "app/given_quiz.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "codec/cp1252.h"
#include "quiz/quiz_resources.h"
#include "vocabulary/texts.h"

namespace {

using Text = std::u16string;
static_assert(sizeof(WCHAR) == sizeof(char16_t), "WCHAR is UTF-16");

// The message of an opening that failed, with its %s replaced by the path.
Text messageFor(QuizOpening opening, const WCHAR* path) {
  const char* format = opening == QuizOpening::damaged        ? quizFileDamagedFormat
                       : opening == QuizOpening::newerVersion ? quizFileNewerFormat
                       : opening == QuizOpening::notQuiz      ? quizFileUnknownFormat
                                                              : quizFileUnreadableFormat;
  const Text text = utf16FromCp1252(format);
  const size_t at = text.find(u"%s");
  if (at == Text::npos) return text;
  return text.substr(0, at) + reinterpret_cast<const char16_t*>(path) + text.substr(at + 2);
}

}  // namespace

bool openGivenQuiz() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return true;
  bool playable = true;
  if (count >= 2 && arguments[1][0] != L'\0') {
    WCHAR full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameW(arguments[1], MAX_PATH, full, nullptr);
    const WCHAR* path = length > 0 && length < MAX_PATH ? full : arguments[1];
    const QuizOpening opening = length > 0 && length < MAX_PATH ? openQuizFile(full) : QuizOpening::cannotOpen;
    if (opening != QuizOpening::opened) {
      const Text message = messageFor(opening, path);
      const Text caption = utf16FromCp1252(fobbaCaption);
      MessageBoxW(nullptr, reinterpret_cast<const WCHAR*>(message.c_str()),
                  reinterpret_cast<const WCHAR*>(caption.c_str()), MB_ICONWARNING | MB_SETFOREGROUND);
      playable = false;
    }
  }
  LocalFree(arguments);
  return playable;
}
