// quizpack build writing its quiz program: through a moment in which another
// program (an antivirus) holds the new file, with a clear error when that
// does not end, and with the player taken from the one file it names.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "player_process.h"
#include "quizpack_run.h"
#include "windows_test_support.h"

namespace {

constexpr int briefHoldMilliseconds = 300;
constexpr int patchQuizText = 104;

std::string source() { return environmentOr("FOBBA_FIXTURES", ".") + std::string("\\text\\text.quiz"); }

// Opens a file as an antivirus scanning it would: nobody else may write it.
HANDLE holdFile(const std::string& path) {
  writeFileBytes(path, "held");
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool hasQuizText(const std::string& program) {
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  bool found = FindResourceA(module, MAKEINTRESOURCEA(patchQuizText), "PATCH") != nullptr;
  FreeLibrary(module);
  return found;
}

bool hasVersionResource(const std::string& program) {
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  bool found = FindResourceA(module, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION) != nullptr;
  FreeLibrary(module);
  return found;
}

TEST(QuizpackWrite, WritesTheQuizOnceAnotherProgramLetsGoOfTheFile) {
  std::string work = makeWorkFolder("quizpack-held-briefly");
  std::string output = work + "\\quiz.exe";
  HANDLE held = holdFile(output);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  QuizpackRun run("build \"" + source() + "\" -o quiz.exe", work);
  ASSERT_TRUE(run.started());
  Sleep(briefHoldMilliseconds);
  CloseHandle(held);
  EXPECT_EQ(run.exitCode(), 0u) << run.messages();
  EXPECT_TRUE(hasQuizText(output));
}

TEST(QuizpackWrite, SaysSoWhenTheFileStaysHeld) {
  std::string work = makeWorkFolder("quizpack-held");
  std::string output = work + "\\quiz.exe";
  HANDLE held = holdFile(output);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  QuizpackRun run("build \"" + source() + "\" -o quiz.exe", work);
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.exitCode(), 1u);
  CloseHandle(held);
  std::string messages = run.messages();
  EXPECT_NE(messages.find("quiz.exe"), std::string::npos) << messages;
  EXPECT_NE(messages.find("another program has it open"),
            std::string::npos) << messages;
  EXPECT_EQ(readFileBytes(output), "held");
}

// quizpack.exe has a fobba.exe beside it, which the library loader would find
// first for a bare name; the copy is made from the current folder's.
TEST(QuizpackWrite, TakesAPlayerGivenByABareNameFromTheCurrentFolder) {
  std::string work = makeWorkFolder("quizpack-bare-player");
  std::string otherPlayer = environmentOr("FOBBA_WINDOW_TOOL", "window_tool.exe");
  ASSERT_TRUE(CopyFileA(otherPlayer.c_str(), (work + "\\fobba.exe").c_str(), FALSE));
  ASSERT_FALSE(hasVersionResource(work + "\\fobba.exe"));
  QuizpackRun run("build \"" + source() + "\" -o quiz.exe --player fobba.exe", work);
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.exitCode(), 0u) << run.messages();
  EXPECT_TRUE(hasQuizText(work + "\\quiz.exe"));
  EXPECT_FALSE(hasVersionResource(work + "\\quiz.exe")) << "resources from another file than the copy";
}

}  // namespace
