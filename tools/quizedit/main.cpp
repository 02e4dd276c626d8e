// quizedit: the quiz editor's entry point. A file given on the command line
// (a quiz source, or a quiz program taken apart beside itself) opens at once.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "editor_files.h"
#include "editor_window.h"
#include "session_end.h"
#include "system/system_libraries.h"

namespace {

void openGivenFile() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return;
  if (count >= 2) openQuizFile(arguments[1]);
  LocalFree(arguments);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // The editor opens quizzes from Downloads or a class share: no DLL left
  // beside it or in the current folder is ever loaded in place of a system one.
  restrictLibrarySearch();
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The folder dialog needs COM, in a single-threaded apartment.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  HWND window = createEditorWindow(instance, show);
  if (window == nullptr) return 1;
  // A quiz kept when Windows ended the session comes before a file asked for.
  if (!offerRecoveredQuiz()) openGivenFile();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (editorHandlesMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return static_cast<int>(message.wParam);
}
