// Helps the screenshot script, which cannot see Windows windows from outside:
//   window_tool wait SECONDS   waits for the player's main window, answering message boxes
//   window_tool close          posts WM_CLOSE to the player's main window
//   window_tool scroll STEPS   scrolls the question panel down by STEPS lines
//   window_tool size W H       gives the player's main window that size, at the top left
//   window_tool press ID       clicks the question panel's button ID (a play button, say)
//   window_tool tab ID COUNT   gives answer field ID the focus, then presses Tab COUNT times
//   window_tool show CMD       ShowWindow on the player's main window (3 maximizes, 9 restores)
// Exit code 0 on success, 1 when no such window turned up.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* playerClass = "WindowsApp";

BOOL CALLBACK pressOk(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, "#32770") == 0 && IsWindowVisible(window))
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return TRUE;
}

// The question panel is the child dialog with a vertical scroll bar.
HWND questionPanel() {
  HWND window = FindWindowA(playerClass, nullptr);
  HWND panel = nullptr;
  while ((panel = FindWindowExA(window, panel, "#32770", nullptr)) != nullptr)
    if (GetWindowLongA(panel, GWL_STYLE) & WS_VSCROLL) return panel;
  return nullptr;
}

// Focus moves in another program's window only with its input attached to ours.
void pressTab(HWND panel, int fieldId, int count) {
  DWORD player = GetWindowThreadProcessId(panel, nullptr);
  AttachThreadInput(GetCurrentThreadId(), player, TRUE);
  SetForegroundWindow(GetParent(panel));
  SetFocus(GetDlgItem(panel, fieldId));
  for (int i = 0; i < count; ++i) {
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, VK_TAB, 1);
    Sleep(200);
    PostMessageA(GetFocus(), WM_KEYUP, VK_TAB, 0xC0000001);
    Sleep(200);
  }
  AttachThreadInput(GetCurrentThreadId(), player, FALSE);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "wait") == 0) {
    DWORD end = GetTickCount() + 1000 * std::atoi(argv[2]);
    while (FindWindowA(playerClass, nullptr) == nullptr) {
      if (static_cast<LONG>(end - GetTickCount()) <= 0) return 1;
      EnumWindows(pressOk, 0);
      Sleep(100);
    }
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "close") == 0) {
    HWND window = FindWindowA(playerClass, nullptr);
    if (window == nullptr) return 1;
    PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "size") == 0) {
    HWND window = FindWindowA(playerClass, nullptr);
    if (window == nullptr) return 1;
    SetWindowPos(window, nullptr, 0, 0, std::atoi(argv[2]), std::atoi(argv[3]), SWP_NOZORDER);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "show") == 0) {
    HWND window = FindWindowA(playerClass, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, std::atoi(argv[2]));
    return 0;
  }
  HWND panel = questionPanel();
  if (argc >= 3 && std::strcmp(argv[1], "scroll") == 0) {
    if (panel == nullptr) return 1;
    for (int i = std::atoi(argv[2]); i > 0; --i) SendMessageA(panel, WM_VSCROLL, SB_LINEDOWN, 0);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "press") == 0) {
    if (panel == nullptr) return 1;
    int id = std::atoi(argv[2]);
    SendMessageA(panel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, id)));
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "type") == 0) {
    if (panel == nullptr) return 1;
    SendDlgItemMessageA(panel, std::atoi(argv[2]), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]));
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "tab") == 0) {
    if (panel == nullptr) return 1;
    pressTab(panel, std::atoi(argv[2]), std::atoi(argv[3]));
    return 0;
  }
  return 2;
}
