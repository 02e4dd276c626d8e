// Saving on demand (F2, "Sauver"): a failure is told once, in a dialog that
// names the file and offers to try again.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "answers/results_file.h"
#include "app/main_window.h"
#include "player_session.h"
#include "vocabulary/ids.h"

namespace {

// F2 and "Sauver" tell a failure once each, and offer to try again, to save
// elsewhere or to go back to the quiz; there is nothing to close.
TEST(SaveOnDemand, F2AndSauverTellAFailureOnce) {
  QuizSession quiz("text.exe");
  LockedResults lock;
  ASSERT_TRUE(lock.held());
  focusField(4001);
  typeAnswer(4001, "Paris");
  std::vector<SeenMessageBox> boxes;
  {
    MessageBoxWatcher watcher(GetCurrentProcessId(), keepWindowOpenId);
    pressKey(VK_F2);
    pumpMessages(100);
    SendDlgItemMessageA(headerPanel, saveButtonId, BM_CLICK, 0, 0);
    pumpMessages(100);
    boxes = watcher.seen();
  }
  ASSERT_EQ(boxes.size(), 2u);
  for (const SeenMessageBox& box : boxes) {
    EXPECT_EQ(box.caption, "Fobba");
    EXPECT_NE(box.text.find(resultsPath()), std::string::npos) << box.text;
    EXPECT_EQ(box.buttons,
              (std::vector<std::string>{"&R\xE9" "essayer", "Enregistrer &ailleurs\x85", "&Revenir au quiz"}));
  }
}

TEST(SaveOnDemand, TryingAgainOnceTheFileIsFreeSaves) {
  QuizSession quiz("text.exe");
  LockedResults lock;
  focusField(4001);
  typeAnswer(4001, "Paris");
  // Another program lets go of the file while the person reads the message.
  std::thread helper([&lock] {
    HWND dialog = waitForTopLevelWindow(GetCurrentProcessId(), "#32770", 10000);
    lock.release();
    if (dialog != nullptr) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(retrySaveId, BN_CLICKED), 0);
  });
  pressKey(VK_F2);
  helper.join();
  pumpMessages(50);
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(findTopLevelWindow(GetCurrentProcessId(), "#32770"), nullptr);
}

}  // namespace
