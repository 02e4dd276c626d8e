// Where the real player keeps a pupil's answers: its own file on a network
// drive, a name of its own beside a file in use elsewhere, a new file beside
// earlier answers it cannot read, the pupil's Documents for a folder that
// cannot keep them; the name a program whose path passes MAX_PATH gives them;
// and what it tells Windows when the session ends while the answers cannot be
// saved.
//
// Wine shows a lock taken in one prefix only to programs of that prefix (two
// prefixes, two PCs, do not see each other's share modes); here the test
// program holds files as another PC's player or another program would.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vocabulary/ids.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

const std::string quizName = "capitales";
const std::string noAnswers = "\r\n\r\n\r\n\r\n";

std::string fixture(const std::string& name) { return environmentOr("FOBBA_FIXTURES", ".") + "\\" + name; }

std::string computerName() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  GetComputerNameA(name, &size);
  return name;
}

// The full path the player sees for a folder given by another spelling.
std::string fullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? full : path;
}

std::string documentsAnswers(const std::string& program = fixture("text.exe"));

// A copy of the text fixture (5 questions, the first PARIS) in a fresh folder:
// no answers of it anywhere, Documents included. On a class share the quiz is
// there already.
struct QuizIn {
  explicit QuizIn(const std::string& folderPath, bool copy = true) : folder(fullPath(folderPath)) {
    if (copy) {
      CreateDirectoryA(folder.c_str(), nullptr);
      CopyFileA(fixture("text.exe").c_str(), exe().c_str(), FALSE);
    }
    DeleteFileA(documentsAnswers(exe()).c_str());
  }
  std::string exe() const { return folder + "\\" + quizName + ".exe"; }
  std::string file(const std::string& name) const { return folder + "\\" + name; }
  // This pupil's file in a work folder: several users may reach it.
  std::string own() const { return file(pupilAnswersName(quizName)); }
  std::string folder;
};

void typeAnswer(HWND panel, int fieldId, const char* text) {
  SendMessageTimeoutA(GetDlgItem(panel, fieldId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, nullptr);
}

void pressEnter(HWND panel, int fieldId) {
  HWND field = GetDlgItem(panel, fieldId);
  PostMessageA(field, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(field, WM_KEYUP, VK_RETURN, 0xC0000001);
}

std::string waitForBytes(const std::string& file, const std::string& want) {
  std::string bytes;
  for (int i = 0; i < 100 && (bytes = readFileBytes(file)) != want; ++i) Sleep(50);
  return bytes;
}

std::string fieldText(HWND panel, int id) { return windowText(GetDlgItem(panel, id)); }

// A held file: opened without sharing, as a player on another PC holds its
// lock, or an antivirus or a backup holds a file.
struct HeldFile {
  explicit HeldFile(const std::string& name)
      : handle(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr)) {}
  ~HeldFile() { release(); }
  void release() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }
  HANDLE handle;
};

// Starts the quiz, answers the one message it gives at start (OK), and types
// an answer into the first field.
struct Sitting {
  Sitting(const QuizIn& quiz, int button = IDOK) : process(quiz.exe(), quiz.folder) {
    MessageBoxWatcher watcher(process.id(), button);
    mainWindow = process.waitForMainWindow();
    seen = watcher.seen();
    panel = mainWindow != nullptr ? questionPanelOf(mainWindow) : nullptr;
  }
  PlayerProcess process;
  HWND mainWindow = nullptr;
  HWND panel = nullptr;
  std::vector<SeenMessageBox> seen;
};

TEST(AnswersPlace, OnANetworkDriveEachPupilHasTheirOwnFile) {
  QuizIn quiz("N:\\reseau");
  const std::string own = quiz.file(quizName + " - " + userName() + ".txt");
  DeleteFileA(own.c_str());
  DeleteFileA(quiz.file(quizName + ".txt").c_str());
  writeFileBytes(quiz.file(quizName + " - autre.txt"), "PARIS\r\n");
  {
    Sitting sitting(quiz);
    ASSERT_NE(sitting.panel, nullptr);
    EXPECT_TRUE(sitting.seen.empty()) << sitting.seen[0].text;
    EXPECT_EQ(fieldText(sitting.panel, 4001), "") << "another pupil's answers are not this one's";
    typeAnswer(sitting.panel, 4001, "Paris");
    pressEnter(sitting.panel, 4001);
    EXPECT_EQ(waitForBytes(own, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
    EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  }
  EXPECT_FALSE(fileExists(quiz.file(quizName + ".txt")));
  EXPECT_EQ(readFileBytes(quiz.file(quizName + " - autre.txt")), "PARIS\r\n");
  EXPECT_FALSE(fileExists(own + ".lock")) << "the lock goes with the player";
  DeleteFileA(own.c_str());
  DeleteFileA(quiz.file(quizName + " - autre.txt").c_str());
}

// Where a quiz keeps its answers when its folder cannot: the pupil's
// Documents, under the quiz's name and the first digits of its identity.
std::string documentsAnswers(const std::string& program) { return documentsAnswersOf(program, quizName); }

// Another PC's player holds the file (its lock): this run says so once, names
// both files, starts from the answers of the file in use, and keeps its own
// in a file of its own.
TEST(AnswersPlace, AFileInUseElsewhereGivesThisRunANameOfItsOwn) {
  QuizIn quiz(makeWorkFolder("in-use"));
  const std::string own = quiz.file(quizName + " - " + userName() + " (" + computerName() + ").txt");
  DeleteFileA(own.c_str());
  writeFileBytes(quiz.own(), "Rome\r\n");
  HeldFile otherPc(quiz.own() + ".lock");
  ASSERT_NE(otherPc.handle, INVALID_HANDLE_VALUE);
  Sitting sitting(quiz, keepWindowOpenId);
  ASSERT_NE(sitting.panel, nullptr);
  ASSERT_EQ(sitting.seen.size(), 1u);
  EXPECT_EQ(sitting.seen[0].caption, "Fobba");
  EXPECT_EQ(sitting.seen[0].buttons, (std::vector<std::string>{"&R\xE9" "essayer", "&Continuer"}));
  EXPECT_NE(sitting.seen[0].text.find(quiz.own()), std::string::npos) << sitting.seen[0].text;
  EXPECT_NE(sitting.seen[0].text.find(own), std::string::npos) << sitting.seen[0].text;
  EXPECT_NE(sitting.seen[0].text.find("d\xE9j\xE0 ouvert"), std::string::npos) << sitting.seen[0].text;
  EXPECT_EQ(fieldText(sitting.panel, 4001), "Rome") << "the answers given on the other PC are there";
  typeAnswer(sitting.panel, 4002, "Paris");
  pressEnter(sitting.panel, 4002);
  EXPECT_EQ(waitForBytes(own, "Rome\r\nParis" + noAnswers), "Rome\r\nParis" + noAnswers);
  EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  EXPECT_EQ(readFileBytes(quiz.own()), "Rome\r\n");
  DeleteFileA(own.c_str());
}

// The other PC lets go of the file while the question is asked (it closed
// the quiz, or the server dropped its lock after a crash): trying again
// takes the pupil's own file, and no file of another name is written.
TEST(AnswersPlace, TryingAgainOnceTheOtherPcLetsGoTakesThePupilsOwnFile) {
  QuizIn quiz(makeWorkFolder("in-use-again"));
  const std::string other = quiz.file(quizName + " - " + userName() + " (" + computerName() + ").txt");
  DeleteFileA(other.c_str());
  writeFileBytes(quiz.own(), "Rome\r\n");
  HeldFile otherPc(quiz.own() + ".lock");
  PlayerProcess process(quiz.exe(), quiz.folder);
  HWND question = waitForSaveQuestion(process.id());
  ASSERT_NE(question, nullptr);
  EXPECT_NE(saveQuestionText(question).find("d\xE9j\xE0 ouvert"), std::string::npos) << saveQuestionText(question);
  otherPc.release();
  pressDialogButton(question, retrySaveId);
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  EXPECT_EQ(fieldText(panel, 4001), "Rome");
  typeAnswer(panel, 4002, "Paris");
  pressEnter(panel, 4002);
  EXPECT_EQ(waitForBytes(quiz.own(), "Rome\r\nParis" + noAnswers), "Rome\r\nParis" + noAnswers);
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  EXPECT_FALSE(fileExists(other)) << "no file of another name";
  DeleteFileA(quiz.own().c_str());
}

// Every name of its own beside a file in use is taken too: the answers go to
// the pupil's Documents, and the message says where, rather than share a file.
TEST(AnswersPlace, WithNoNameOfItsOwnFreeTheAnswersGoWhereTheMessageSays) {
  QuizIn quiz(makeWorkFolder("no-free-name"));
  const std::string pc = quizName + " - " + userName() + " (" + computerName() + ")";
  std::vector<std::unique_ptr<HeldFile>> held;
  held.push_back(std::make_unique<HeldFile>(quiz.own() + ".lock"));
  held.push_back(std::make_unique<HeldFile>(quiz.file(pc + ".txt.lock")));
  for (int copy = 2; copy <= 99; ++copy)
    held.push_back(std::make_unique<HeldFile>(quiz.file(pc + " (" + std::to_string(copy) + ").txt.lock")));
  const std::string kept = documentsAnswers();
  DeleteFileA(kept.c_str());
  Sitting sitting(quiz, keepWindowOpenId);
  ASSERT_NE(sitting.panel, nullptr);
  ASSERT_EQ(sitting.seen.size(), 1u);
  EXPECT_NE(sitting.seen[0].text.find(kept), std::string::npos) << sitting.seen[0].text;
  typeAnswer(sitting.panel, 4001, "Paris");
  pressEnter(sitting.panel, 4001);
  EXPECT_EQ(waitForBytes(kept, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
  EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  EXPECT_FALSE(fileExists(quiz.own())) << "the file in use is not shared";
  DeleteFileA(kept.c_str());
}

// Earlier answers held by another program at start: the player tries again,
// then asks. Trying again once the file is free reads them; going on keeps
// this sitting's answers in a new file and leaves the old one as it was.
TEST(AnswersPlace, EarlierAnswersThatCannotBeReadAreNeverWrittenOver) {
  for (bool goOn : {false, true}) {
    SCOPED_TRACE(goOn ? "going on" : "trying again");
    QuizIn quiz(makeWorkFolder(goOn ? "unreadable-on" : "unreadable-again"));
    const std::string earlier = quiz.own();
    const std::string copy = quiz.file(quizName + " - " + userName() + " (2).txt");
    DeleteFileA(copy.c_str());
    writeFileBytes(earlier, "Rome\r\n");
    HeldFile backup(earlier);
    PlayerProcess process(quiz.exe(), quiz.folder);
    HWND question = waitForSaveQuestion(process.id());
    ASSERT_NE(question, nullptr);
    const std::string text = saveQuestionText(question);
    EXPECT_NE(text.find(earlier), std::string::npos) << text;
    EXPECT_NE(text.find(copy), std::string::npos) << text;
    EXPECT_NE(text.find("ne peuvent pas \xEAtre lues"), std::string::npos) << text;
    EXPECT_EQ(windowText(GetDlgItem(question, retrySaveId)), "&R\xE9" "essayer");
    EXPECT_EQ(windowText(GetDlgItem(question, keepWindowOpenId)), "&Continuer");
    if (!goOn) backup.release();
    pressDialogButton(question, goOn ? keepWindowOpenId : retrySaveId);
    HWND mainWindow = process.waitForMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    HWND panel = questionPanelOf(mainWindow);
    EXPECT_EQ(fieldText(panel, 4001), goOn ? "" : "Rome");
    typeAnswer(panel, 4002, "Madrid");
    pressEnter(panel, 4002);
    const std::string written = goOn ? copy : earlier;
    const std::string want = (goOn ? "" : "Rome") + std::string("\r\nMadrid") + "\r\n\r\n\r\n\r\n";
    EXPECT_EQ(waitForBytes(written, want), want);
    EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
    backup.release();
    if (goOn) {
      EXPECT_EQ(readFileBytes(earlier), "Rome\r\n") << "the file that could not be read is untouched";
    }
  }
}

// A quiz opened from a ZIP file in Explorer runs from a folder that is
// emptied later: the answers go to the pupil's Documents, said once at each
// start, and come back from there.
TEST(AnswersPlace, AFolderThatCannotKeepAnswersSendsThemToDocuments) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  QuizIn quiz(std::string(temporary) + "Temp1_" + quizName + ".zip");
  const std::string kept = documentsAnswers();
  DeleteFileA(kept.c_str());
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    Sitting sitting(quiz);
    ASSERT_NE(sitting.panel, nullptr);
    ASSERT_EQ(sitting.seen.size(), 1u);
    EXPECT_NE(sitting.seen[0].text.find(kept), std::string::npos) << sitting.seen[0].text;
    EXPECT_NE(sitting.seen[0].text.find("fichier compress\xE9"), std::string::npos) << sitting.seen[0].text;
    if (start == 1) {
      typeAnswer(sitting.panel, 4001, "Paris");
      pressEnter(sitting.panel, 4001);
      EXPECT_EQ(waitForBytes(kept, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
    } else {
      EXPECT_EQ(fieldText(sitting.panel, 4001), "Paris");
      EXPECT_EQ(fieldText(sitting.panel, 5001), "BRAVO");
    }
    EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  }
  EXPECT_FALSE(fileExists(quiz.file(quizName + ".txt")));
  DeleteFileA(kept.c_str());
  DeleteFileA(quiz.exe().c_str());
  RemoveDirectoryA(quiz.folder.c_str());
}

// Two different quizzes of one file name, each opened from an archive: each
// keeps its own file in Documents, so neither loads the other's answers.
TEST(AnswersPlace, TwoQuizzesOfOneNameNeverShareTheirFileInDocuments) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  QuizIn first(std::string(temporary) + "Temp1_premier.zip");
  QuizIn second(std::string(temporary) + "Temp1_second.zip", false);
  CreateDirectoryA(second.folder.c_str(), nullptr);
  CopyFileA(fixture("ampersand.exe").c_str(), second.exe().c_str(), FALSE);
  const std::string firstKept = documentsAnswers(), secondKept = documentsAnswers(fixture("ampersand.exe"));
  ASSERT_NE(firstKept, secondKept);
  DeleteFileA(firstKept.c_str());
  DeleteFileA(secondKept.c_str());
  {
    Sitting sitting(first);
    ASSERT_NE(sitting.panel, nullptr);
    typeAnswer(sitting.panel, 4001, "Paris");
    pressEnter(sitting.panel, 4001);
    EXPECT_EQ(waitForBytes(firstKept, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
    EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  }
  {
    Sitting sitting(second);
    ASSERT_NE(sitting.panel, nullptr);
    ASSERT_EQ(sitting.seen.size(), 1u);
    EXPECT_NE(sitting.seen[0].text.find(secondKept), std::string::npos) << sitting.seen[0].text;
    EXPECT_EQ(fieldText(sitting.panel, 4001), "") << "the other quiz's answers are not this one's";
    typeAnswer(sitting.panel, 4001, "TOM");
    pressEnter(sitting.panel, 4001);
    EXPECT_EQ(waitForBytes(secondKept, "TOM\r\n\r\n"), "TOM\r\n\r\n");
    EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  }
  EXPECT_EQ(readFileBytes(firstKept), "Paris" + noAnswers + "\r\n");
  for (const QuizIn* quiz : {&first, &second}) {
    DeleteFileA(quiz->exe().c_str());
    RemoveDirectoryA(quiz->folder.c_str());
  }
  DeleteFileA(firstKept.c_str());
  DeleteFileA(secondKept.c_str());
}

// Which name a folder gives: a folder several Windows users reach (a lab
// PC's D:\Commun, here C:\Commun) gives each pupil a file of their own; a
// folder of the pupil's profile keeps QUIZ.txt. A file left by a player
// killed while saving goes at the next start, unless someone holds it.
TEST(AnswersPlace, AFolderOfSeveralUsersGivesEachPupilTheirOwnFile) {
  char documents[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
  const struct {
    std::string folder;
    std::string answers;
  } cases[] = {
      {"C:\\Commun", pupilAnswersName(quizName)},
      {std::string(documents) + "\\quiz-essai", quizName + ".txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    QuizIn quiz(c.folder);
    const std::string answers = quiz.file(c.answers);
    DeleteFileA(answers.c_str());
    writeFileBytes(answers + ".new", "Par");
    writeFileBytes(quiz.file(quizName + ".txt"), "Rome\r\n");
    {
      Sitting sitting(quiz);
      ASSERT_NE(sitting.panel, nullptr);
      EXPECT_TRUE(sitting.seen.empty()) << sitting.seen[0].text;
      EXPECT_FALSE(fileExists(answers + ".new")) << "the part a killed player left";
      typeAnswer(sitting.panel, 4002, "Paris");
      pressEnter(sitting.panel, 4002);
      EXPECT_EQ(fieldText(sitting.panel, 4001), c.answers == quizName + ".txt" ? "Rome" : "");
      const std::string want = (c.answers == quizName + ".txt" ? "Rome" : "") + std::string("\r\nParis") + noAnswers;
      EXPECT_EQ(waitForBytes(answers, want), want);
      HeldFile writing(answers + ".new");
      EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
    }
    {
      // A part held by another process is left alone.
      HeldFile writing(answers + ".new");
      Sitting sitting(quiz);
      ASSERT_NE(sitting.panel, nullptr);
      EXPECT_TRUE(fileExists(answers + ".new"));
      EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
    }
    for (const std::string& name : {answers, answers + ".new", quiz.file(quizName + ".txt"), quiz.exe()})
      DeleteFileA(name.c_str());
    RemoveDirectoryA(quiz.folder.c_str());
  }
}

// A lock that cannot be deleted on close (here one left read-only, as a copy
// from a CD leaves it; on a share, a folder without the right to delete) is
// no reason to send the answers away: the folder can be written, and they stay.
TEST(AnswersPlace, ALockThatCannotBeTakenAsUsualKeepsTheAnswersBesideTheQuiz) {
  QuizIn quiz(makeWorkFolder("lock-read-only"));
  DeleteFileA(quiz.own().c_str());
  const std::string lock = quiz.own() + ".lock";
  SetFileAttributesA(lock.c_str(), FILE_ATTRIBUTE_NORMAL);
  writeFileBytes(lock, "");
  SetFileAttributesA(lock.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  Sitting sitting(quiz);
  ASSERT_NE(sitting.panel, nullptr);
  EXPECT_TRUE(sitting.seen.empty()) << sitting.seen[0].text;
  typeAnswer(sitting.panel, 4001, "Paris");
  pressEnter(sitting.panel, 4001);
  EXPECT_EQ(waitForBytes(quiz.own(), "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
  EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  SetFileAttributesA(lock.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(lock.c_str());
  DeleteFileA(quiz.own().c_str());
}

void makeOlder(const std::string& name, int hours) {
  HANDLE file = CreateFileA(name.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time = {{now.dwLowDateTime, now.dwHighDateTime}};
  time.QuadPart -= static_cast<ULONGLONG>(hours) * 36000000000ull;
  FILETIME older = {time.LowPart, time.HighPart};
  SetFileTime(file, nullptr, nullptr, &older);
  CloseHandle(file);
}

// Answers that went elsewhere (a copy beside a file that could not be read,
// a name taken while the file was in use, Documents while the folder was
// read-only) and are newer than the file beside the quiz: the start shows
// them, says so once, and writes them back beside the quiz at once.
TEST(AnswersPlace, TheNewestAnswersAreTakenFromWhereverTheyWent) {
  QuizIn quiz(makeWorkFolder("newest"));
  const std::string elsewhere[] = {
      quiz.file(quizName + " - " + userName() + " (2).txt"),
      quiz.file(quizName + " - " + userName() + " (AUTRE-PC).txt"),
      documentsAnswers(),
  };
  for (const std::string& newer : elsewhere) {
    SCOPED_TRACE(newer);
    writeFileBytes(quiz.own(), "Rome\r\n");
    makeOlder(quiz.own(), 2);
    writeFileBytes(newer, "Paris\r\nMadrid\r\n");
    // Another pupil's newer file is not this one's.
    writeFileBytes(quiz.file(quizName + " - autre (2).txt"), "Berlin\r\n");
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      Sitting sitting(quiz);
      ASSERT_NE(sitting.panel, nullptr);
      EXPECT_EQ(fieldText(sitting.panel, 4001), "Paris");
      EXPECT_EQ(fieldText(sitting.panel, 4002), "Madrid");
      if (start == 1) {
        ASSERT_EQ(sitting.seen.size(), 1u);
        EXPECT_NE(sitting.seen[0].text.find(newer), std::string::npos) << sitting.seen[0].text;
        EXPECT_NE(sitting.seen[0].text.find(quiz.own()), std::string::npos) << sitting.seen[0].text;
        const std::string want = "Paris\r\nMadrid" + noAnswers.substr(2) + "\r\n";
        EXPECT_EQ(waitForBytes(quiz.own(), want), want) << "written back beside the quiz at once";
      } else {
        EXPECT_TRUE(sitting.seen.empty()) << "said once: " << sitting.seen[0].text;
      }
      EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
    }
    DeleteFileA(newer.c_str());
    DeleteFileA(quiz.file(quizName + " - autre (2).txt").c_str());
  }
  DeleteFileA(quiz.own().c_str());
}

// A file of the answers' name that cannot be answers of this quiz (a
// teacher's notes of more lines than the quiz has fields) is never replaced,
// even on close; the answers go to the next free copy, said once. A file that
// can be answers is not rewritten when nothing was typed.
TEST(AnswersPlace, AFileThePlayerDidNotWriteIsNeverReplaced) {
  QuizIn quiz(makeWorkFolder("notes"));
  std::string notes;
  for (int line = 1; line <= 10; ++line) notes += "Notes du professeur, ligne " + std::to_string(line) + "\r\n";
  const std::string copy = quiz.file(quizName + " - " + userName() + " (2).txt");
  DeleteFileA(copy.c_str());
  writeFileBytes(quiz.own(), notes);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    Sitting sitting(quiz);
    ASSERT_NE(sitting.panel, nullptr);
    if (start == 1) {
      ASSERT_EQ(sitting.seen.size(), 1u);
      EXPECT_NE(sitting.seen[0].text.find(quiz.own()), std::string::npos) << sitting.seen[0].text;
      EXPECT_NE(sitting.seen[0].text.find(copy), std::string::npos) << sitting.seen[0].text;
      EXPECT_EQ(fieldText(sitting.panel, 4001), "");
      typeAnswer(sitting.panel, 4001, "Paris");
      pressEnter(sitting.panel, 4001);
      EXPECT_EQ(waitForBytes(copy, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
    } else {
      EXPECT_TRUE(sitting.seen.empty()) << "said once: " << sitting.seen[0].text;
      EXPECT_EQ(fieldText(sitting.panel, 4001), "Paris");
    }
    EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
    EXPECT_EQ(readFileBytes(quiz.own()), notes);
  }
  // Answers the player reads, closed with nothing typed, keep their bytes.
  writeFileBytes(quiz.own(), "Rome\r\n");
  DeleteFileA(copy.c_str());
  Sitting sitting(quiz);
  ASSERT_NE(sitting.panel, nullptr);
  EXPECT_EQ(fieldText(sitting.panel, 4001), "Rome");
  EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  EXPECT_EQ(readFileBytes(quiz.own()), "Rome\r\n");
  DeleteFileA(quiz.own().c_str());
}

// A folder as deep as one can be and still hold the quiz where Windows starts
// it: its answers file, its lock and the part written before a save run past
// MAX_PATH, and the answers are kept there all the same.
TEST(AnswersPlace, AFolderAtThePathLimitKeepsItsAnswers) {
  std::string folder = fullPath(makeWorkFolder("deep"));
  const size_t folderLength = MAX_PATH - 1 - (quizName + ".exe").size() - 1;
  while (folder.size() < folderLength) {
    const size_t segment = std::min<size_t>(50, folderLength - folder.size() - 1);
    folder += "\\" + std::string(segment, 'd');
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  QuizIn quiz(folder);
  ASSERT_EQ(quiz.exe().size(), static_cast<size_t>(MAX_PATH - 1));
  const std::string answers = "\\\\?\\" + quiz.own();
  ASSERT_GE(answers.size(), static_cast<size_t>(MAX_PATH));
  DeleteFileA(answers.c_str());
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    Sitting sitting(quiz);
    ASSERT_NE(sitting.panel, nullptr);
    EXPECT_TRUE(sitting.seen.empty()) << sitting.seen[0].text;
    if (start == 1) {
      typeAnswer(sitting.panel, 4001, "Paris");
      pressEnter(sitting.panel, 4001);
      EXPECT_EQ(waitForBytes(answers, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
    } else {
      EXPECT_EQ(fieldText(sitting.panel, 4001), "Paris");
    }
    EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  }
  EXPECT_FALSE(fileExists(answers + ".lock"));
  DeleteFileA(answers.c_str());
}

// The names in a folder given by a path of any length, "." and ".." aside.
std::vector<std::wstring> namesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((L"\\\\?\\" + folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do
    if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..") names.push_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// A quiz program whose own path passes MAX_PATH, started (through ntdll, as
// CreateProcessW takes no such name) from a shorter current folder, where a
// quiz program keeps its answers: their name comes from the end of the
// program's path, read whole. The answers kept there before are shown, a save
// writes them back, and for as long as the program runs its lock lies beside
// them under their name with ".lock". Nothing is written beside the program.
TEST(AnswersPlace, AProgramPastThePathLimitKeepsItsAnswersUnderItsName) {
  const std::string work = fullPath(makeWorkFolder("past-the-limit"));
  std::string deep = work;
  while (deep.size() < MAX_PATH + 20) {
    deep += "\\" + std::string(50, 'p');
    CreateDirectoryW(widePath("\\\\?\\" + deep).c_str(), nullptr);
  }
  const std::wstring exe = widePath(deep + "\\" + quizName + ".exe");
  ASSERT_GT(exe.size(), static_cast<size_t>(MAX_PATH));
  ASSERT_TRUE(CopyFileW(widePath(fixture("text.exe")).c_str(), (L"\\\\?\\" + exe).c_str(), FALSE));
  const std::string answers = work + "\\" + pupilAnswersName(quizName);
  writeFileBytes(answers, "Paris\r\nRome\r\n");
  const std::string documents = documentsAnswersOf(fixture("text.exe"), quizName);
  DeleteFileA(documents.c_str());

  PlayerProcess process(exe, work);
  ASSERT_TRUE(process.started());
  MessageBoxWatcher watcher(process.id());
  HWND mainWindow = process.waitForMainWindow();
  ASSERT_NE(mainWindow, nullptr);
  HWND panel = questionPanelOf(mainWindow);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(fieldText(panel, 4001), "Paris");
  EXPECT_EQ(fieldText(panel, 4002), "Rome");
  EXPECT_TRUE(fileExists(answers + ".lock")) << "the lock beside the answers, under their name";
  typeAnswer(panel, 4002, "Madrid");
  pressEnter(panel, 4002);
  const std::string saved = "Paris\r\nMadrid" + noAnswers;
  EXPECT_EQ(waitForBytes(answers, saved), saved);
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  const auto boxes = watcher.seen();
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;

  EXPECT_EQ(readFileBytes(answers), saved);
  EXPECT_FALSE(fileExists(answers + ".lock")) << "the lock goes with the player";
  EXPECT_EQ(namesIn(widePath(deep)), std::vector<std::wstring>{widePath(quizName + ".exe")});
  EXPECT_FALSE(fileExists(documents));
  DeleteFileA(answers.c_str());
}

// Windows asks for an answer at once and no window: with the file held, the
// player holds the ending back, shows nothing, and gives way when the ending
// is critical; once the file is free the end of the session saves.
TEST(AnswersPlace, LoggingOffWhileTheAnswersCannotBeSavedHoldsTheEndingBackWithoutAWindow) {
  QuizIn quiz(makeWorkFolder("log-off"));
  const std::string results = quiz.own();
  writeFileBytes(results, "Rome\r\n");
  Sitting sitting(quiz);
  ASSERT_NE(sitting.panel, nullptr);
  typeAnswer(sitting.panel, 4002, "Madrid");
  HeldFile backup(results);
  DWORD_PTR mayEnd = TRUE;
  SendMessageTimeoutA(sitting.mainWindow, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &mayEnd);
  EXPECT_EQ(mayEnd, static_cast<DWORD_PTR>(FALSE));
  EXPECT_EQ(findTopLevelWindow(sitting.process.id(), "#32770"), nullptr) << "no window while Windows asks";
  // The reason Windows lists; Wine has no ShutdownBlockReasonQuery to read it back.
  using BlockReasonQuery = BOOL(WINAPI*)(HWND, LPWSTR, DWORD*);
  auto query = reinterpret_cast<BlockReasonQuery>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "ShutdownBlockReasonQuery")));
  if (query != nullptr) {
    WCHAR reason[256] = {};
    DWORD size = 256;
    EXPECT_TRUE(query(sitting.mainWindow, reason, &size));
    EXPECT_NE(std::wstring(reason).find(L"enregistr"), std::wstring::npos);
  }
  SendMessageTimeoutA(sitting.mainWindow, WM_QUERYENDSESSION, 0, ENDSESSION_CRITICAL, SMTO_ABORTIFHUNG, 10000,
                      &mayEnd);
  EXPECT_EQ(mayEnd, static_cast<DWORD_PTR>(TRUE)) << "a critical ending is not held back";
  backup.release();
  SendMessageTimeoutA(sitting.mainWindow, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, nullptr);
  EXPECT_EQ(readFileBytes(results), "Rome\r\nMadrid" + noAnswers);
  sitting.process.kill();
}

// A file held for a moment when Windows asks: the answer comes at once (one
// try, the ending held back), not after waiting for the file; the session's
// real end then saves, trying as long as a save does.
TEST(AnswersPlace, TheEndOfTheSessionIsAnsweredAtOnce) {
  QuizIn quiz(makeWorkFolder("log-off-at-once"));
  const std::string results = quiz.own();
  writeFileBytes(results, "Rome\r\n");
  Sitting sitting(quiz);
  ASSERT_NE(sitting.panel, nullptr);
  typeAnswer(sitting.panel, 4002, "Madrid");
  HeldFile backup(results);
  std::thread letGo([&backup] {
    Sleep(400);
    backup.release();
  });
  DWORD_PTR mayEnd = TRUE;
  SendMessageTimeoutA(sitting.mainWindow, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &mayEnd);
  EXPECT_EQ(mayEnd, static_cast<DWORD_PTR>(FALSE)) << "answered only once the file was free";
  letGo.join();
  SendMessageTimeoutA(sitting.mainWindow, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, nullptr);
  EXPECT_EQ(readFileBytes(results), "Rome\r\nMadrid" + noAnswers);
  sitting.process.kill();
}

// A second start by another spelling of the same folder (an 8.3 name,
// capitals) is the same quiz: the first comes forward.
TEST(AnswersPlace, ASecondStartByAnotherSpellingOfTheFolderBringsTheFirstForward) {
  QuizIn quiz(makeWorkFolder("spelling"));
  Sitting first(quiz);
  ASSERT_NE(first.mainWindow, nullptr);
  // The folder's 8.3 name, in capitals: text that shares little with the first.
  char shortName[MAX_PATH] = {};
  DWORD length = GetShortPathNameA(quiz.folder.c_str(), shortName, MAX_PATH);
  std::string other = length > 0 && length < MAX_PATH ? shortName : quiz.folder;
  CharUpperBuffA(&other[0], static_cast<DWORD>(other.size()));
  PlayerProcess second(quiz.exe(), other);
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.waitForExit(), 0u);
  EXPECT_TRUE(IsWindow(first.mainWindow));
  EXPECT_EQ(first.process.closeAndWait(first.mainWindow), 0u);
}

// A second start while the first is closing (here saving, its file held for
// a moment by a backup): it waits for the first to end and shows a window of
// its own, rather than bring forward a window that then goes.
TEST(AnswersPlace, AStartWhileTheFirstClosesShowsAWindow) {
  QuizIn quiz(makeWorkFolder("closing"));
  DeleteFileA(quiz.own().c_str());
  Sitting first(quiz);
  ASSERT_NE(first.mainWindow, nullptr);
  typeAnswer(first.panel, 4001, "Paris");
  HeldFile backup(quiz.own());
  PostMessageA(first.mainWindow, WM_CLOSE, 0, 0);
  std::thread letGo([&backup] {
    Sleep(600);
    backup.release();
  });
  PlayerProcess second(quiz.exe(), quiz.folder);
  ASSERT_TRUE(second.started());
  HWND window = second.waitForMainWindow();
  letGo.join();
  EXPECT_EQ(first.process.waitForExit(), 0u);
  ASSERT_NE(window, nullptr) << "no window at all";
  EXPECT_EQ(fieldText(questionPanelOf(window), 4001), "Paris") << "the first one's answers, saved as it closed";
  EXPECT_EQ(second.closeAndWait(window), 0u);
}

// A folder taken away from under the running player, as a pulled USB key is.
// Wine refuses to rename a folder that holds a file one of its programs has
// open, so the Unix side does it: Wine starts a Unix program given by its
// path. Its handle cannot be waited on; the caller waits for what it did.
std::string unixPath(const std::string& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  auto unixName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) return std::string();
  char* name = unixName(widePath(path).c_str());
  if (name == nullptr) return std::string();
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// Runs a Unix shell command and waits until present names a file or folder
// that exists (or, with gone, one that no longer does).
bool runOnUnixSide(const std::string& command, const std::string& present, bool gone = false) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::string line = "/bin/sh -c \"" + command + "\"";
  if (!CreateProcessA("Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  if (process.hProcess != nullptr) CloseHandle(process.hProcess);
  if (process.hThread != nullptr) CloseHandle(process.hThread);
  for (int i = 0; i < 100; ++i) {
    if ((GetFileAttributesA(present.c_str()) == INVALID_FILE_ATTRIBUTES) == gone) return true;
    Sleep(50);
  }
  return false;
}

// The quiz's folder on a key that is pulled out while the pupil works, and
// put back: away is where its contents went meanwhile.
struct PulledKey {
  explicit PulledKey(const QuizIn& quiz) : folder(quiz.folder), away(quiz.folder + "-away") {
    runOnUnixSide("rm -rf '" + unixPath(away) + "'", away, true);
  }
  bool pull() {
    return runOnUnixSide("mv '" + unixPath(folder) + "' '" + unixPath(away) + "'", folder, true);
  }
  // The key put back: the files as they were, none of them open any more.
  bool putBack() {
    const std::string from = unixPath(away), to = unixPath(folder);
    return runOnUnixSide("cp -a '" + from + "' '" + to + ".part' && mv '" + to + ".part' '" + to + "'", folder);
  }
  std::string folder, away;
};

// A sitting of the quiz on the key that has saved a first answer, Paris.
void answerParisOnTheKey(const QuizIn& quiz, const Sitting& sitting) {
  ASSERT_NE(sitting.panel, nullptr);
  typeAnswer(sitting.panel, 4001, "Paris");
  pressEnter(sitting.panel, 4001);
  ASSERT_EQ(waitForBytes(quiz.own(), "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
}

// The pupil closes the quiz after the key was pulled: the question offers to
// save elsewhere, which saves in the pupil's Documents and says so; the next
// start, the key back, takes the answers from there.
TEST(AnswersPlace, AFolderThatWentAwayCanBeSavedElsewhere) {
  QuizIn quiz(makeWorkFolder("key-pulled"));
  PulledKey key(quiz);
  const std::string kept = documentsAnswers();
  DeleteFileA(kept.c_str());
  DeleteFileA(quiz.own().c_str());
  {
    Sitting sitting(quiz);
    ASSERT_NO_FATAL_FAILURE(answerParisOnTheKey(quiz, sitting));
    ASSERT_TRUE(key.pull());
    typeAnswer(sitting.panel, 4002, "Rome");
    MessageBoxWatcher watcher(sitting.process.id(), {saveElsewhereId, IDOK});
    PostMessageA(sitting.mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(sitting.process.waitForExit(), 0u);
    const std::vector<SeenMessageBox> seen = watcher.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].text.find("n'est plus l\xE0"), std::string::npos) << seen[0].text;
    EXPECT_EQ(seen[0].buttons, (std::vector<std::string>{"&R\xE9" "essayer", "Enregistrer &ailleurs\x85",
                                                         "&Garder la fen\xEAtre ouverte",
                                                         "Fermer &sans enregistrer"}));
    EXPECT_NE(seen[1].text.find(kept), std::string::npos) << seen[1].text;
    EXPECT_EQ(readFileBytes(kept), "Paris\r\nRome" + noAnswers);
  }
  ASSERT_TRUE(key.putBack());
  Sitting again(quiz);
  ASSERT_NE(again.panel, nullptr);
  ASSERT_EQ(again.seen.size(), 1u);
  EXPECT_NE(again.seen[0].text.find(kept), std::string::npos) << again.seen[0].text;
  EXPECT_EQ(fieldText(again.panel, 4002), "Rome");
  EXPECT_EQ(again.process.closeAndWait(again.mainWindow), 0u);
  EXPECT_EQ(readFileBytes(quiz.own()), "Paris\r\nRome" + noAnswers);
  DeleteFileA(kept.c_str());
}

// The key comes back while the quiz is open: the next answer is saved there,
// and the lock is held again, so that no other player takes the same file.
TEST(AnswersPlace, AFolderThatComesBackIsLockedAgain) {
  QuizIn quiz(makeWorkFolder("key-back"));
  PulledKey key(quiz);
  DeleteFileA(quiz.own().c_str());
  Sitting sitting(quiz);
  ASSERT_NO_FATAL_FAILURE(answerParisOnTheKey(quiz, sitting));
  ASSERT_TRUE(key.pull());
  typeAnswer(sitting.panel, 4002, "Rome");
  pressEnter(sitting.panel, 4002);
  for (int i = 0; i < 100 && fieldText(sitting.panel, 5002).empty(); ++i) Sleep(50);
  ASSERT_FALSE(fieldText(sitting.panel, 5002).empty()) << "judged while the key was out";
  ASSERT_TRUE(key.putBack());
  typeAnswer(sitting.panel, 4003, "Madrid");
  pressEnter(sitting.panel, 4003);
  EXPECT_EQ(waitForBytes(quiz.own(), "Paris\r\nRome\r\nMadrid\r\n\r\n\r\n"), "Paris\r\nRome\r\nMadrid\r\n\r\n\r\n");
  HeldFile otherPlayer(quiz.own() + ".lock");
  EXPECT_EQ(otherPlayer.handle, INVALID_HANDLE_VALUE) << "the lock beside the file is held again";
  otherPlayer.release();
  EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  runOnUnixSide("rm -rf '" + unixPath(key.away) + "'", key.away, true);
}

// Two PCs, two pupils, one class share: tests/e2e/class_share.sh runs these
// parts in two Wine prefixes as two users, each on the share as its drive N:
// (a network drive by its drive table). Without FOBBA_CLASS_ROLE they skip.
std::string classRole() { return environmentOr("FOBBA_CLASS_ROLE", ""); }

const std::string classShare = "N:\\classe";

bool waitForFile(const std::string& name, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (fileExists(name)) return true;
    Sleep(100);
  }
  return false;
}

// PC 1: types Paris, keeps the quiz open while PC 2 works, then types Rome.
TEST(ClassShare, FirstPupilKeepsTheirAnswersWhileAnotherWorks) {
  if (classRole() != "first") GTEST_SKIP() << "run by class_share.sh";
  QuizIn quiz(classShare, false);
  Sitting sitting(quiz);
  ASSERT_NE(sitting.panel, nullptr);
  EXPECT_TRUE(sitting.seen.empty()) << sitting.seen[0].text;
  typeAnswer(sitting.panel, 4001, "Paris");
  pressEnter(sitting.panel, 4001);
  const std::string own = quiz.file(quizName + " - " + userName() + ".txt");
  EXPECT_EQ(waitForBytes(own, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
  writeFileBytes(quiz.file("first-ready"), "");
  EXPECT_TRUE(waitForFile(quiz.file("second-done"), 90)) << "the second pupil did not finish";
  typeAnswer(sitting.panel, 4002, "Rome");
  pressEnter(sitting.panel, 4002);
  EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  EXPECT_EQ(readFileBytes(own), "Paris\r\nRome" + noAnswers);
}

// PC 2, another pupil: opens with none of PC 1's answers and keeps its own.
TEST(ClassShare, SecondPupilOpensWithTheirOwnAnswers) {
  if (classRole() != "second") GTEST_SKIP() << "run by class_share.sh";
  QuizIn quiz(classShare, false);
  ASSERT_TRUE(waitForFile(quiz.file("first-ready"), 90)) << "the first pupil did not start";
  Sitting sitting(quiz);
  ASSERT_NE(sitting.panel, nullptr);
  EXPECT_TRUE(sitting.seen.empty()) << sitting.seen[0].text;
  EXPECT_EQ(fieldText(sitting.panel, 4001), "") << "the first pupil's answer is not this one's";
  EXPECT_EQ(fieldText(sitting.panel, 5001), "?");
  typeAnswer(sitting.panel, 4001, "Madrid");
  pressEnter(sitting.panel, 4001);
  const std::string own = quiz.file(quizName + " - " + userName() + ".txt");
  EXPECT_EQ(waitForBytes(own, "Madrid" + noAnswers + "\r\n"), "Madrid" + noAnswers + "\r\n");
  EXPECT_EQ(sitting.process.closeAndWait(sitting.mainWindow), 0u);
  writeFileBytes(quiz.file("second-done"), "");
}

// PC 2 on a read-only share: the answers go to the pupil's Documents, told
// once, and come back from there at the next start.
TEST(ClassShare, AReadOnlyShareKeepsTheAnswersInThePupilsDocuments) {
  if (classRole() != "read-only") GTEST_SKIP() << "run by class_share.sh";
  const std::string folder = fullPath(classShare + "-lecture");
  const std::string kept = documentsAnswers(folder + "\\" + quizName + ".exe");
  DeleteFileA(kept.c_str());
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    PlayerProcess process(folder + "\\" + quizName + ".exe", folder);
    std::vector<SeenMessageBox> seen;
    HWND mainWindow;
    {
      MessageBoxWatcher watcher(process.id());
      mainWindow = process.waitForMainWindow();
      seen = watcher.seen();
    }
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find(kept), std::string::npos) << seen[0].text;
    EXPECT_NE(seen[0].text.find("pas le droit d'y \xE9" "crire"), std::string::npos) << "the cause: " << seen[0].text;
    HWND panel = questionPanelOf(mainWindow);
    if (start == 1) {
      typeAnswer(panel, 4001, "Paris");
      pressEnter(panel, 4001);
      EXPECT_EQ(waitForBytes(kept, "Paris" + noAnswers + "\r\n"), "Paris" + noAnswers + "\r\n");
    } else {
      EXPECT_EQ(fieldText(panel, 4001), "Paris");
    }
    EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  }
  DeleteFileA(kept.c_str());
}

}  // namespace
