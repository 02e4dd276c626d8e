// file_output.cpp: the temporary names beside a file, and which names are
// such a name left by a write stopped halfway.
#include <gtest/gtest.h>

#include <string>

#include "../../tools/quizpack/file_output.h"

namespace {

TEST(FileOutput, TemporaryNamesAreKnownAgainWithTheFileTheyWereFor) {
  const struct {
    const char* name;
    const char* target;  // nullptr: not a temporary name
  } cases[] = {
      {"~drapeaux.exe.12345.tmp", "drapeaux.exe"},
      {"~q.1.tmp", "q"},
      {"~les formes.quiz.7.tmp", "les formes.quiz"},
      {"~drapeaux.exe.notes.tmp", nullptr},
      {"~drapeaux.exe..tmp", nullptr},
      {"~.5.tmp", nullptr},
      {"drapeaux.exe.5.tmp", nullptr},
      {"~drapeaux.exe.5.tmp.bak", nullptr},
      {"~drapeaux.exe.5.TMP", nullptr},
      {"~5.tmp", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    std::string target;
    EXPECT_EQ(isTemporaryName(c.name, target), c.target != nullptr) << c.name;
    if (c.target != nullptr) EXPECT_EQ(target, c.target) << c.name;
  }
  std::string target;
  std::string made = temporaryNameBeside("/tmp/drapeaux.exe");
  EXPECT_TRUE(isTemporaryName(made.substr(made.find_last_of('/') + 1), target)) << made;
  EXPECT_EQ(target, "drapeaux.exe");
}

}  // namespace
