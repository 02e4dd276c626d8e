// Timings of the player's question panel, in-process under Wine (or Windows):
//  1. start-up of a large picture quiz to a fully built question panel, next
//     to decoding and scaling its pictures once, both in the same run, and
//     their ratio: how much of start-up is picture work. Judging every field
//     once, which start-up also does, is timed beside them;
//  2. F1 (fillUnsolvedFields) on a quiz whose answer fields are all unsolved,
//     and one save of all its answers (what F1 ends with, F2 and every
//     changed judgement do) on its own.
// Each figure is taken several times after one untimed warm-up; the median and
// the minimum are printed in milliseconds.
//
// Usage: panel_bench PICTURE-QUIZ.exe FILL-QUIZ.exe [START-UP-RUNS [F1-RUNS]]
// Run it in an empty folder: the player restores answers from a results file
// named after the program in the current folder.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "answers/results_file.h"
#include "app/main_window.h"
#include "bench_timing.h"
#include "judging/answer_verdict.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "ui/questions/answer_field.h"
#include "ui/questions/judgement_view.h"
#include "ui/questions/pictures.h"
#include "vocabulary/ids.h"

namespace {

// The box the question panel fits every picture into.
constexpr int pictureBox = 260;

bool fail(const char* what) {
  std::fprintf(stderr, "panel_bench: %s\n", what);
  return false;
}

// A player that told the person something at start-up (a quiz it could not
// read, a window it could not make) is not the one to be timed.
bool playerStarted(const PlayerSession& session) {
  for (const SeenMessageBox& box : session.startMessages())
    std::fprintf(stderr, "panel_bench: the player said \"%s\": %s\n", box.caption.c_str(), box.text.c_str());
  if (session.mainWindow() == nullptr || currentQuiz == nullptr) return fail("the player did not start");
  return session.startMessages().empty();
}

// True when every question of the built panel shows a picture.
bool panelShowsEveryPicture(int questions) {
  for (int q = 1; q <= questions; ++q) {
    HWND picture = GetDlgItem(questionPanel, pictureBase + q);
    if (picture == nullptr || SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) == 0) return false;
  }
  return true;
}

// Decodes and scales the quiz's pictures once, as the panel does, and gives
// the time taken; the bitmaps are released after the clock stops, since the
// panel keeps its own. Negative when a picture did not load.
double timePictures(int questions) {
  std::vector<HBITMAP> bitmaps;
  bitmaps.reserve(questions);
  double start = nowMilliseconds();
  for (int q = 1; q <= questions; ++q)
    bitmaps.push_back(loadScaledPicture(mediaResourceBase + q, pictureBox, pictureBox));
  double elapsed = nowMilliseconds() - start;
  bool complete = true;
  for (HBITMAP bitmap : bitmaps) {
    complete = complete && bitmap != nullptr;
    if (bitmap != nullptr) DeleteObject(bitmap);
  }
  return complete ? elapsed : -1;
}

double timeJudging(int fields) {
  double start = nowMilliseconds();
  // Each field as leaving it judges it: its texts read, judged and shown,
  // without the answers being kept.
  TypedAnswer typed;
  for (int k = 1; k <= fields; ++k) {
    readTypedAnswer(questionPanel, answerFieldBase + k, typed);
    judgeTypedAnswer(questionPanel, typed, nullptr);
  }
  return nowMilliseconds() - start;
}

struct StartUpRound {
  int questions = 0;
  int fields = 0;
  double startUp = 0;
  double pictures = 0;
  double judging = 0;
};

// One player start-up, timed from loading the quiz module to the built panel,
// then one decoding of the same pictures while that player is still up (its
// media runtime holds COM, as it does during start-up), then one judging of
// every field.
bool runStartUpRound(const std::string& quiz, HWND markerWindow, Marker& marker, StartUpRound& round) {
  marker = Marker();
  PostMessageA(markerWindow, markerMessage, 0, 0);
  double start = nowMilliseconds();
  PlayerSession session(quiz);
  if (!playerStarted(session)) return false;
  if (marker.arrival == 0 || !marker.panelBuilt) return fail("the start-up marker was not taken after start-up");
  round.questions = currentQuiz->questionCount;
  round.fields = round.questions * currentQuiz->answersPerQuestion;
  if (!panelShowsEveryPicture(round.questions)) return fail("a question of the panel shows no picture");
  round.startUp = marker.arrival - start;
  round.pictures = timePictures(round.questions);
  if (round.pictures < 0) return fail("a picture could not be decoded");
  round.judging = timeJudging(round.fields);
  return true;
}

bool benchStartUp(const std::string& quiz, int runs) {
  Marker marker;
  HWND markerWindow = createMarkerWindow(marker);
  if (markerWindow == nullptr) return fail("no marker window");
  std::vector<double> startUps, pictures, judgings;
  StartUpRound round;
  bool ok = true;
  for (int run = 0; ok && run <= runs; ++run) {
    ok = runStartUpRound(quiz, markerWindow, marker, round);
    if (ok && run > 0) {
      startUps.push_back(round.startUp);
      pictures.push_back(round.pictures);
      judgings.push_back(round.judging);
    }
  }
  destroyMarkerWindow(markerWindow);
  if (!ok) return false;
  Summary startUp = summarise(startUps);
  Summary decoding = summarise(pictures);
  const std::string questions = std::to_string(round.questions);
  printSummary("start-up of a " + questions + "-question picture quiz to a built panel", startUp);
  printSummary("decoding and scaling its " + questions + " pictures once (same run)", decoding);
  std::printf("  %-56s %8.2f  (pictures: %.0f%% of start-up)\n", "ratio start-up / pictures (medians)",
              startUp.median / decoding.median, 100.0 * decoding.median / startUp.median);
  printSummary("judging its " + std::to_string(round.fields) + " fields once (same run)", summarise(judgings));
  return true;
}

// Every field holds text and no box says "BRAVO".
bool allFilledAndUnsolved(int fields, const char* text) {
  for (int k = 1; k <= fields; ++k) {
    char field[textSize] = {}, verdict[textSize] = {};
    GetDlgItemTextA(questionPanel, answerFieldBase + k, field, textSize);
    GetDlgItemTextA(questionPanel, feedbackBoxBase + k, verdict, textSize);
    if (lstrcmpA(field, text) != 0 || lstrcmpA(verdict, verdictBravo) == 0) return false;
  }
  return true;
}

// F1 from the first field, which holds a wrong answer, so that every field is
// unsolved before and after: each run fills and judges all of them. The two
// wrong answers take turns, so that every run changes every field's text.
bool benchFill(const std::string& quiz, int runs) {
  PlayerSession session(quiz);
  if (!playerStarted(session)) return false;
  MessageBoxWatcher watcher;
  const int fields = currentQuiz->questionCount * currentQuiz->answersPerQuestion;
  HWND first = GetDlgItem(questionPanel, answerFieldBase + 1);
  if (first == nullptr) return fail("the quiz has no answer field");
  const char* const wrongAnswers[2] = {"ROND", "CARRE"};
  std::vector<double> times;
  for (int run = 0; run <= runs; ++run) {
    const char* answer = wrongAnswers[run % 2];
    SetWindowTextA(first, answer);
    SetFocus(first);
    pumpMessages(20, questionPanel);
    double start = nowMilliseconds();
    fillUnsolvedFields(first);
    double elapsed = nowMilliseconds() - start;
    if (!allFilledAndUnsolved(fields, answer)) return fail("F1 left a field unfilled or solved");
    if (run > 0) times.push_back(elapsed);
  }
  // A save of every field, each run with other answers in them.
  std::vector<double> saves;
  for (int run = 0; run <= runs; ++run) {
    SetWindowTextA(GetDlgItem(questionPanel, answerFieldBase + fields), wrongAnswers[run % 2]);
    double start = nowMilliseconds();
    const bool saved = saveResults(typedAnswers(questionPanel));
    double elapsed = nowMilliseconds() - start;
    if (!saved) return fail("the answers could not be saved");
    if (run > 0) saves.push_back(elapsed);
  }
  pumpMessages(20, questionPanel);
  if (!watcher.seen().empty()) return fail(watcher.seen()[0].text.c_str());
  printSummary("a save of its " + std::to_string(fields) + " answers", summarise(saves));
  printSummary("F1 on " + std::to_string(fields) + " unsolved fields (" + std::to_string(currentQuiz->questionCount) +
                   " questions x " + std::to_string(currentQuiz->answersPerQuestion) + " answers)",
               summarise(times));
  return true;
}

int runsArgument(int argc, char** argv, int index, int fallback) {
  int runs = argc > index ? std::atoi(argv[index]) : fallback;
  return runs > 0 ? runs : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: panel_bench PICTURE-QUIZ.exe FILL-QUIZ.exe [START-UP-RUNS [F1-RUNS]]\n");
    return 2;
  }
  const int startUpRuns = runsArgument(argc, argv, 3, 7);
  const int fillRuns = runsArgument(argc, argv, 4, 7);
  std::printf("panel_bench (%s): median and minimum of %d start-up rounds and %d F1 runs, after one warm-up\n",
              sizeof(void*) == 8 ? "x86_64" : "i686", startUpRuns, fillRuns);
  std::fflush(stdout);
  bool ok = benchStartUp(argv[1], startUpRuns);
  std::fflush(stdout);
  ok = benchFill(argv[2], fillRuns) && ok;
  std::fflush(stdout);
  return ok ? 0 : 1;
}
