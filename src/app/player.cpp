#include "app/player.h"

#include "answers/answers_place.h"
#include "app/first_window_size.h"
#include "app/main_window.h"
#include "quiz/quiz.h"
#include "quiz/quiz_loader.h"
#include "quiz/quiz_rules.h"
#include "system/window_text.h"
#include "ui/header/header_panel.h"
#include "ui/questions/answer_field.h"
#include "ui/questions/media_playback.h"
#include "ui/questions/media_runtime.h"
#include "ui/questions/question_panel.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

void showWindowError() {
  showMessage(nullptr, mainWindowError, informationCaption, MB_ICONINFORMATION);
}

HWND createPanel(HINSTANCE instance, int templateId, HWND parent, DLGPROC procedure) {
  return CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), parent, procedure, 0);
}

Box boxOf(const RECT& rect) { return Box{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

// The main window opens as large as the questions need to show their first row
// whole, across and down, within the work area of its screen; 544 x 375 is the
// smallest it opens at. It stays centred over the desktop as far as the work
// area allows.
void fitMainWindowToContent(HWND mainWindow) {
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(mainWindow, GWL_STYLE)), FALSE, 0);
  // The panel's border and scroll bars: both bars always show, disabled when
  // the content fits.
  RECT panelWindow, panelClient;
  GetWindowRect(questionPanel, &panelWindow);
  GetClientRect(questionPanel, &panelClient);
  FirstWindowSizing sizing;
  sizing.contentWidth = contentWidth;
  sizing.contentHeight = contentHeight;
  sizing.extraWidth = (frame.right - frame.left) + panelHorizontalMargins +
                      (panelWindow.right - panelWindow.left) - panelClient.right;
  sizing.extraHeight = (frame.bottom - frame.top) + panelVerticalMargins +
                       (panelWindow.bottom - panelWindow.top) - panelClient.bottom;
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  sizing.desktop = boxOf(desktop);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  sizing.workArea = GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST), &monitor)
                        ? boxOf(monitor.rcWork)
                        : sizing.desktop;
  const Box window = firstWindowBox(sizing);
  SetWindowPos(mainWindow, nullptr, window.x, window.y, window.width, window.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// What the person types first goes where they can see it: the field that
// holds the focus is brought into view with its feedback box.
void showFocusedField() {
  HWND focus = GetFocus();
  if (focus == nullptr || GetParent(focus) != questionPanel) return;
  const int id = GetDlgCtrlID(focus);
  if (id > answerFieldBase && id <= answerFieldBase + maxAnswerFieldCount) bringAnswerIntoView(focus);
}

}  // namespace

HWND startPlayer(HINSTANCE instance, bool settlingAnswers) {
  if (!registerMainWindowClass(instance)) {
    showWindowError();
    return nullptr;
  }
  labelBrush = CreateSolidBrush(RGB(212, 208, 200));
  currentQuiz = new Quiz();
  loadQuiz(*currentQuiz);
  if (settlingAnswers) settleAnswersPlace(answerFieldCount(*currentQuiz));
  startMediaRuntime();

  HWND mainWindow = createMainWindow(instance, currentQuiz->title);
  if (mainWindow == nullptr) {
    showWindowError();
    return nullptr;
  }
  centreWindow(mainWindow, GetDesktopWindow());

  headerPanel = createPanel(instance, headerPanelTemplate, mainWindow, headerPanelProc);
  if (headerPanel == nullptr) {
    showWindowError();
    return nullptr;
  }
  ShowWindow(headerPanel, SW_SHOWNORMAL);
  currentQuiz->headerPanelWindow = headerPanel;

  questionPanel = createPanel(instance, questionPanelTemplate, mainWindow, questionPanelProc);
  if (questionPanel == nullptr) {
    showWindowError();
    return nullptr;
  }
  fitMainWindowToContent(mainWindow);
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  ShowWindow(questionPanel, SW_SHOWNORMAL);
  SendMessageW(questionPanel, WM_VSCROLL, SB_TOP, 0);
  showFocusedField();
  return mainWindow;
}

int runMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(questionPanel, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void shutDownPlayer(HWND mainWindow) {
  if (questionPanel != nullptr) EndDialog(questionPanel, 0);
  if (headerPanel != nullptr) DestroyWindow(headerPanel);
  if (currentQuiz != nullptr) {
    releaseMediaPlayer();  // the control lets go of its file before the files go
    stopMediaRuntime(mainWindow);
  }
  DeleteObject(labelBrush);
  labelBrush = nullptr;
  delete currentQuiz;
  currentQuiz = nullptr;
  headerPanel = nullptr;
  questionPanel = nullptr;
}
