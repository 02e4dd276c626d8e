// Essayer on the twelve phone photos of make-bench-quizzes.sh, through the
// editor's real window in process under Wine (or Windows): the quiz opened,
// its photos prepared as the editor does when they are chosen, then the time
// from pressing Essayer to the trial's window, for a first trial, for a trial
// of the quiz unchanged and for a trial after one letter typed. Each trial
// is closed before the next one.
//
// Usage: essayer_bench RUNS PHOTOS-12.quiz
// fobba.exe must stand beside the program, as beside quizedit.exe.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vocabulary/texts.h"
#include "bench_timing.h"
#include "editor_files.h"
#include "editor_ids.h"
#include "editor_state.h"
#include "editor_window.h"
#include "media_worker.h"
#include "windows_test_support.h"

namespace {

// The goal: a trial within two seconds of Essayer.
constexpr double goalMilliseconds = 2000;

void pumpUntil(bool (*done)(), int milliseconds) {
  double end = nowMilliseconds() + milliseconds;
  while (!done() && nowMilliseconds() < end) pumpMessages(5, editor.window);
}

bool mediaDone() { return mediaTasksLeft() == 0; }
bool buildDone() { return !editor.building; }

// Essayer pressed, then the time until the trial shows its window; -1 when it does not.
double timeTrial() {
  double start = nowMilliseconds();
  SendMessageW(editor.window, WM_COMMAND, MAKEWPARAM(TRY_BUTTON_ID, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(editor.window, TRY_BUTTON_ID)));
  pumpUntil(buildDone, 60000);
  if (editor.triedProcessId == 0) return -1;
  HWND window = nullptr;
  while (window == nullptr && nowMilliseconds() - start < 30000) {
    window = findTopLevelWindow(editor.triedProcessId, mainWindowClass);
    if (window == nullptr) pumpMessages(5, editor.window);
  }
  return window == nullptr ? -1 : nowMilliseconds() - start;
}

void typeLetter(int round) {
  std::wstring title = L"Photos " + std::to_wstring(round);
  SetWindowTextW(GetDlgItem(editor.window, TITLE_EDIT_ID), title.c_str());
  pumpMessages(20, editor.window);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: essayer_bench RUNS PHOTOS-12.quiz\n");
    return 2;
  }
  int runs = _wtoi(argv[1]);
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  MessageBoxWatcher watcher;
  if (createEditorWindow(GetModuleHandleW(nullptr), SW_SHOW) == nullptr) return 1;
  double opened = nowMilliseconds();
  if (!openQuizFile(argv[2])) {
    std::fprintf(stderr, "essayer_bench: the quiz cannot be opened\n");
    return 1;
  }
  pumpUntil(mediaDone, 120000);
  std::printf("photos prepared after opening: %.0f ms\n", nowMilliseconds() - opened);
  std::vector<double> first, unchanged, edited;
  bool ok = true;
  for (int round = 0; round < runs && ok; ++round) {
    typeLetter(round);
    double a = timeTrial(), b = timeTrial();
    typeLetter(round + 1000);
    double c = timeTrial();
    ok = a > 0 && b > 0 && c > 0;
    first.push_back(a);
    unchanged.push_back(b);
    edited.push_back(c);
  }
  if (!ok) std::fprintf(stderr, "essayer_bench: a trial did not start\n");
  for (const SeenMessageBox& box : watcher.seen()) std::fprintf(stderr, "essayer_bench: message: %s\n", box.text.c_str());
  printSummary("Essayer, quiz changed (built from the prepared photos)", summarise(first));
  printSummary("Essayer, quiz unchanged (the last trial again)", summarise(unchanged));
  printSummary("Essayer after a letter typed", summarise(edited));
  double worst = 0;
  for (const std::vector<double>* series : {&first, &unchanged, &edited}) {
    Summary s = summarise(*series);
    if (s.median > worst) worst = s.median;
  }
  std::printf("goal: a trial within %.0f ms: %s\n", goalMilliseconds, ok && worst <= goalMilliseconds ? "met" : "NOT met");
  // The last trial and the editor go; changes are given up.
  editor.saved = editor.quiz;
  editor.neverSaved = false;
  SendMessageW(editor.window, WM_CLOSE, 0, 0);
  pumpMessages(200);
  return ok ? 0 : 1;
}
