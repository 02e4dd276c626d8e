// The results file: written whole or not at all, and saved as the answers
// are judged; a failure there is told when the window closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "vocabulary/ids.h"
#include "app/main_window.h"
#include "checking/results_file.h"
#include "player_session.h"

namespace {

TEST(ResultsFile, AFailedWriteKeepsThePreviousAnswers) {
  const std::string nameText = resultsName();
  const char* name = nameText.c_str();
  writeFileBytes(name, "Paris\r\n");
  PlayerSession session;
  // Another program holds the file open without sharing: the new answers
  // cannot replace it, and the old ones must survive whole.
  HANDLE holder = CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  saveResults(questionPanel);
  CloseHandle(holder);
  EXPECT_EQ(readFileBytes(name), "Paris\r\n");
  EXPECT_FALSE(fileExists(std::string(name) + ".new"));
  DeleteFileA(name);
}

TEST(SavingAsAnswered, AJudgementWritesTheAnswersOnlyWhenOneChanged) {
  QuizSession quiz("text.exe", "Paris\r\n");
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n") << "nothing is written at start-up";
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
  pressKey(VK_F1);
  EXPECT_EQ(readFileBytes(resultsName()), "ROME\r\nROME\r\nROME\r\nROME\r\nROME\r\n");
}

TEST(SavingAsAnswered, AFailureAfterAJudgementSaysNothingAndClosingTellsIt) {
  QuizSession quiz("text.exe", "Paris\r\n");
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
    boxes = watcher.seen();
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Fobba");
  EXPECT_NE(boxes[0].text.find(resultsPath()), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].buttons, (std::vector<std::string>{"&R\xE9" "essayer", "&Garder la fen\xEAtre ouverte",
                                                         "Fermer &sans enregistrer"}));
  MSG quit;
  EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the window stays open";
  EXPECT_EQ(textOf(questionPanel, 4002), "Athenes");

  lock.release();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n");
  quiz.session().close();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\nAthenes\r\n\r\n\r\n\r\n");
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
