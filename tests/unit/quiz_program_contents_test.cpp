// The record of the media file names that quizpack keeps in every quiz.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/media_type.h"
#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_printer.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "../../tools/quizpack/quiz_scan.h"
#include "quiz/quiz_text.h"
#include "quizpack_test_support.h"

namespace {

TEST(QuizpackMediaNames, KeepOnlyWellFormedLines) {
  const std::map<int, std::string> names = {{401, "a b.jpg"}, {10655, "\xC3\xA9t\xC3\xA9.gif"}};
  std::string text = writeMediaNames(names);
  EXPECT_EQ(text, "401 a b.jpg\n10655 \xC3\xA9t\xC3\xA9.gif\n");
  // Refused are ids outside 401 to 655 and 10401 to 10655, a line without a number or a name, a
  // control character, a name starting with a space, and \xC3\x28, which is not valid UTF-8.
  text += "400 low.jpg\n656 high.jpg\n10400 low.gif\nx12 bad.jpg\n402\n403 \n404 bad\x01.jpg\n405 \xC3\x28.jpg\n"
          "406  space.jpg\n407 ok.avi\n408 dossier/old.jpg";
  std::map<int, std::string> expected = names;
  // Only 407 and 408 survive of the added lines, the last although no newline ends it.
  expected[407] = "ok.avi";
  expected[408] = "dossier/old.jpg";  // recorded by an older quizpack: still read
  EXPECT_EQ(parseMediaNames(reinterpret_cast<const uint8_t*>(text.data()), text.size()), expected);
}

// The teacher's folders, user name included, never travel in a quiz.
TEST(QuizpackMediaNames, AreRecordedWithoutTheirFolders) {
  // Both kinds of slash, mixed or not, end a folder, and so does a drive letter's colon without
  // any slash.
  const struct {
    const char* given;
    const char* recorded;
  } cases[] = {
      {"a.jpg", "a.jpg"},
      {"photos/a.jpg", "a.jpg"},
      {"C:\\Users\\marie\\Images\\\xC3\xA9t\xC3\xA9.gif", "\xC3\xA9t\xC3\xA9.gif"},
      {"..\\sons/do.mp3", "do.mp3"},
      {"/home/marie/quiz/b.bmp", "b.bmp"},
      {"D:c.avi", "c.avi"},
      {"\\\\serveur\\classe\\d e.jpg", "d e.jpg"},
  };
  for (const auto& c : cases) {
    // Folders are dropped on writing; parseMediaNames above keeps the one it finds.
    EXPECT_EQ(writeMediaNames({{401, c.given}}), std::string("401 ") + c.recorded + "\n") << c.given;
  }
}

}  // namespace
