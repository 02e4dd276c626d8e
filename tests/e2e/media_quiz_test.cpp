// The sound and video samples as a person plays them, from a folder where
// nothing the player writes can be written: the answers file's name is taken
// by a folder, and a locked file of the old temporary name lies there. The
// media play from the run's own temporary folder, which goes at the end.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "vocabulary/ids.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

std::string example(const std::string& name) { return environmentOr("FOBBA_EXAMPLES", ".") + "\\" + name; }

void press(HWND panel, int buttonId) {
  SendMessageTimeoutA(panel, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(panel, buttonId)), SMTO_ABORTIFHUNG, 10000, nullptr);
}

// Temporary folders of the player with that process id, whatever their number.
bool anyMediaFolderOf(DWORD processId) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  WIN32_FIND_DATAA found;
  std::string pattern = std::string(temporary) + "fobba-" + std::to_string(processId) + "-*";
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

class MediaSample : public testing::TestWithParam<const char*> {};

TEST_P(MediaSample, PlaysFromAFolderItCannotWriteAndLeavesNothingBehind) {
  const std::string name = GetParam();
  const std::string extension = name == "balles" ? ".avi" : ".mp3";
  std::string work = makeWorkFolder("media-" + name);
  const std::string planted = work + "\\fobba1" + extension;
  writeFileBytes(planted, "planted");
  HANDLE lock = CreateFileA(planted.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const std::string results = work + "\\" + pupilAnswersName(name);
  DeleteFileA(results.c_str());
  ASSERT_TRUE(CreateDirectoryA(results.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);

  PlayerProcess process(example(name + ".exe"), work, name + ".exe");
  ASSERT_TRUE(process.started());
  const std::string folder = mediaFolderOf(process.id());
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
    EXPECT_GT(readFileBytes(folder + "fobba1" + extension).size(), 1000u) << folder;
    press(panel, 7001);
    EXPECT_FALSE(fileExists(folder + "fobba1" + extension));
    press(panel, 6002);
    EXPECT_TRUE(fileExists(folder + "fobba2" + extension));
    Sleep(300);
    boxes = watcher.seen();
  }
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;

  // The answers cannot be written there either: closing with an answer typed
  // says so, and the person closes without saving.
  SendMessageTimeoutA(GetDlgItem(questionPanelOf(mainWindow), 4001), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>("chat"), SMTO_ABORTIFHUNG, 5000, nullptr);
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  HWND question = waitForSaveQuestion(process.id());
  ASSERT_NE(question, nullptr);
  EXPECT_NE(saveQuestionText(question).find(pupilAnswersName(name)), std::string::npos) << saveQuestionText(question);
  pressDialogButton(question, closeWithoutSavingId);
  EXPECT_EQ(process.waitForExit(), 0u);

  EXPECT_FALSE(anyMediaFolderOf(process.id())) << folder;
  EXPECT_FALSE(fileExists(work + "\\fobba2" + extension));
  CloseHandle(lock);
  EXPECT_EQ(readFileBytes(planted), "planted");
}

INSTANTIATE_TEST_SUITE_P(Examples, MediaSample, testing::Values("dictee", "balles"));

}  // namespace
