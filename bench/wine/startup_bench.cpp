// Start-up of picture quizzes beside a text quiz of as many questions, in
// process under Wine (or Windows): for each quiz, its file size and the time
// from loading it to a built question panel, and that time as a multiple of
// the text quiz's. The photo quizzes of make-bench-quizzes.sh come here twice:
// built with --keep-pictures (the photos stored as they are) and built as
// quizpack builds by default (each photo made to the player's measure).
//
// Usage: startup_bench RUNS TEXT-QUIZ.exe QUIZ.exe...
// Run it in an empty folder, as panel_bench: no results file is restored.
//
// Usage: startup_bench rows RUNS TEXT-96.exe
// The start-up of a 96-question text quiz with its answers file (a third of
// them right, a third nearly, a third wrong), beside a window of 96 bare text
// rows made with the same controls (number, question, field focused as it is
// made, feedback box) and nothing else; then where the quiz's time goes:
// loading and unpacking, the first judging of every field, the rest.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_timing.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "quiz/quiz_loader.h"
#include "ui/header/header_panel.h"
#include "ui/questions/judgement_view.h"
#include "ui/questions/question_panel.h"
#include "vocabulary/ids.h"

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

// The goal of a text quiz with its answers: within 1.3 times the bare rows.
constexpr double rowsGoalRatio = 1.3;
constexpr int rowCount = 96;
constexpr const wchar_t* bareWindowClass = L"FobbaBareRows";

LRESULT CALLBACK bareWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND bareControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width,
                 int height, int id) {
  return CreateWindowExW(0, className, text, style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// The rows of the text layout, as bare as they come.
INT_PTR CALLBACK bareRowsProc(HWND panel, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  const DWORD box = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTERIMAGE | SS_CENTER;
  for (int i = 1, y = 5; i <= rowCount; ++i, y += 25) {
    wchar_t number[16], question[32];
    swprintf(number, 16, L"%d.", i);
    swprintf(question, 32, L"Question %d", i);
    SendMessageW(bareControl(panel, L"Static", number, WS_CHILD | WS_VISIBLE | SS_RIGHT, 26, y + 2, 19, 17, 153),
                 WM_SETFONT, reinterpret_cast<WPARAM>(gui), TRUE);
    SendMessageW(bareControl(panel, L"Static", question, box, 50, y, 550, 20, 3000), WM_SETFONT,
                 reinterpret_cast<WPARAM>(gui), TRUE);
    HWND field = bareControl(panel, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                             610, y, 100, 20, 4000 + i);
    SetFocus(field);
    SendMessageW(bareControl(panel, L"Static", L"?", box, 720, y, 100, 20, 5000 + i), WM_SETFONT,
                 reinterpret_cast<WPARAM>(gui), TRUE);
  }
  return TRUE;
}

// One start-up of the bare rows, timed as the player's: to the marker.
bool startBareRows(HWND markerWindow, Marker& marker, double& elapsed) {
  marker = Marker();
  PostMessageW(markerWindow, markerMessage, 0, 0);
  const double start = nowMilliseconds();
  // As the player's session, which watches for message boxes while it starts.
  MessageBoxWatcher watcher;
  HWND window = CreateWindowExW(0, bareWindowClass, L"Rows", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 900,
                                700, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND panel = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(questionPanelTemplate), window,
                                  bareRowsProc, 0);
  if (window == nullptr || panel == nullptr) return fail("the bare rows' window was not made");
  SetWindowPos(panel, nullptr, 5, 50, 870, 600, SWP_NOZORDER);
  ShowWindow(window, SW_SHOWNORMAL);
  ShowWindow(panel, SW_SHOWNORMAL);
  // The marker is taken by the loop, once start-up is over; questionPanel is
  // pointed at these rows so that the marker sees them made.
  HWND playerPanel = questionPanel;
  questionPanel = panel;
  MSG message;
  while (marker.arrival == 0 && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  questionPanel = playerPanel;
  elapsed = marker.arrival - start;
  DestroyWindow(window);
  MSG rest;
  while (PeekMessageW(&rest, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&rest);
  return true;
}

// The answers file of the 96-question quiz: right, nearly right and wrong in turn.
void writeAnswers() {
  std::string answers;
  for (int i = 1; i <= rowCount; ++i) {
    const std::string right = "REPONSE" + std::to_string(i);
    if (i % 3 == 0) answers += right;
    else if (i % 3 == 1) answers += right.substr(0, right.size() - 1);
    else answers += "AUTRE CHOSE";
    answers += "\r\n";
  }
  writeFileBytes(resultsName(), answers);
}

double timeOf(void (*work)(), int runs) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double start = nowMilliseconds();
    work();
    times.push_back(nowMilliseconds() - start);
  }
  return summarise(times).median;
}

void loadOnce() {
  Quiz* quiz = new Quiz();
  loadQuiz(*quiz);
  delete quiz;
}

HWND benchParent = nullptr;
HWND benchPanel = nullptr;

void judgeEveryField() { judgeEveryAnswerField(benchPanel, rowCount); }

// Destroyed windows are let go of once their last messages are handled.
void destroyAndPump(HWND window) {
  DestroyWindow(window);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

void makeHeaderPanel() {
  destroyAndPump(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(headerPanelTemplate), benchParent,
                                    headerPanelProc, 0));
}

void makeQuestionPanel() {
  destroyAndPump(CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(questionPanelTemplate), benchParent,
                                    questionPanelProc, 0));
}

int compareWithBareRows(int runs, const std::string& quiz) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = bareWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
  windowClass.lpszClassName = bareWindowClass;
  if (RegisterClassExW(&windowClass) == 0) return fail("no class for the bare rows") ? 0 : 1;

  Marker marker;
  HWND markerWindow = createMarkerWindow(marker);
  if (markerWindow == nullptr) return fail("no marker window") ? 0 : 1;
  // Turn about, so that both see the same machine: a warm-up of each first.
  std::vector<double> bare, player;
  writeAnswers();
  bool ok = true;
  for (int run = 0; ok && run <= runs; ++run) {
    double elapsed = 0;
    ok = startBareRows(markerWindow, marker, elapsed);
    if (ok && run > 0) bare.push_back(elapsed);
    if (ok) ok = startOnce(quiz, markerWindow, marker, elapsed);
    if (ok && run > 0) player.push_back(elapsed);
  }
  destroyMarkerWindow(markerWindow);
  if (!ok) return 1;
  const Summary bareRows = summarise(bare), text = summarise(player);
  printSummary("96 bare text rows", bareRows);
  printSummary(baseName(quiz) + " with its answers", text);
  const double ratio = text.median / bareRows.median;
  std::printf("  %-56s %8.2f x the bare rows (%.2f x by the minima); start-up %s %.1f x\n", "", ratio,
              text.minimum / bareRows.minimum, ratio <= rowsGoalRatio ? "within" : "NOT within", rowsGoalRatio);

  // Where the quiz's time goes: each part made again on its own, hidden, in
  // the quiz's running session (the last panel made is the one the player's
  // state then follows; nothing is used after this).
  PlayerSession session(quiz);
  if (session.mainWindow() == nullptr) return fail("the quiz did not start") ? 0 : 1;
  benchParent = session.mainWindow();
  const double loading = timeOf(loadOnce, runs), header = timeOf(makeHeaderPanel, runs),
               panel = timeOf(makeQuestionPanel, runs);
  HWND spare = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(questionPanelTemplate), benchParent,
                                  questionPanelProc, 0);
  benchPanel = spare;
  const double judging = timeOf(judgeEveryField, runs);
  DestroyWindow(spare);
  std::printf("  its parts, each made again alone: loading and unpacking the quiz %.1f ms, the header panel %.1f ms,"
              " the question panel %.1f ms (its first judging of %d fields %.1f ms of it)\n",
              loading, header, panel, rowCount, judging);
  std::fflush(stdout);
  DeleteFileA(resultsName().c_str());
  return ratio <= rowsGoalRatio ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "rows") == 0) {
    int runs = std::atoi(argv[2]);
    std::printf("startup_bench (%s): a text quiz with its answers beside bare rows, median and minimum of %d runs\n",
                sizeof(void*) == 8 ? "x86_64" : "i686", runs > 0 ? runs : 7);
    return compareWithBareRows(runs > 0 ? runs : 7, argv[3]);
  }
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
