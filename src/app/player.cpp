#include "app/player.h"

#include "vocabulary/ids.h"
#include "app/main_window.h"
#include "app/media_runtime.h"
#include "vocabulary/texts.h"
#include "quiz/quiz.h"
#include "quiz/quiz_loader.h"
#include "ui/header/header_panel.h"
#include "ui/questions/media_playback.h"
#include "ui/questions/question_panel.h"
#include "ui/window_text.h"

namespace {

void showWindowError() {
  showMessage(nullptr, mainWindowError, informationCaption, MB_ICONINFORMATION);
}

HWND createPanel(HINSTANCE instance, int templateId, HWND parent, DLGPROC procedure) {
  return CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), parent, procedure, 0);
}

}  // namespace

HWND startPlayer(HINSTANCE instance) {
  if (!registerMainWindowClass(instance)) {
    showWindowError();
    return nullptr;
  }
  labelBrush = CreateSolidBrush(RGB(212, 208, 200));
  currentQuiz = new Quiz();
  loadQuiz(*currentQuiz);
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
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  ShowWindow(questionPanel, SW_SHOWNORMAL);
  SendMessageW(questionPanel, WM_VSCROLL, SB_TOP, 0);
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
