// Helps the screenshot script, which cannot see Windows windows from outside:
//   window_tool wait SECONDS   waits for the player's main window, answering message boxes
//   window_tool close          posts WM_CLOSE to the player's main window
//   window_tool scroll STEPS   scrolls the question panel down by STEPS lines
//   window_tool size W H       gives the player's main window that size, at the top left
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
  if (argc >= 3 && std::strcmp(argv[1], "scroll") == 0) {
    HWND window = FindWindowA(playerClass, nullptr);
    HWND panel = nullptr;
    // The question panel is the child dialog with a vertical scroll bar.
    while ((panel = FindWindowExA(window, panel, "#32770", nullptr)) != nullptr)
      if (GetWindowLongA(panel, GWL_STYLE) & WS_VSCROLL) break;
    if (panel == nullptr) return 1;
    for (int i = std::atoi(argv[2]); i > 0; --i) SendMessageA(panel, WM_VSCROLL, SB_LINEDOWN, 0);
    return 0;
  }
  return 2;
}
