// The player opens the quiz it is given (fobba.exe PATH), as the shell opens
// a .fobba file with it: a quiz file, or a quiz program read as data. The
// quiz's title is the caption, its answers lie beside the quiz file under its
// name whatever the current folder, a second start of the same quiz brings
// the first forward, and a damaged or unknown file gets its French message,
// no window and no crash.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "player_process.h"
#include "vocabulary/texts.h"
#include "windows_test_support.h"

namespace {

const std::string noAnswers = "\r\n\r\n\r\n\r\n\r\n";

std::string fixture(const std::string& name) { return environmentOr("FOBBA_FIXTURES", ".") + "\\" + name; }
std::string player() { return environmentOr("FOBBA_PLAYER", "fobba.exe"); }

std::string waitForResults(const std::string& file, const std::string& want) {
  std::string bytes;
  for (int i = 0; i < 100 && (bytes = readFileBytes(file)) != want; ++i) Sleep(50);
  return bytes;
}

void typeAndJudge(HWND panel, int fieldId, const char* text) {
  HWND field = GetDlgItem(panel, fieldId);
  SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  PostMessageA(field, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(field, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// The quiz copied into a folder of its own as name, and the player started on
// it from another folder, as a double click on a share or a USB key does.
struct GivenQuiz {
  GivenQuiz(const std::string& folder, const std::string& source, const std::string& name)
      : work(makeWorkFolder(folder)), elsewhere(makeWorkFolder(folder + "-current")), quiz(work + "\\" + name) {
    CopyFileA(source.c_str(), quiz.c_str(), FALSE);
  }
  std::string results(const std::string& name) const { return work + "\\" + name; }
  std::string work, elsewhere, quiz;
};

TEST(GivenQuiz, ThePlayerPlaysAQuizFileWithItsAnswersBesideIt) {
  GivenQuiz given("quiz-file", fixture("text.fobba"), "capitales.fobba");
  DeleteFileA(given.results(pupilAnswersName("capitales")).c_str());
  PlayerProcess process(player(), given.elsewhere, given.quiz, true);
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(windowText(mainWindow), "Capitales d'Europe");
  typeAndJudge(questionPanelOf(mainWindow), 4001, "Paris");
  EXPECT_EQ(waitForResults(given.results(pupilAnswersName("capitales")), "Paris" + noAnswers), "Paris" + noAnswers);

  // A second start of the same quiz, by another path to it, brings the first forward.
  PlayerProcess second(player(), given.work, "capitales.fobba", true);
  EXPECT_EQ(second.waitForExit(), 0u);
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  EXPECT_FALSE(fileExists(given.elsewhere + "\\" + pupilAnswersName("capitales")));
  EXPECT_FALSE(fileExists(given.elsewhere + "\\" + pupilAnswersName("fobba")));

  // The answers come back at the next start.
  PlayerProcess again(player(), given.elsewhere, given.quiz, true);
  mainWindow = again.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(windowText(GetDlgItem(questionPanelOf(mainWindow), 4001)), "Paris");
  EXPECT_EQ(windowText(GetDlgItem(questionPanelOf(mainWindow), 5001)), "BRAVO");
  EXPECT_EQ(again.closeAndWait(mainWindow), 0u);
}

TEST(GivenQuiz, ThePlayerPlaysAQuizProgramItIsGivenAsData) {
  GivenQuiz given("quiz-program-given", fixture("pictures.exe"), "formes.exe");
  DeleteFileA(given.results(pupilAnswersName("formes")).c_str());
  PlayerProcess process(player(), given.elsewhere, given.quiz, true);
  MessageBoxWatcher boxes(process.id());
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  // Its pictures are read from the quiz program too.
  HWND picture = GetDlgItem(panel, 9901);
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  typeAndJudge(panel, 4001, "rectangle");
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  EXPECT_EQ(readFileBytes(given.results(pupilAnswersName("formes"))).rfind("rectangle\r\n", 0), 0u);
  EXPECT_TRUE(boxes.seen().empty());
}

std::string userName() {
  char name[257] = {};
  DWORD size = sizeof name;
  GetUserNameA(name, &size);
  return name;
}

// The rules of the answers place hold for the quiz file's folder as they do
// for a quiz program's: on a network drive each pupil has a file of their
// own beside it; a folder that cannot keep answers (a ZIP opened in
// Explorer) sends them to Documents\Fobba, said at start.
TEST(GivenQuiz, TheRulesOfTheAnswersPlaceHoldForTheQuizFilesFolder) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  const struct {
    std::string folder;
    std::string answers;
    bool told;
  } cases[] = {
      {"N:\\fichier-reseau", "N:\\fichier-reseau\\capitales - " + userName() + ".txt", false},
      {std::string(temporary) + "Temp1_capitales.zip", documentsAnswersOf(fixture("text.exe"), "capitales"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    CreateDirectoryA(c.folder.c_str(), nullptr);
    const std::string quiz = c.folder + "\\capitales.fobba";
    ASSERT_TRUE(CopyFileA(fixture("text.fobba").c_str(), quiz.c_str(), FALSE));
    DeleteFileA(c.answers.c_str());
    PlayerProcess process(player(), makeWorkFolder("given-elsewhere"), quiz, true);
    std::vector<SeenMessageBox> seen;
    HWND mainWindow = nullptr;
    {
      MessageBoxWatcher watcher(process.id());
      mainWindow = process.waitForMainWindow();
      seen = watcher.seen();
    }
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_EQ(seen.size(), c.told ? 1u : 0u);
    if (c.told) EXPECT_NE(seen[0].text.find(c.answers), std::string::npos) << seen[0].text;
    typeAndJudge(questionPanelOf(mainWindow), 4001, "Paris");
    EXPECT_EQ(waitForResults(c.answers, "Paris" + noAnswers), "Paris" + noAnswers);
    EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
    EXPECT_FALSE(fileExists(c.folder + "\\capitales.txt"));
    DeleteFileA(c.answers.c_str());
    DeleteFileA(quiz.c_str());
    RemoveDirectoryA(c.folder.c_str());
  }
}

// The start of a message, up to the path it names.
std::string before(const char* format) {
  const std::string text = format;
  return text.substr(0, text.find("%s"));
}

TEST(GivenQuiz, ADamagedOrUnknownFileIsToldInFrenchWithoutAWindow) {
  const std::string work = makeWorkFolder("quiz-file-refused");
  const std::string quizFile = readFileBytes(fixture("text.fobba"));
  ASSERT_GT(quizFile.size(), 100u);
  std::string newer = quizFile;
  newer[8] = 9;
  std::string changed = quizFile;
  changed[changed.size() - 3] ^= 0x40;
  std::string huge = quizFile;
  huge[10] = '\xFF';
  huge[11] = '\xFF';
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
    bool present = true;
  };
  const std::vector<Case> cases = {
      {"cut.fobba", quizFile.substr(0, quizFile.size() / 2), quizFileDamagedFormat},
      {"huge.fobba", huge, quizFileDamagedFormat},
      {"changed.fobba", changed, quizFileDamagedFormat},
      {"newer.fobba", newer, quizFileNewerFormat},
      {"notes.fobba", "title: pas un quiz\r\n", quizFileUnknownFormat},
      {"empty.fobba", "", quizFileUnknownFormat},
      {"player.exe", readFileBytes(player()), quizFileUnknownFormat},
      {"cut.exe", readFileBytes(fixture("pictures.exe")).substr(0, 200000), quizFileDamagedFormat},
      {"missing.fobba", "", quizFileUnreadableFormat, false},
  };
  for (const Case& c : cases) {
    const std::string path = work + "\\" + c.name;
    DeleteFileA(path.c_str());
    if (c.present) writeFileBytes(path, c.bytes);
    PlayerProcess process(player(), work, path, true);
    ASSERT_TRUE(process.started()) << c.name;
    std::vector<SeenMessageBox> seen;
    {
      MessageBoxWatcher watcher(process.id());
      EXPECT_EQ(process.waitForExit(), 1u) << c.name;
      seen = watcher.seen();
    }
    ASSERT_EQ(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen[0].caption, "Fobba") << c.name;
    EXPECT_EQ(seen[0].text.rfind(before(c.message), 0), 0u) << c.name << ": " << seen[0].text;
    EXPECT_NE(seen[0].text.find(c.name), std::string::npos) << c.name << ": " << seen[0].text;
    EXPECT_EQ(findTopLevelWindow(process.id(), "WindowsApp"), nullptr) << c.name;
  }
}

}  // namespace
