// Sound and video in the real player: a question played again plays again,
// the video's host follows the play and stop buttons and goes when a video
// ends by itself, and the window keeps answering while a video plays.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "vocabulary/ids.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

std::string example(const std::string& name) { return environmentOr("FOBBA_EXAMPLES", ".") + "\\" + name; }

// True when the window's thread handled the click within the time.
bool press(HWND panel, int buttonId) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(panel, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(panel, buttonId)), SMTO_ABORTIFHUNG, 10000,
                             &result) != 0;
}

bool answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
}

RECT rectIn(HWND panel, HWND control) {
  RECT rect = {};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Waits until the host is hidden, for at most the time given.
bool hiddenWithin(HWND host, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 100) {
    if (!IsWindowVisible(host)) return true;
    Sleep(100);
  }
  return !IsWindowVisible(host);
}

// Question 2's video ends by itself and its host goes; question 1's then
// shows above its own buttons, and stop hides it. The window answers all along.
TEST(MediaReplay, AVideoEndsByItselfAndTheNextOneShowsUnderItsOwnButtons) {
  std::string work = makeWorkFolder("media-replay-video");
  PlayerProcess process(example("balles.exe"), work, "balles.exe");
  ASSERT_TRUE(process.started());
  MessageBoxWatcher watcher(process.id());
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  ASSERT_NE(panel, nullptr);
  HWND host = GetDlgItem(panel, playerHostId);
  ASSERT_NE(host, nullptr);

  ASSERT_TRUE(press(panel, playButtonBase + 2));
  Sleep(300);
  EXPECT_TRUE(answers(mainWindow)) << "the window stopped answering once the video played";
  EXPECT_TRUE(IsWindowVisible(host));
  const RECT second = rectIn(panel, host), button2 = rectIn(panel, GetDlgItem(panel, playButtonBase + 2));
  EXPECT_EQ(second.left, button2.left);
  EXPECT_LT(second.bottom, button2.top);
  // The sample's videos last two seconds.
  EXPECT_TRUE(hiddenWithin(host, 10000)) << "a video that ended by itself left its host in view";

  ASSERT_TRUE(press(panel, stopButtonBase + 2));
  ASSERT_TRUE(press(panel, playButtonBase + 1));
  Sleep(300);
  EXPECT_TRUE(IsWindowVisible(host));
  const RECT first = rectIn(panel, host), button1 = rectIn(panel, GetDlgItem(panel, playButtonBase + 1));
  EXPECT_EQ(first.left, button1.left) << "the host stayed where question 2's video was";
  ASSERT_TRUE(press(panel, stopButtonBase + 1));
  EXPECT_FALSE(IsWindowVisible(host)) << "stop left the video's host in view";
  EXPECT_TRUE(answers(mainWindow));
  EXPECT_TRUE(watcher.seen().empty()) << watcher.seen()[0].text;
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
}

// The same sound played twice is written once and played from it again,
// with nothing to tell.
TEST(MediaReplay, ASoundPlayedTwiceLeavesOneFile) {
  std::string work = makeWorkFolder("media-replay-sound");
  PlayerProcess process(example("dictee.exe"), work, "dictee.exe");
  ASSERT_TRUE(process.started());
  MessageBoxWatcher watcher(process.id());
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  ASSERT_NE(panel, nullptr);
  const std::string folder = mediaFolderOf(process.id());
  ASSERT_TRUE(press(panel, playButtonBase + 1));
  ASSERT_TRUE(press(panel, playButtonBase + 1));
  EXPECT_EQ(mediaFilesIn(folder), 1) << folder;
  EXPECT_GT(readFileBytes(folder + "fobba1.mp3").size(), 1000u);
  Sleep(300);
  EXPECT_TRUE(watcher.seen().empty()) << watcher.seen()[0].text;
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
}

}  // namespace
