// The player as IT installs it (tests/e2e/installer_test.sh installs
// fobba.msi first and names the installed fobba.exe in FOBBA_INSTALLED_PLAYER):
// given a quiz file it plays it with its answers beside it; a shell open of a
// .fobba file, as a double click does, shows the quiz's window; given a quiz
// program it plays that quiz. Skipped when nothing is installed.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "player_process.h"
#include "windows_test_support.h"

namespace {

// Copies a fixture into a work folder, opens it with the installed player and drives the window
// through messages to its controls. Two tests start the player directly with the quiz's path; the
// other goes through the shell, so Windows chooses the program. The answers file beside the quiz
// is then the evidence that the quiz was played.
std::string fixture(const std::string& name) { return environmentOr("FOBBA_FIXTURES", ".") + "\\" + name; }
std::string installedPlayer() { return environmentOr("FOBBA_INSTALLED_PLAYER", ""); }

// The text is sent and waited for, at most 5 seconds and less if the player hangs, so it is in the
// field before Return is posted.
void typeAndJudge(HWND panel, int fieldId, const char* text) {
  HWND field = GetDlgItem(panel, fieldId);
  SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  PostMessageA(field, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(field, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// Polls up to 100 times, 50 ms apart, about 5 seconds. The last bytes read are returned even
// without a match, so the caller's comparison shows what was there.
std::string waitForResults(const std::string& file, const std::string& want) {
  std::string bytes;
  for (int i = 0; i < 100 && (bytes = readFileBytes(file)) != want; ++i) Sleep(50);
  return bytes;
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    if (installedPlayer().empty()) GTEST_SKIP() << "FOBBA_INSTALLED_PLAYER names no installed player";
  }
};

TEST_F(Installed, ThePlayerGivenAQuizFilePlaysItWithItsAnswersBesideIt) {
  const std::string work = makeWorkFolder("installed-quiz-file");
  const std::string quiz = work + "\\capitales.fobba";
  ASSERT_TRUE(CopyFileA(fixture("text.fobba").c_str(), quiz.c_str(), FALSE));
  // Removes answers left by an earlier run, which could otherwise satisfy the check below.
  DeleteFileA((work + "\\" + pupilAnswersName("capitales")).c_str());
  PlayerProcess process(installedPlayer(), makeWorkFolder("installed-current"), quiz, true);
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(windowText(mainWindow), "Capitales d'Europe");
  typeAndJudge(questionPanelOf(mainWindow), 4001, "Paris");
  const std::string answers = work + "\\" + pupilAnswersName("capitales");
  // Checked before the window is closed: the answer must reach the file while the player is still
  // running.
  EXPECT_EQ(waitForResults(answers, "Paris\r\n\r\n\r\n\r\n\r\n"), "Paris\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
}

TEST_F(Installed, AShellOpenOfAQuizFileShowsTheQuizWindow) {
  const std::string work = makeWorkFolder("installed-shell-open");
  const std::string quiz = work + "\\drapeaux.fobba";
  ASSERT_TRUE(CopyFileA(fixture("pictures.fobba").c_str(), quiz.c_str(), FALSE));
  SHELLEXECUTEINFOA open = {};
  open.cbSize = sizeof open;
  // The first flag asks for the process handle, needed to find the window and await the exit; the
  // second keeps a failed open from showing an error box.
  open.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  open.lpVerb = "open";
  open.lpFile = quiz.c_str();
  open.nShow = SW_SHOWNORMAL;
  ASSERT_TRUE(ShellExecuteExA(&open)) << GetLastError();
  // A successful call may still give no handle, for instance when no new process was started.
  ASSERT_NE(open.hProcess, nullptr);
  HWND mainWindow = waitForTopLevelWindow(GetProcessId(open.hProcess), "WindowsApp", 15000);
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(windowText(mainWindow), "Formes \xE0 l'\xE9" "cran");
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(open.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(open.hProcess);
  // The file is expected although nothing was typed.
  EXPECT_TRUE(fileExists(work + "\\" + pupilAnswersName("drapeaux")));
}

TEST_F(Installed, ThePlayerGivenAQuizProgramPlaysThatQuiz) {
  const std::string work = makeWorkFolder("installed-quiz-program");
  const std::string quiz = work + "\\capitales.exe";
  ASSERT_TRUE(CopyFileA(fixture("text.exe").c_str(), quiz.c_str(), FALSE));
  PlayerProcess process(installedPlayer(), work, quiz, true);
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(windowText(mainWindow), "Capitales d'Europe");
  typeAndJudge(questionPanelOf(mainWindow), 4001, "Paris");
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  // The player has ended, so one read is enough. Searching backwards from position 0 tests only
  // that the file begins with this line.
  EXPECT_EQ(readFileBytes(work + "\\" + pupilAnswersName("capitales")).rfind("Paris\r\n", 0), 0u);
}

}  // namespace
