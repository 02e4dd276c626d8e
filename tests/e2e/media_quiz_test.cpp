// The sound and video samples as a person plays them: press play, press stop,
// play again, close. No temporary media file is left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "player_process.h"
#include "windows_test_support.h"

namespace {

std::string example(const std::string& name) { return environmentOr("FOBBA_EXAMPLES", ".") + "\\" + name; }

// The question panel is the main window's child dialog with a vertical scroll bar.
HWND questionPanelOf(HWND mainWindow) {
  HWND panel = nullptr;
  while ((panel = FindWindowExA(mainWindow, panel, "#32770", nullptr)) != nullptr)
    if (GetWindowLongA(panel, GWL_STYLE) & WS_VSCROLL) return panel;
  return nullptr;
}

void press(HWND panel, int buttonId) {
  SendMessageTimeoutA(panel, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(panel, buttonId)), SMTO_ABORTIFHUNG, 10000, nullptr);
}

class MediaSample : public testing::TestWithParam<const char*> {};

TEST_P(MediaSample, PlaysStopsAndLeavesNoTemporaryFile) {
  const std::string name = GetParam();
  const std::string extension = name == "balles" ? ".avi" : ".mp3";
  std::string work = makeWorkFolder("media-" + name);
  PlayerProcess process(example(name + ".exe"), work, name + ".exe");
  ASSERT_TRUE(process.started());
  std::vector<SeenMessageBox> boxes;
  HWND mainWindow;
  {
    MessageBoxWatcher watcher(process.id());
    mainWindow = process.waitForMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    HWND panel = questionPanelOf(mainWindow);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(GetDlgItem(panel, 6001), nullptr);

    press(panel, 6001);
    EXPECT_TRUE(fileExists(work + "\\fobba1" + extension));
    press(panel, 7001);
    EXPECT_FALSE(fileExists(work + "\\fobba1" + extension));
    press(panel, 6002);
    EXPECT_TRUE(fileExists(work + "\\fobba2" + extension));
    Sleep(300);
    boxes = watcher.seen();
  }
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(fileExists(work + "\\fobba" + std::to_string(n) + extension)) << n;
}

INSTANTIATE_TEST_SUITE_P(Examples, MediaSample, testing::Values("dictee", "balles"));

}  // namespace
