// The answers saved as they are judged, every failed save told where the
// person can act on it, and the quiz's own texts shown as written.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "app/ids.h"
#include "app/main_window.h"
#include "checking/results_file.h"
#include "player_session.h"

namespace {

// Drives a whole quiz session through focus changes, keys and buttons, then reads the results file
// back from disk. Text put in a field reaches the file only when the field is judged or a save is
// asked for. To make saves fail, a lock keeps the file open; releasing it lets the next attempt
// succeed. Message boxes are collected by a watcher that must exist before the action that may
// raise them. The file has one line per question, blanks included, so one answer followed by these
// five line ends is a full file for five questions.
const std::string fiveEmptyLines = "\r\n\r\n\r\n\r\n\r\n";

// Holds the results file open without sharing, as another program may.
class LockedResults {
 public:
  // OPEN_EXISTING fails when there is no file, so an empty one is made first. The share mode of 0
  // then refuses every other open until release. The constructor cannot report a failure, so tests
  // ask held().
  LockedResults() {
    if (!fileExists(resultsName())) writeFileBytes(resultsName(), "");
    lock_ = CreateFileA(resultsName().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  ~LockedResults() { release(); }
  bool held() const { return lock_ != INVALID_HANDLE_VALUE; }
  // The handle is reset after closing, so a second call does nothing; the destructor relies on
  // this when a test has already released the lock.
  void release() {
    if (held()) CloseHandle(lock_);
    lock_ = INVALID_HANDLE_VALUE;
  }

 private:
  // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null, so the same value serves for
  // "not held".
  HANDLE lock_ = INVALID_HANDLE_VALUE;
};

// This neither moves the focus nor judges. The caller puts the focus in the field, then leaves it
// or presses a key.
void typeAnswer(int fieldId, const char* text) { SetDlgItemTextA(questionPanel, fieldId, text); }

TEST(SavingAsAnswered, AJudgementWritesTheAnswersOnlyWhenOneChanged) {
  QuizSession quiz("text.exe", "Paris\r\n");
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n") << "nothing is written at start-up";
  // With the file gone, its mere presence later shows that something was written, even if the
  // content were the same.
  DeleteFileA(resultsName().c_str());
  focusField(4002);
  focusField(4003);
  EXPECT_FALSE(fileExists(resultsName())) << "leaving a field that did not change writes nothing";

  typeAnswer(4003, "Rome");
  focusField(4004);
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n\r\nRome\r\n\r\n\r\n");
  typeAnswer(4004, "Varsovie");
  pressKey(VK_RETURN);
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n\r\nRome\r\nVarsovie\r\n\r\n");
}

TEST(SavingAsAnswered, F1SavesTheFilledFields) {
  QuizSession quiz("text.exe");
  focusField(4001);
  typeAnswer(4001, "ROME");
  // F1 copies the one typed answer into all five fields and saves them at once, with no field left
  // first.
  pressKey(VK_F1);
  EXPECT_EQ(readFileBytes(resultsName()), "ROME\r\nROME\r\nROME\r\nROME\r\nROME\r\n");
}

TEST(SavingAsAnswered, AFailureAfterAJudgementSaysNothingAndClosingTellsIt) {
  QuizSession quiz("text.exe", "Paris\r\n");
  // Taken after the session has read its answers, and destroyed before the session, so the file is
  // free again when the session is torn down, even if an ASSERT ends the test early.
  LockedResults lock;
  ASSERT_TRUE(lock.held());
  std::vector<SeenMessageBox> boxes;
  {
    MessageBoxWatcher watcher(GetCurrentProcessId(), keepWindowOpenId);
    focusField(4002);
    typeAnswer(4002, "Athenes");
    pressKey(VK_RETURN);
    focusField(4003);
    pumpMessages(100);
    EXPECT_TRUE(watcher.seen().empty()) << "a judgement that cannot save is silent";

    quiz.session().close();
    pumpMessages(100);
    // Copied out because the watcher ends with this block, while the boxes are checked after it.
    boxes = watcher.seen();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Fobba");
  EXPECT_NE(boxes[0].text.find(resultsFilePath()), std::string::npos) << boxes[0].text;
  // The split after \xE9 keeps the "e" that follows, itself a hex digit, out of the escape.
  EXPECT_EQ(boxes[0].buttons, (std::vector<std::string>{"&R\xE9" "essayer", "&Garder la fen\xEAtre ouverte",
                                                         "Fermer &sans enregistrer"}));
  MSG quit;
  // Closing the window for good posts WM_QUIT, so none in the queue means the close was called
  // off. The last check expects one once the save works.
  EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the window stays open";
  EXPECT_EQ(textOf(questionPanel, 4002), "Athenes");

  lock.release();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n");
  quiz.session().close();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\nAthenes\r\n\r\n\r\n\r\n");
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// F2 and "Sauver" tell a failure once each, and offer to try again or to go
// back to the quiz; there is nothing to close.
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
  // One box for each of the two requests: neither is silent because the other has already told the
  // failure.
  ASSERT_EQ(boxes.size(), 2u);
  for (const SeenMessageBox& box : boxes) {
    EXPECT_EQ(box.caption, "Fobba");
    EXPECT_NE(box.text.find(resultsFilePath()), std::string::npos) << box.text;
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"&R\xE9" "essayer", "&Revenir au quiz"}));
  }
}

TEST(SaveOnDemand, TryingAgainOnceTheFileIsFreeSaves) {
  QuizSession quiz("text.exe");
  LockedResults lock;
  focusField(4001);
  typeAnswer(4001, "Paris");
  // Another program lets go of the file while the person reads the message.
  std::thread helper([&lock] {
    // The key press below does not return while the dialog is open, so another thread has to
    // answer it. The file is released before the retry is posted, or the retry would fail again;
    // it is released even if no dialog comes within 10 seconds.
    HWND dialog = waitForTopLevelWindow(GetCurrentProcessId(), "#32770", 10000);
    lock.release();
    if (dialog != nullptr) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(retrySaveId, BN_CLICKED), 0);
  });
  pressKey(VK_F2);
  // The helper uses the lock by reference, so it must finish before the lock goes out of scope.
  helper.join();
  pumpMessages(50);
  EXPECT_EQ(readFileBytes(resultsName()), "Paris" + fiveEmptyLines);
  EXPECT_EQ(findTopLevelWindow(GetCurrentProcessId(), "#32770"), nullptr);
}

TEST(QuizTexts, AnAmpersandShowsAsWritten) {
  QuizSession quiz("ampersand.exe");
  struct Case {
    HWND panel;
    int id;
    const char* text;
  } cases[] = {
      {questionPanel, questionTextId, "Tom & Jerry : qui est le chat ?"},
      {headerPanel, titleId, "Tom & Jerry"},
      {headerPanel, headlineId, "Questions & r\xE9ponses"},
      {headerPanel, authorId, "Dupont & fils"},
  };
  for (const Case& c : cases) {
    HWND control = GetDlgItem(c.panel, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX, SS_NOPREFIX) << c.id;
    EXPECT_EQ(textOf(c.panel, c.id), c.text) << c.id;
  }
}

}  // namespace
