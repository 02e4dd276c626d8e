// The real player started as a process of its own.
#include <gtest/gtest.h>

#include "vocabulary/texts.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

std::string player() { return environmentOr("FOBBA_PLAYER", "fobba.exe"); }

TEST(PlayerStart, BarePlayerReportsTheMissingQuizOpensAndClosesCleanly) {
  std::string work = makeWorkFolder("bare");
  std::string results = work + "\\" + pupilAnswersName("bare");
  std::string leftover = work + "\\fobba.mp3";
  // Otherwise an earlier run's file could satisfy the check at the end.
  DeleteFileA(results.c_str());
  // Planted so that the last check can tell whether the player removes it.
  writeFileBytes(leftover, "ID3");

  PlayerProcess process(player(), work, "bare.exe");
  ASSERT_TRUE(process.started());
  std::vector<SeenMessageBox> boxes;
  HWND mainWindow;
  {
    MessageBoxWatcher watcher(process.id());
    mainWindow = process.waitForMainWindow();
    // Gives a message box that comes after the window time to be seen.
    Sleep(300);
    boxes = watcher.seen();
  }
  ASSERT_NE(mainWindow, nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Fobba");
  // Split after \xE9 because a hex escape swallows every hex digit that follows, and the c of
  // "cryptage" is one.
  EXPECT_EQ(boxes[0].text, "Erreur dans le d\xE9" "cryptage des reponses");
  EXPECT_EQ(windowText(mainWindow), "nom du fobba");

  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  EXPECT_TRUE(fileExists(results));
  EXPECT_EQ(readFileBytes(results), "");
  EXPECT_FALSE(fileExists(leftover));
}

}  // namespace
