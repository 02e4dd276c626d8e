#include "app/main_window.h"

#include <string>

#include "answers/results_file.h"
#include "answers/save_prompt.h"
#include "app/single_instance.h"
#include "codec/cp1252.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_resources.h"
#include "system/window_text.h"
#include "ui/controls.h"
#include "ui/questions/answer_field.h"
#include "ui/questions/media_playback.h"
#include "ui/questions/media_runtime.h"
#include "ui/questions/scrolling.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

HBRUSH labelBrush = nullptr;

namespace {

LRESULT onCreate(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  createLabel(window, versionText, 725, client.bottom - 16, 130, 15, versionLabelId);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_QUESTION)));
  return 0;
}

// The version label ends 5 pixels from the right edge, and is as wide as its
// text in its own font, so that the whole text shows whatever that font is.
constexpr int versionLabelRightMargin = 5;

int labelWidth(HWND label) {
  WCHAR text[textSize] = {};
  GetWindowTextW(label, text, textSize);
  HDC context = GetDC(label);
  HGDIOBJ old = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(context, text, lstrlenW(text), &size);
  SelectObject(context, old);
  ReleaseDC(label, context);
  return size.cx;
}

// Lays the panels and the label out in the client area; a window that does
// not exist yet is skipped.
LRESULT onSize(HWND window, WPARAM kind) {
  if (kind == SIZE_MINIMIZED) return 0;
  RECT client;
  GetClientRect(window, &client);
  if (questionPanel != nullptr)
    SetWindowPos(questionPanel, nullptr, 5, 50, client.right - panelHorizontalMargins,
                 client.bottom - panelVerticalMargins, SWP_NOZORDER);
  if (headerPanel != nullptr)
    SetWindowPos(headerPanel, nullptr, 5, 2, client.right - panelHorizontalMargins, 49, SWP_NOZORDER);
  HWND label = GetDlgItem(window, versionLabelId);
  const int width = labelWidth(label);
  SetWindowPos(label, nullptr, client.right - versionLabelRightMargin - width, client.bottom - 16, width, 15,
               SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  return 0;
}

// Saves the answers before the window may close; a failure is put to the
// person. False when the window stays open.
bool saveBeforeEnding(HWND window) {
  if (questionPanel == nullptr) return true;
  switch (saveAnswersOrAsk(window, typedAnswers(questionPanel), SaveRequest::closing)) {
    case SaveOutcome::keepOpen: return false;
    case SaveOutcome::closeWithoutSaving: pauseKeepingAnswers(); return true;
    default: return true;
  }
}

LRESULT onClose(HWND window) {
  // From here a second start waits for this one to end, and starts in its
  // place, unless the person keeps the window.
  announceEnding();
  if (!saveBeforeEnding(window)) {
    announceMainWindow(window);
    return 0;
  }
  pauseKeepingAnswers();
  // What older versions left in the current folder, which is the quiz's own
  // only for a quiz program.
  if (!quizFileGiven()) DeleteFileW(leftoverSoundFile);
  PostQuitMessage(0);
  return 0;
}

// Logging off or shutting down ends the process without WM_CLOSE. Windows asks
// for an answer at once and no window here: the answers are saved without a
// word; when that fails, the reason Windows shows in its list of programs
// says so and the ending is held back, unless the system must end anyway.
LRESULT onQueryEndSession(HWND window, LPARAM reason) {
  if (questionPanel == nullptr) return TRUE;
  // One try at once; a file held for a moment is tried again, fully, once the
  // session really ends (WM_ENDSESSION).
  const TypedAnswers& answers = typedAnswers(questionPanel);
  if (!answersNeedSaving(answers) || saveResultsOnce(answers)) return TRUE;
  if ((reason & ENDSESSION_CRITICAL) != 0) return TRUE;
  ShutdownBlockReasonCreate(window, wideChars(widened(endSessionBlockedText)));
  return FALSE;
}

// The session really ends once this returns: the answers are written again
// (what changed since the question, or what failed then), and the temporary
// media files go. When the ending was stopped, the answers are kept as before.
LRESULT onEndSession(HWND window, bool ending) {
  ShutdownBlockReasonDestroy(window);
  if (!ending) {
    resumeKeepingAnswers();
    return 0;
  }
  if (questionPanel != nullptr) saveResults(typedAnswers(questionPanel));
  pauseKeepingAnswers();
  releaseMediaPlayer();
  removeMediaFilesNow();
  return 0;
}

LRESULT onCtlColorStatic(HDC context, HWND control) {
  if (GetWindowLongA(control, GWL_ID) != versionLabelId) return 0;
  SetTextColor(context, RGB(0, 0, 0));
  SetBkMode(context, TRANSPARENT);
  return reinterpret_cast<LRESULT>(labelBrush);
}

}  // namespace

bool registerMainWindowClass(HINSTANCE instance) {
  WCHAR className[textSize];
  widenText(mainWindowClass, className);
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = mainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
  windowClass.lpszClassName = className;
  return RegisterClassExW(&windowClass) != 0;
}

HWND createMainWindow(HINSTANCE instance, const char* caption) {
  WCHAR className[textSize];
  WCHAR wideCaption[textSize];
  widenText(mainWindowClass, className);
  widenText(caption, wideCaption);
  return CreateWindowExW(0, className, wideCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 544, 375,
                         nullptr, nullptr, instance, nullptr);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return onCreate(window);
    case WM_SIZE: return onSize(window, wParam);
    case WM_CLOSE: return onClose(window);
    case WM_QUERYENDSESSION: return onQueryEndSession(window, lParam);
    case WM_ENDSESSION: return onEndSession(window, wParam != FALSE);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_CTLCOLORSTATIC: return onCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MOUSEWHEEL: postWheelScroll(questionPanel, wParam); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND createLabel(HWND parent, const char* text, int x, int y, int width, int height, int id) {
  HWND label = makeControl(parent, "Static", text, WS_CHILD | WS_VISIBLE, Box{x, y, width, height}, id);
  setFont(label, guiFont(), TRUE);
  return label;
}

void centreWindow(HWND window, HWND reference) {
  RECT outer, own;
  GetWindowRect(reference, &outer);
  GetWindowRect(window, &own);
  int x = outer.left + ((outer.right - outer.left) - (own.right - own.left)) / 2;
  int y = outer.top + ((outer.bottom - outer.top) - (own.bottom - own.top)) / 2;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}
