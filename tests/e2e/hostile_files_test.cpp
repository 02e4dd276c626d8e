// Quiz programs and files as they come from elsewhere: a copy cut short, a
// picture that claims more bytes than the file holds, an output named as one
// of the inputs. The player says the quiz is damaged and plays on; quizpack
// says which resource is damaged, or which input an output would replace, and
// exits 1 without touching anything.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "name_bomb.h"
#include "player_process.h"
#include "quizpack_run.h"
#include "windows_test_support.h"

namespace {

const char* damagedPictureMessage =
    "Ce quiz est endommag\xE9 : certaines de ses images d\xE9passent la fin du programme et ne peuvent pas "
    "\xEAtre affich\xE9" "es. Le reste du quiz peut \xEAtre jou\xE9.";

std::string fixture(const std::string& name) { return environmentOr("FOBBA_FIXTURES", ".") + "\\" + name; }

// Where the data entry of resource IMG id lies in the program's file: a module
// loaded as a data file is the file mapped as it is, so the entry's address
// less the mapping's start is its offset.
size_t dataEntryOffset(const std::string& program, int id) {
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return 0;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "IMG");
  const uintptr_t base = reinterpret_cast<uintptr_t>(module) & ~uintptr_t{3};
  size_t offset = found == nullptr ? 0 : static_cast<size_t>(reinterpret_cast<uintptr_t>(found) - base);
  FreeLibrary(module);
  return offset;
}

// A copy of the picture fixture whose IMG 401 claims 256 MB.
std::string quizWithHugePicture(const std::string& folder) {
  std::string copy = folder + "\\abime.exe";
  std::string bytes = readFileBytes(fixture("pictures.exe"));
  size_t entry = dataEntryOffset(fixture("pictures.exe"), 401);
  if (entry == 0 || entry + 8 > bytes.size()) return std::string();
  const uint32_t claimed = 0x10000000;
  for (int i = 0; i < 4; ++i) bytes[entry + 4 + i] = static_cast<char>((claimed >> (8 * i)) & 0xFF);
  writeFileBytes(copy, bytes);
  return copy;
}

TEST(HostileFiles, APictureClaiming256MegabytesIsADamagedQuizThatStillPlays) {
  std::string folder = makeWorkFolder("huge-picture");
  std::string quiz = quizWithHugePicture(folder);
  ASSERT_FALSE(quiz.empty());
  PlayerProcess process(quiz, folder);
  ASSERT_TRUE(process.started());
  HWND window;
  std::vector<SeenMessageBox> boxes;
  {
    MessageBoxWatcher watcher(process.id());
    window = process.waitForMainWindow();
    Sleep(300);
    boxes = watcher.seen();
  }
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(boxes.size(), 1u);  // once, however many times the row looks it up
  EXPECT_EQ(boxes[0].caption, "Fobba");
  EXPECT_EQ(boxes[0].text, damagedPictureMessage);
  EXPECT_EQ(process.closeAndWait(window), 0u);
}

TEST(HostileFiles, QuizpackNamesTheDamagedResourceAndExits1) {
  std::string folder = makeWorkFolder("damaged-program");
  std::string huge = quizWithHugePicture(folder);
  ASSERT_FALSE(huge.empty());
  std::string whole = readFileBytes(fixture("pictures.exe"));
  std::string cutCopy = folder + "\\coupe.exe";
  writeFileBytes(cutCopy, whole.substr(0, whole.size() - whole.size() / 4));
  writeFileBytes(folder + "\\a.txt", "");
  // 16,000 entries that name one name of 65,535 characters: refused at once, in little memory.
  std::string bomb = folder + "\\bombe.exe";
  writeFileBytes(bomb, nameBombProgram(16000, 65535));
  const struct {
    std::string program;
    const char* damage;
  } programs[] = {
      {huge, "damaged or truncated program: IMG 401 (268435456 bytes) lies past the end of the file"},
      {cutCopy, "damaged or truncated program: "},
      {bomb, "damaged or truncated program: the resource directory: 16000 entries, more than a program has (at "
             "most 4096)"},
  };
  for (const auto& p : programs) {
    for (const std::string& command : {std::string("check"), std::string("dump"), std::string("grade")}) {
      std::string arguments = command + " \"" + p.program + "\"" + (command == "grade" ? " a.txt" : "");
      QuizpackRun run(arguments, folder);
      ASSERT_TRUE(run.started());
      EXPECT_EQ(run.exitCode(), 1u) << arguments;
      std::string name = p.program.substr(p.program.find_last_of("\\/") + 1);
      EXPECT_NE(run.messages().find(name + ": " + p.damage), std::string::npos) << arguments << "\n"
                                                                                << run.messages();
    }
  }
}

TEST(HostileFiles, NoCommandWritesItsOutputOverAnInput) {
  std::string folder = makeWorkFolder("output-over-input");
  std::string quiz = folder + "\\q.exe";
  ASSERT_TRUE(CopyFileA(fixture("text.exe").c_str(), quiz.c_str(), FALSE));
  writeFileBytes(folder + "\\pays.csv", "question;answer\nCapitale ?;PARIS\n");
  writeFileBytes(folder + "\\a.txt", "PARIS\r\n");
  writeFileBytes(folder + "\\x.quiz", readFileBytes(fixture("text\\text.quiz")));
  const struct {
    std::string arguments;
    const char* input;  // the file that must stay as it was
    const char* message;
  } cases[] = {
      {"import pays.csv -o pays.csv", "pays.csv", "is the same file as the table"},
      {"import pays.csv -o PAYS.CSV", "pays.csv", "is the same file as the table"},  // another name, one file
      {"grade q.exe a.txt --csv a.txt", "a.txt", "is the same file as the answers file"},
      {"grade q.exe a.txt --csv q.exe", "q.exe", "is the same file as the quiz program"},
      {"build x.quiz -o x.quiz", "x.quiz", "is the same file as the source"},
      {"build x.quiz -o q.exe --player q.exe", "q.exe", "is the same file as the player"},
  };
  for (const auto& c : cases) {
    std::string before = readFileBytes(folder + "\\" + c.input);
    QuizpackRun run(c.arguments, folder);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.exitCode(), 1u) << c.arguments;
    EXPECT_NE(run.messages().find(c.message), std::string::npos) << c.arguments << "\n" << run.messages();
    EXPECT_EQ(readFileBytes(folder + "\\" + c.input), before) << c.arguments;
  }
}

// A file of size bytes that holds nothing on the disk, beginning with start.
bool writeSparseFile(const std::string& path, uint64_t size, const std::string& start) {
  writeFileBytes(path, start);
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return sized;
}

// A video of 300 MB, a table of one line of a gigabyte, an answers file of
// 1.2 GB among a class's: each is named with its size and the limit, at
// once, and the other pupils' files are graded all the same.
TEST(HostileFiles, FilesLargerThanAQuizTakesAreNamedWithTheLimit) {
  std::string folder = makeWorkFolder("too-large");
  ASSERT_TRUE(CopyFileA(fixture("text.exe").c_str(), (folder + "\\q.exe").c_str(), FALSE));
  writeFileBytes(folder + "\\a.txt", "PARIS\r\n");
  writeFileBytes(folder + "\\c.txt", "ROME\r\n");
  ASSERT_TRUE(writeSparseFile(folder + "\\b.txt", 1288490188, "PARIS\r\n"));
  ASSERT_TRUE(writeSparseFile(folder + "\\classe.csv", (1ull << 30) + 1, "question;answer\nq;"));
  ASSERT_TRUE(writeSparseFile(folder + "\\film.mp4", 300u << 20, std::string("\x00\x00\x00\x18" "ftypmp42", 12)));
  writeFileBytes(folder + "\\v.quiz", "title: T\nlayout: video\nquestion: q\nanswer: A\nmedia: film.mp4\n");
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"grade q.exe a.txt b.txt c.txt",
       "b.txt: 1288490188 bytes, more than an answers file holds (at most 50112 bytes: 192 lines of 259 bytes); "
       "not graded"},
      {"import classe.csv -o classe.quiz",
       "classe.csv: 1073741825 bytes, more than a table may be (at most 4194304 bytes, 4 MB)"},
      {"build v.quiz -o v.exe",
       "v.quiz:5: 'film.mp4' is 314572800 bytes, more than a media file may be (at most 104857600 bytes, 100 MB)"},
  };
  for (const auto& c : cases) {
    QuizpackRun run(c.arguments, folder);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.exitCode(), 1u) << c.arguments;
    std::string messages = run.messages();
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.arguments << "\n" << messages;
    if (c.arguments.rfind("grade", 0) == 0) {
      EXPECT_NE(messages.find("a.txt (a): "), std::string::npos) << messages;
      EXPECT_NE(messages.find("c.txt (c): "), std::string::npos) << messages;
    }
  }
  EXPECT_FALSE(fileExists(folder + "\\classe.quiz"));
  EXPECT_FALSE(fileExists(folder + "\\v.exe"));
}

}  // namespace
