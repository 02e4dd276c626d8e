#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judging/results_lines.h"

namespace {

TEST(ResultsFileName, LastThreeCharactersOfTheProgramNameBecomeTxt) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\quiz\\quiz.exe", "quiz.txt"},
      {"C:\\quiz\\QUIZ.EXE", "QUIZ.txt"},
      {"quiz.exe", "quiz.txt"},
      {"C:\\a.b\\capitales.exe", "capitales.txt"},
      {"C:\\x\\abc", "txt"},
      {"C:\\x\\quizexe", "quiztxt"},
      {"C:\\x\\ab", "ab.txt"},  // too short to replace: ".txt" is added
      {"C:\\x\\a", "a.txt"},
      {"C:\\x\\", ".txt"},
  };
  for (const auto& c : cases) {
    char out[260];
    resultsFileNameFrom(c.path, out);
    EXPECT_STREQ(out, c.name) << c.path;
  }
}

TEST(ResultsFileName, LongestPathFitsTheBuffer) {
  std::string path = "C:\\" + std::string(256, 'q');
  char out[260];
  resultsFileNameFrom(path.c_str(), out);
  EXPECT_EQ(std::string(out), std::string(253, 'q') + "txt");
}

// A program named in any script keeps its own name: the rule works on UTF-16
// characters as it does on bytes.
TEST(ResultsFileName, NameOfAnyCharacters) {
  const struct {
    const char16_t* path;
    const char16_t* name;
  } cases[] = {
      {u"C:\\Users\\\u0395\u03BB\u03AD\u03BD\u03B7\\R\u00E9vision-\u0395\u03BB\u03BB\u03AC\u03B4\u03B1.exe",
       u"R\u00E9vision-\u0395\u03BB\u03BB\u03AC\u03B4\u03B1.txt"},
      {u"D:\\Pytania-\u0142\u00F3d\u017A.exe", u"Pytania-\u0142\u00F3d\u017A.txt"},
      {u"\u65E5\u672C.exe", u"\u65E5\u672C.txt"},
      {u"C:\\x\\\u03B1", u"\u03B1.txt"},
  };
  for (const auto& c : cases) {
    char16_t out[260];
    resultsFileNameFrom(c.path, out);
    EXPECT_EQ(std::u16string(out), std::u16string(c.name));
  }
}

TEST(ResultsLines, EachFieldIsItsTextThenCrLf) {
  std::string bytes;
  for (const char* field : {"Paris", "", "Rome "}) appendResultsLine(bytes, field);
  EXPECT_EQ(bytes, std::string("Paris\r\n\r\nRome \r\n"));
  EXPECT_EQ(bytes.size(), 16u);

  std::string longLine;
  appendResultsLine(longLine, std::string(259, 'z').c_str());
  EXPECT_EQ(longLine.size(), 261u);
}

// The buffer a save writes at once: the same bytes as line by line, for the
// largest quiz with every field at its longest too.
TEST(ResultsLines, TheWholeFileIsFormedInOneBuffer) {
  static TypedAnswers answers;
  static char out[resultsFileCapacity];
  answers.count = 3;
  copyText(answers.line[0], "Paris");
  copyText(answers.line[1], "");
  copyText(answers.line[2], "Rome ");
  EXPECT_EQ(std::string(out, formResultsFile(answers, out)), "Paris\r\n\r\nRome \r\n");
  answers.count = maxAnswerFieldCount;
  std::string expected;
  for (int k = 0; k < maxAnswerFieldCount; ++k) {
    copyText(answers.line[k], std::string(textSize - 1, static_cast<char>('a' + k % 26)).c_str());
    appendResultsLine(expected, answers.line[k]);
  }
  EXPECT_EQ(std::string(out, formResultsFile(answers, out)), expected);
  answers.count = 0;
  EXPECT_EQ(formResultsFile(answers, out), 0u);
}

std::vector<std::string> readLines(const std::string& file, int count) {
  std::vector<std::string> lines;
  size_t position = 0;
  for (int i = 0; i < count; ++i) {
    char out[260];
    readResultsLine(reinterpret_cast<const uint8_t*>(file.data()), file.size(), position, out);
    lines.push_back(out);
  }
  return lines;
}

TEST(ResultsLines, ReadingFollowsCrLfAndTheOddLineEnds) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string file;
    Lines lines;
  } cases[] = {
      {"ab\r\n\r\ncd", {"ab", "", "cd", ""}},
      {"one\ntwo\nthree", {"one\ntwo\nthree", "", "", ""}},  // LF alone stays in the text
      {"ab\rjunk\ncd\r\n", {"ab", "cd", "", ""}},              // after a CR, all up to the LF goes
      {"ab\r", {"ab", "", "", ""}},
      {"", {"", "", "", ""}},
      {"\r\n\r\n\r\n\r\nextra\r\n", {"", "", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(readLines(c.file, 4), c.lines) << c.file;
}

TEST(ResultsLines, ALineOver259BytesIsCutAndTheNextLineStaysItsOwn) {
  std::string file = std::string(300, 'a') + "\r\nnext\r\n";
  auto lines = readLines(file, 2);
  EXPECT_EQ(lines[0], std::string(259, 'a'));
  EXPECT_EQ(lines[1], "next");
}

// What the player may write over: a file as it writes them, or shorter, but
// not a teacher's notes that share the quiz's name.
TEST(ResultsLines, OnlyAFileThatCanBeAnswersIsTakenForOne) {
  const struct {
    std::string bytes;
    bool fit;
  } cases[] = {
      {"", true},
      {"Paris\r\n\r\nRome \r\n", true},
      {"Paris\r\n\r\nRome", true},
      {"a\r\nb\r\nc\r\nd\r\n", true},
      {"a\r\nb\r\nc\r\nd\r\ne", false},                    // more lines than fields
      {"a\r\nb\r\nc\r\nd\r\ne\r\n", false},
      {std::string(259, 'x') + "\r\n", true},
      {std::string(260, 'x') + "\r\n", false},               // a line no field holds
      {std::string("Par") + '\0' + "is\r\n", false},        // a zero byte
      {"notes\nsur\nle\nquiz\n", true},                    // one line, as the player reads it
      {std::string(300, 'n') + "\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 20));
    EXPECT_EQ(couldBeAnswersFile(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), 4), c.fit);
  }
}

}  // namespace
