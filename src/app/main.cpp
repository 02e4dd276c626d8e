#include <windows.h>

#include "answers/answers_place.h"
#include "app/given_quiz.h"
#include "app/player.h"
#include "app/single_instance.h"
#include "quiz/quiz_resources.h"
#include "system/system_libraries.h"

#include <cstdlib>

// The C++ library's own handler for an exception nobody catches writes its
// name to the standard error, which a program without a console does not
// have, and pulls the library's whole name demangler (some 45 KB) into the
// player for it. The player catches what it throws; should anything escape,
// it ends as that handler would after writing: at once.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  restrictLibrarySearch();
  if (!openGivenQuiz()) return 1;
  if (!claimResultsFile()) {
    closeQuizFile();
    return 0;
  }
  HWND mainWindow = startPlayer(instance, true);
  if (mainWindow == nullptr) {
    shutDownPlayer(nullptr);
    releaseAnswersPlace();
    releaseResultsFile();
    closeQuizFile();
    return 1;
  }
  announceMainWindow(mainWindow);
  int exitCode = runMessageLoop();
  shutDownPlayer(mainWindow);
  releaseAnswersPlace();
  releaseResultsFile();
  closeQuizFile();
  return exitCode;
}
