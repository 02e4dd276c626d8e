// Start-up of picture quizzes beside a text quiz of as many questions, in
// process under Wine (or Windows): for each quiz, its file size and the time
// from loading it to a built question panel, and that time as a multiple of
// the text quiz's. The photo quizzes of make-bench-quizzes.sh come here twice:
// built with --keep-pictures (the photos stored as they are) and built as
// quizpack builds by default (each photo made to the player's measure).
//
// Usage: startup_bench RUNS TEXT-QUIZ.exe QUIZ.exe...
// Run it in an empty folder, as panel_bench: no results file is restored.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vocabulary/ids.h"
#include "app/main_window.h"
#include "bench_timing.h"
#include "player_session.h"
#include "quiz/quiz.h"

namespace {

// The goals of a picture quiz made from phone photos: it stays small enough to
// mail, and starts about as fast as text.
constexpr double sizeGoalBytes = 1024.0 * 1024.0;
constexpr double startUpGoalRatio = 1.5;

bool fail(const std::string& what) {
  std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
  return false;
}

double fileBytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow;
}

bool everyPictureShown() {
  if (currentQuiz->mediaKind != 1) return true;
  for (int q = 1; q <= currentQuiz->questionCount; ++q) {
    HWND picture = GetDlgItem(questionPanel, pictureBase + q);
    if (picture == nullptr || SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) == 0) return false;
  }
  return true;
}

// One start-up: from loading the quiz module to the marker taken after it.
bool startOnce(const std::string& quiz, HWND markerWindow, Marker& marker, double& elapsed) {
  marker = Marker();
  PostMessageA(markerWindow, markerMessage, 0, 0);
  double start = nowMilliseconds();
  PlayerSession session(quiz);
  if (session.mainWindow() == nullptr || currentQuiz == nullptr || !session.startMessages().empty()) {
    return fail(quiz + ": the player did not start without a message");
  }
  if (marker.arrival == 0 || !marker.panelBuilt) return fail("the start-up marker was not taken after start-up");
  if (!everyPictureShown()) return fail(quiz + ": a question of the panel shows no picture");
  elapsed = marker.arrival - start;
  return true;
}

// The median and minimum of RUNS start-ups after one untimed warm-up.
bool timeStartUp(const std::string& quiz, int runs, Summary& summary) {
  Marker marker;
  HWND markerWindow = createMarkerWindow(marker);
  if (markerWindow == nullptr) return fail("no marker window");
  std::vector<double> times;
  bool ok = true;
  for (int run = 0; ok && run <= runs; ++run) {
    double elapsed = 0;
    ok = startOnce(quiz, markerWindow, marker, elapsed);
    if (ok && run > 0) times.push_back(elapsed);
  }
  destroyMarkerWindow(markerWindow);
  summary = summarise(times);
  return ok;
}

std::string baseName(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup_bench RUNS TEXT-QUIZ.exe QUIZ.exe...\n");
    return 2;
  }
  int runs = std::atoi(argv[1]);
  if (runs <= 0) runs = 7;
  std::printf("startup_bench (%s): start-up to a built panel, median and minimum of %d runs after one warm-up\n",
              sizeof(void*) == 8 ? "x86_64" : "i686", runs);
  Summary text;
  if (!timeStartUp(argv[2], runs, text)) return 1;
  printSummary(baseName(argv[2]) + " (" + std::to_string(static_cast<long>(fileBytes(argv[2]) / 1024)) + " KB)",
               text);
  bool ok = true;
  for (int i = 3; i < argc; ++i) {
    Summary quiz;
    if (!timeStartUp(argv[i], runs, quiz)) {
      ok = false;
      continue;
    }
    double bytes = fileBytes(argv[i]);
    double ratio = quiz.median / text.median;
    printSummary(baseName(argv[i]) + " (" + std::to_string(static_cast<long>(bytes / 1024)) + " KB)", quiz);
    std::printf("  %-56s %8.2f x the text quiz; size %s 1 MB, start-up %s %.1f x\n", "", ratio,
                bytes < sizeGoalBytes ? "under" : "OVER", ratio <= startUpGoalRatio ? "within" : "NOT within",
                startUpGoalRatio);
    std::fflush(stdout);
  }
  return ok ? 0 : 1;
}
