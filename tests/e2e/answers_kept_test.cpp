// The answers of the real player survive what ends a sitting: a crash, a
// results file that cannot be written at closing time, the end of the
// Windows session, and a second start of the same quiz.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "vocabulary/ids.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

const std::string quizName = "capitales";
const std::string noAnswers = "\r\n\r\n\r\n\r\n\r\n";

std::string fixture(const std::string& name) { return environmentOr("FOBBA_FIXTURES", ".") + "\\" + name; }

// A fresh work folder with a copy of the text fixture (5 questions, the first
// one PARIS) and no answers yet.
struct QuizFolder {
  explicit QuizFolder(const std::string& name) : work(makeWorkFolder(name)) {
    DeleteFileA(results().c_str());
    CopyFileA(fixture("text.exe").c_str(), exe().c_str(), FALSE);
  }
  std::string exe() const { return work + "\\" + quizName + ".exe"; }
  std::string results() const { return work + "\\" + pupilAnswersName(quizName); }
  std::string work;
};

// Bytes of the results file once it holds want, or what it holds after a while.
std::string waitForResults(const std::string& file, const std::string& want) {
  std::string bytes;
  for (int i = 0; i < 100 && (bytes = readFileBytes(file)) != want; ++i) Sleep(50);
  return bytes;
}

void typeAnswer(HWND panel, int fieldId, const char* text) {
  SendMessageTimeoutA(GetDlgItem(panel, fieldId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
}

// Enter released in the field, as the keyboard sends it.
void pressEnter(HWND panel, int fieldId) {
  HWND field = GetDlgItem(panel, fieldId);
  PostMessageA(field, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(field, WM_KEYUP, VK_RETURN, 0xC0000001);
}

std::string fieldText(HWND panel, int id) { return windowText(GetDlgItem(panel, id)); }

TEST(AnswersKept, AnAnswerJudgedWithEnterSurvivesACrash) {
  QuizFolder quiz("crash");
  {
    PlayerProcess process(quiz.exe(), quiz.work);
    HWND mainWindow = process.waitForMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    Sleep(300);
    EXPECT_FALSE(fileExists(quiz.results())) << "nothing is written at start-up";
    HWND panel = questionPanelOf(mainWindow);
    typeAnswer(panel, 4001, "Paris");
    pressEnter(panel, 4001);
    EXPECT_EQ(waitForResults(quiz.results(), "Paris" + noAnswers), "Paris" + noAnswers);
    process.kill();
  }
  PlayerProcess again(quiz.exe(), quiz.work);
  HWND mainWindow = again.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  EXPECT_EQ(fieldText(panel, 4001), "Paris");
  EXPECT_EQ(fieldText(panel, 5001), "BRAVO");
  EXPECT_EQ(again.closeAndWait(mainWindow), 0u);
}

// The results file held open by another program when the window closes.
TEST(AnswersKept, ALockedFileAtClosingIsToldAndThePersonDecides) {
  QuizFolder quiz("locked");
  writeFileBytes(quiz.results(), "Rome\r\n");
  PlayerProcess process(quiz.exe(), quiz.work);
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  HANDLE lock = CreateFileA(quiz.results().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  typeAnswer(panel, 4002, "Athenes");

  // Kept open: the window and the typed answer stay.
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  HWND question = waitForSaveQuestion(process.id());
  ASSERT_NE(question, nullptr);
  const std::string text = saveQuestionText(question);
  EXPECT_NE(text.find(pupilAnswersName(quizName)), std::string::npos) << text;
  EXPECT_NE(text.find("n'ont pas pu \xEAtre enregistr\xE9" "es"), std::string::npos) << text;
  EXPECT_EQ(windowText(GetDlgItem(question, retrySaveId)), "&R\xE9" "essayer");
  EXPECT_EQ(windowText(GetDlgItem(question, keepWindowOpenId)), "&Garder la fen\xEAtre ouverte");
  EXPECT_EQ(windowText(GetDlgItem(question, closeWithoutSavingId)), "Fermer &sans enregistrer");
  pressDialogButton(question, keepWindowOpenId);
  EXPECT_EQ(process.waitForExit(1000), static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_TRUE(IsWindow(mainWindow));
  EXPECT_EQ(fieldText(panel, 4002), "Athenes");

  // Tried again once the file is free: saved, and the window closes.
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  question = waitForSaveQuestion(process.id());
  ASSERT_NE(question, nullptr);
  CloseHandle(lock);
  pressDialogButton(question, retrySaveId);
  EXPECT_EQ(process.waitForExit(), 0u);
  EXPECT_EQ(readFileBytes(quiz.results()), "Rome\r\nAthenes\r\n\r\n\r\n\r\n");
}

TEST(AnswersKept, ClosingWithoutSavingClosesAndLeavesTheOldFile) {
  QuizFolder quiz("discard");
  writeFileBytes(quiz.results(), "Rome\r\n");
  PlayerProcess process(quiz.exe(), quiz.work);
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HANDLE lock = CreateFileA(quiz.results().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  typeAnswer(questionPanelOf(mainWindow), 4003, "Rome");
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  HWND question = waitForSaveQuestion(process.id());
  ASSERT_NE(question, nullptr);
  pressDialogButton(question, closeWithoutSavingId);
  EXPECT_EQ(process.waitForExit(), 0u);
  CloseHandle(lock);
  EXPECT_EQ(readFileBytes(quiz.results()), "Rome\r\n");
}

TEST(AnswersKept, TheEndOfTheSessionSavesAsClosingDoes) {
  QuizFolder quiz("session");
  PlayerProcess process(quiz.exe(), quiz.work);
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  typeAnswer(panel, 4001, "Paris");
  DWORD_PTR mayEnd = FALSE;
  SendMessageTimeoutA(mainWindow, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &mayEnd);
  EXPECT_EQ(mayEnd, static_cast<DWORD_PTR>(TRUE));
  EXPECT_EQ(readFileBytes(quiz.results()), "Paris" + noAnswers);
  // Typed after the question and never judged: the end itself saves it.
  typeAnswer(panel, 4002, "Athenes");
  LRESULT sent = SendMessageTimeoutA(mainWindow, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, nullptr);
  EXPECT_NE(sent, 0);
  EXPECT_EQ(readFileBytes(quiz.results()), "Paris\r\nAthenes\r\n\r\n\r\n\r\n");
  process.kill();  // as Windows ends it once the session is over
}

TEST(AnswersKept, ASecondStartOfARunningQuizBringsTheFirstForward) {
  QuizFolder quiz("twice");
  PlayerProcess first(quiz.exe(), quiz.work);
  HWND mainWindow = first.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  PlayerProcess second(quiz.exe(), quiz.work);
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.waitForExit(), 0u);
  EXPECT_EQ(findTopLevelWindow(second.id(), "WindowsApp"), nullptr);
  EXPECT_TRUE(IsWindow(mainWindow));
  EXPECT_EQ(GetForegroundWindow(), mainWindow);
  EXPECT_EQ(first.closeAndWait(mainWindow), 0u);
}

}  // namespace
