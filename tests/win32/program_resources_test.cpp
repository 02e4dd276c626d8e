// program_resources.cpp, writing a quiz into a program: quizpack build over a
// quiz program that is already there: a write that fails late (a resource that
// cannot be written, the resources not saved, the checksum) leaves the old
// program byte for byte, and no copy beside it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_resources.h"
#include "quiz_compiler.h"
#include "windows_test_support.h"

namespace {

std::string fixtures() {
  const char* folder = std::getenv("FOBBA_FIXTURES");
  return folder != nullptr ? folder : ".";
}

// The names in folder other than "." and "..".
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

TEST(QuizProgramWrite, ALateFailureLeavesTheOldProgramAsItWas) {
  std::string folder = fixtures() + "\\..\\write-over";
  CreateDirectoryA(folder.c_str(), nullptr);
  std::string target = folder + "\\drapeaux.exe";
  std::string old = readFileBytes(fixtures() + "\\pictures.exe");
  ASSERT_FALSE(old.empty());
  CompiledQuiz quiz;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(compileQuiz(fixtures() + "\\text\\text.quiz", quiz, errors, warnings));
  const std::string player = fixtures() + "\\text.exe";
  for (ProgramWriteFault fault : {ProgramWriteFault::resources, ProgramWriteFault::saving, ProgramWriteFault::checksum}) {
    SCOPED_TRACE(static_cast<int>(fault));
    writeFileBytes(target, old);
    std::string error;
    EXPECT_FALSE(writeQuizProgram(player, target, quiz, error, fault));
    EXPECT_NE(error.find("drapeaux.exe"), std::string::npos) << error;
    EXPECT_TRUE(readFileBytes(target) == old) << "the old quiz program was changed";
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"drapeaux.exe"});
  }
  std::string error;
  EXPECT_TRUE(writeQuizProgram(player, target, quiz, error)) << error;
  EXPECT_FALSE(readFileBytes(target) == old);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"drapeaux.exe"});
}

// A build killed halfway leaves its copy beside the program; the next build
// into that name removes such copies, but not one that a program holds (a
// build running at the same moment), nor any other file.
TEST(QuizProgramWrite, CopiesLeftByAKilledBuildGoWithTheNextBuild) {
  std::string folder = fixtures() + "\\..\\leftovers";
  CreateDirectoryA(folder.c_str(), nullptr);
  for (const std::string& name : namesIn(folder)) DeleteFileA((folder + "\\" + name).c_str());
  const std::string kept[] = {"~drapeaux.exe.23456.tmp", "~autre.exe.1.tmp", "~drapeaux.exe.notes.tmp",
                              "~drapeaux.exe.5.tmp.bak", "drapeaux.exe.6.tmp"};
  const std::string removed[] = {"~drapeaux.exe.12345.tmp", "~DRAPEAUX.EXE.777.tmp"};
  for (const std::string& name : kept) writeFileBytes(folder + "\\" + name, "MZ");
  for (const std::string& name : removed) writeFileBytes(folder + "\\" + name, "MZ");
  HANDLE held = CreateFileA((folder + "\\~drapeaux.exe.23456.tmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  CompiledQuiz quiz;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(compileQuiz(fixtures() + "\\text\\text.quiz", quiz, errors, warnings));
  std::string error;
  EXPECT_TRUE(writeQuizProgram(fixtures() + "\\text.exe", folder + "\\drapeaux.exe", quiz, error)) << error;
  CloseHandle(held);
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.push_back("drapeaux.exe");
  std::vector<std::string> names = namesIn(folder);
  std::sort(expected.begin(), expected.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
}

}  // namespace
