// The results file: written whole or not at all, and saved as the answers
// are judged; a failure there is told when the window closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "answers/results_file.h"
#include "app/main_window.h"
#include "ui/questions/answer_field.h"
#include "player_session.h"
#include "vocabulary/ids.h"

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
  saveResults(typedAnswers(questionPanel));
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
  // The cause, and only the cause: not a protected folder as well.
  EXPECT_NE(boxes[0].text.find("ouvert dans un autre programme."), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].text.find("prot\xE9g"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].buttons, (std::vector<std::string>{"&R\xE9" "essayer", "Enregistrer &ailleurs\x85",
                                                         "&Garder la fen\xEAtre ouverte", "Fermer &sans enregistrer"}));
  MSG quit;
  EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the window stays open";
  EXPECT_EQ(textOf(questionPanel, 4002), "Athenes");

  lock.release();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n");
  quiz.session().close();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\nAthenes\r\n\r\n\r\n\r\n");
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Each cause Windows gives for a failed save is named as it is, in the red
// line and in the save question: a full disk is not "a protected folder".
TEST(SavingAsAnswered, EachCauseOfAFailedSaveIsNamed) {
  const struct {
    DWORD error;
    bool replacing;
    SaveProblem problem;
    const char* line;   // in the red line
    const char* cause;  // in the save question
  } cases[] = {
      {ERROR_SHARING_VIOLATION, false, SaveProblem::fileInUse, "ouvert dans un autre programme", "autre programme"},
      {ERROR_ACCESS_DENIED, true, SaveProblem::fileInUse, "ouvert dans un autre programme", "autre programme"},
      {ERROR_ACCESS_DENIED, false, SaveProblem::folderNotWritable, "le dossier ne peut pas", "le droit"},
      {ERROR_WRITE_PROTECT, false, SaveProblem::writeProtected, "prot\xE9g\xE9 en \xE9" "criture",
       "prot\xE9g\xE9 en \xE9" "criture"},
      {ERROR_DISK_FULL, false, SaveProblem::diskFull, "le disque est plein", "Le disque est plein"},
      {ERROR_HANDLE_DISK_FULL, false, SaveProblem::diskFull, "le disque est plein", "Le disque est plein"},
      {ERROR_PATH_NOT_FOUND, false, SaveProblem::folderMissing, "n'est plus l\xE0", "retir\xE9" "e"},
      {ERROR_NOT_READY, false, SaveProblem::folderMissing, "n'est plus l\xE0", "retir\xE9" "e"},
      {ERROR_NETNAME_DELETED, false, SaveProblem::networkGone, "r\xE9seau ne r\xE9pond plus", "connexion au r\xE9seau"},
      {ERROR_BAD_NETPATH, false, SaveProblem::networkGone, "r\xE9seau ne r\xE9pond plus", "connexion au r\xE9seau"},
      {ERROR_INVALID_FUNCTION, false, SaveProblem::otherFailure, "Windows refuse", "Windows a refus\xE9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const SaveProblem problem = saveProblemFor(c.error, c.replacing);
    EXPECT_EQ(problem, c.problem);
    EXPECT_NE(std::string(notSavedLineFor(problem)).find(c.line), std::string::npos) << notSavedLineFor(problem);
    EXPECT_NE(std::string(saveFailedCauseFor(problem)).find(c.cause), std::string::npos) << saveFailedCauseFor(problem);
  }
}

// From the first failed save after a judgement, the header says in red, with
// no box, that nothing is being saved and why; a save that works again clears it.
TEST(SavingAsAnswered, TheHeaderSaysAtOnceWhileNothingIsSavedAndWhy) {
  const struct {
    const char* name;
    bool folder;  // a folder in the way of the new file: the folder cannot be written
    const char* reason;
  } cases[] = {
      {"file held by another program", false, "le fichier est ouvert dans un autre programme"},
      {"folder that cannot be written", true, "le dossier ne peut pas \xEAtre modifi\xE9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuizSession quiz("text.exe", "Paris\r\n");
    const std::string partName = resultsName() + ".new";
    std::unique_ptr<LockedResults> lock;
    if (c.folder) {
      ASSERT_TRUE(CreateDirectoryA(partName.c_str(), nullptr));
    } else {
      lock.reset(new LockedResults());
    }
    HWND line = GetDlgItem(headerPanel, saveStatusId);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(IsWindowVisible(line));
    std::vector<SeenMessageBox> boxes;
    {
      MessageBoxWatcher watcher(GetCurrentProcessId(), keepWindowOpenId);
      focusField(4002);
      typeAnswer(4002, "Athenes");
      pressKey(VK_RETURN);
      pumpMessages(20);
      boxes = watcher.seen();
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(IsWindowVisible(line));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(headerPanel, headlineId))) << "the line takes the headline's place";
    EXPECT_NE(textOf(headerPanel, saveStatusId).find(c.reason), std::string::npos) << textOf(headerPanel, saveStatusId);
    HDC context = CreateCompatibleDC(nullptr);
    SendMessageA(headerPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(GetTextColor(context), RGB(192, 0, 0));
    DeleteDC(context);

    if (c.folder) {
      RemoveDirectoryA(partName.c_str());
    } else {
      lock.reset();
    }
    typeAnswer(4003, "Rome");
    pressKey(VK_RETURN);
    pumpMessages(20);
    EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\nAthenes\r\nRome\r\n\r\n\r\n");
    EXPECT_FALSE(IsWindowVisible(line));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(headerPanel, headlineId)));
  }
}

// An antivirus or the search indexer holding the file for half a second: the
// save waits for it, and nobody is asked anything.
TEST(SavingAsAnswered, AFileHeldBrieflyIsSavedAfterTheWait) {
  QuizSession quiz("text.exe", "Paris\r\n");
  focusField(4001);
  typeAnswer(4001, "Londres");
  HANDLE held = CreateFileA(resultsName().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread holder([held] {
    Sleep(500);
    CloseHandle(held);
  });
  std::vector<SeenMessageBox> boxes;
  {
    MessageBoxWatcher watcher(GetCurrentProcessId(), keepWindowOpenId);
    pressKey(VK_F2);
    pumpMessages(20);
    boxes = watcher.seen();
  }
  holder.join();
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_EQ(readFileBytes(resultsName()), "Londres\r\n\r\n\r\n\r\n\r\n");
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(headerPanel, saveStatusId)));
}

}  // namespace
