// Enter in a sound quiz, typed on the real keyboard of the real player: the
// play and stop buttons are default push buttons, and the player's message
// loop hands every key to IsDialogMessage, which on Enter presses the focused
// push button, or else the dialog's default one. Enter in an answer field
// judges that field and plays nothing; Enter on a play button plays its sound.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "judging/answer_verdict.h"
#include "vocabulary/ids.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

std::string fixture(const std::string& name) { return environmentOr("FOBBA_FIXTURES", ".") + "\\" + name; }

// The window that has the keyboard focus in the player's thread.
HWND focusOf(HWND mainWindow) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(mainWindow, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// Waits until the control has the focus, for at most a few seconds.
bool focusWithin(HWND mainWindow, HWND control) {
  for (int i = 0; i < 100 && focusOf(mainWindow) != control; ++i) Sleep(20);
  return focusOf(mainWindow) == control;
}

// Makes the player the foreground window and gives the control the focus,
// as a click would: the keyboard then types into that control.
bool focusControl(HWND mainWindow, HWND control) {
  SetForegroundWindow(mainWindow);
  const DWORD ours = GetCurrentThreadId(), theirs = GetWindowThreadProcessId(mainWindow, nullptr);
  AttachThreadInput(ours, theirs, TRUE);
  SetFocus(control);
  AttachThreadInput(ours, theirs, FALSE);
  return focusWithin(mainWindow, control) && GetForegroundWindow() == mainWindow;
}

// A key pressed and released on the keyboard, with Shift held if asked: the
// input goes through the system's queue to the focused window of the
// foreground thread, and from there through the player's own GetMessage and
// IsDialogMessage.
bool pressKey(WORD virtualKey, bool shift = false) {
  INPUT keys[4] = {};
  UINT count = 0;
  auto add = [&](WORD key, DWORD flags) {
    keys[count].type = INPUT_KEYBOARD;
    keys[count].ki.wVk = key;
    keys[count].ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    keys[count++].ki.dwFlags = flags;
  };
  if (shift) add(VK_SHIFT, 0);
  add(virtualKey, 0);
  add(virtualKey, KEYEVENTF_KEYUP);
  if (shift) add(VK_SHIFT, KEYEVENTF_KEYUP);
  return SendInput(count, keys, sizeof(INPUT)) == count;
}

// The box's text once it no longer reads as before, or as before after a while.
std::string verdictAfter(HWND box, const std::string& before) {
  std::string text;
  for (int i = 0; i < 100 && (text = windowText(box)) == before; ++i) Sleep(50);
  return text;
}

// Waits until a sound's file is there, for at most a few seconds.
bool appears(const std::string& name) {
  for (int i = 0; i < 100 && !fileExists(name); ++i) Sleep(50);
  return fileExists(name);
}

TEST(SoundQuizKeys, EnterInAnAnswerFieldJudgesItAndPlaysNothingWhileEnterOnAPlayButtonPlays) {
  const std::string work = makeWorkFolder("sound-keys");
  DeleteFileA((work + "\\" + pupilAnswersName("sound")).c_str());
  PlayerProcess process(fixture("sound.exe"), work, "sound.exe");
  ASSERT_TRUE(process.started());
  MessageBoxWatcher watcher(process.id());
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  ASSERT_NE(panel, nullptr);
  const std::string folder = mediaFolderOf(process.id());
  HWND play1 = GetDlgItem(panel, playButtonBase + 1), play2 = GetDlgItem(panel, playButtonBase + 2);
  ASSERT_NE(play1, nullptr);
  ASSERT_TRUE(GetWindowLongA(play1, GWL_STYLE) & BS_DEFPUSHBUTTON) << "the play buttons are default buttons";

  // Each field in turn, with a right answer and a wrong one: Enter judges the
  // field, which keeps the focus and its text, and no sound starts.
  const struct {
    int field;
    const char* typed;
    const char* verdict;
  } cases[] = {{1, "la", verdictBravo}, {2, "re", verdictPresque}, {3, "mi", verdictBravo}};
  for (const auto& c : cases) {
    HWND field = GetDlgItem(panel, answerFieldBase + c.field);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(focusControl(mainWindow, field)) << "field " << c.field;
    SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.typed), SMTO_ABORTIFHUNG, 5000, nullptr);
    HWND box = GetDlgItem(panel, feedbackBoxBase + c.field);
    const std::string before = windowText(box);
    ASSERT_NE(before, c.verdict) << "field " << c.field;
    ASSERT_TRUE(pressKey(VK_RETURN));
    // Enter is judged as it is released; a press of a default button would
    // have come with the key going down, before the verdict.
    EXPECT_EQ(verdictAfter(box, before), c.verdict) << "field " << c.field;
    EXPECT_EQ(mediaFilesIn(folder), 0) << "Enter in field " << c.field << " played a sound (" << folder << ")";
    EXPECT_EQ(focusOf(mainWindow), field) << "field " << c.field;
    EXPECT_EQ(windowText(field), c.typed);
  }

  // Back to field 1 by the dialog's own keys, by way of question 1's play
  // button, whose focus the dialog manager may take for a default button of
  // its own: Enter in the field judges it all the same.
  ASSERT_TRUE(focusControl(mainWindow, GetDlgItem(panel, answerFieldBase + 1)));
  for (HWND expected : {GetDlgItem(panel, stopButtonBase + 1), play1}) {
    ASSERT_TRUE(pressKey(VK_TAB, true));
    ASSERT_TRUE(focusWithin(mainWindow, expected));
  }
  for (HWND expected : {GetDlgItem(panel, stopButtonBase + 1), GetDlgItem(panel, answerFieldBase + 1)}) {
    ASSERT_TRUE(pressKey(VK_TAB));
    ASSERT_TRUE(focusWithin(mainWindow, expected));
  }
  HWND box1 = GetDlgItem(panel, feedbackBoxBase + 1);
  SendMessageTimeoutA(GetDlgItem(panel, answerFieldBase + 1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("lu"),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
  ASSERT_TRUE(pressKey(VK_RETURN));
  EXPECT_EQ(verdictAfter(box1, verdictBravo), verdictQuasiment);
  EXPECT_EQ(mediaFilesIn(folder), 0) << "Enter in field 1 after a play button had the focus played a sound";

  // The same key on a play button plays that button's sound: what the fields
  // saw is the real keyboard going through the player's dialog handling.
  ASSERT_TRUE(focusControl(mainWindow, play2));
  ASSERT_TRUE(pressKey(VK_RETURN));
  EXPECT_TRUE(appears(folder + "fobba2.mp3")) << folder;
  EXPECT_FALSE(fileExists(folder + "fobba1.mp3"));

  Sleep(300);
  const auto boxes = watcher.seen();
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  EXPECT_EQ(readFileBytes(work + "\\" + pupilAnswersName("sound")), "lu\r\nre\r\nmi\r\n");
}

}  // namespace
