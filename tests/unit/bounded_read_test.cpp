// Files larger than any a teacher or a pupil gives quizpack: a video of
// 300 MB, a table of one line of a gigabyte, an answers file of 1.2 GB.
// Each is refused before it is read, with its name, its size and the limit;
// the files are sparse, so the tests cost neither disk nor time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../tools/quizpack/bounded_read.h"
#include "../../tools/quizpack/csv_reader.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/table_import.h"
#include "quizpack_test_support.h"

namespace {

// A file of size bytes that holds nothing on the disk, beginning with start.
fs::path sparseFile(const fs::path& path, uint64_t size, const std::string& start = "") {
  // The file has to exist before resize_file, which only changes the length of a file already
  // there. Growing it adds zero bytes after start, so a reader that looks at the first bytes finds
  // start and then nothing but zeros.
  writeText(path, start);
  fs::resize_file(path, size);
  return path;
}

// Each case hands a path to one reader and compares three results: the return value, the exact
// error text and the number of bytes delivered. The limits are tried from both sides: 4 MB exactly
// is read, and so is an answers file of 50112 bytes, while 50113 bytes are refused.
TEST(BoundedRead, FilesLargerThanTheirKindAreRefusedBeforeTheyAreRead) {
  fs::path folder = testFolder();
  const std::string source = (folder / "q.quiz").u8string();
  const std::string table = (folder / "classe.csv").u8string();
  const std::string answers = (folder / "eleve.txt").u8string();
  const struct {
    const char* what;
    std::string path;
    uint64_t size;
    // The readers share one signature, so they fit in one table. readAnswersFile also takes a
    // number of answers, which the lambdas fix at 20 or 510. The limit follows that number but
    // does not fall below 192 lines: 20 answers still allow 192 * 261 = 50112 bytes, and 510
    // answers, two for each of 255 questions, must allow at least 510 * 261 - 1 = 133109.
    std::function<bool(const std::string&, std::vector<uint8_t>&, std::string&)> read;
    std::string expected;  // empty: read
  } cases[] = {
      {"a source of 5 MB", source, 5u << 20, readQuizSourceFile,
       source + ": 5242880 bytes, more than a quiz source may be (at most 4194304 bytes, 4 MB)"},
      {"a table of one line of a gigabyte", table, (1ull << 30) + 1, readTableFile,
       table + ": 1073741825 bytes, more than a table may be (at most 4194304 bytes, 4 MB)"},
      {"a table of 4 MB", table, 4u << 20, readTableFile, ""},
      {"a page of the player of 20 MB", (folder / "page.html").u8string(), 20u << 20, readPlayerPageFile,
       (folder / "page.html").u8string() + ": 20971520 bytes, more than a page of the player may be (at most 16777216 "
                                          "bytes, 16 MB)"},
      {"an answers file of 1.2 GB", answers, 1288490188,
       [](const std::string& p, std::vector<uint8_t>& b, std::string& e) { return readAnswersFile(p, 20, b, e); },
       answers + ": 1288490188 bytes, more than an answers file holds (at most 50112 bytes: 192 lines of 259 bytes)"},
      {"the largest answers file", answers, 192 * 261,
       [](const std::string& p, std::vector<uint8_t>& b, std::string& e) { return readAnswersFile(p, 20, b, e); }, ""},
      {"one byte more", answers, 192 * 261 + 1,
       [](const std::string& p, std::vector<uint8_t>& b, std::string& e) { return readAnswersFile(p, 20, b, e); },
       answers + ": 50113 bytes, more than an answers file holds (at most 50112 bytes: 192 lines of 259 bytes)"},
      {"the answers of a quiz of 255 questions and two answers", answers, 510 * 261 - 1,
       [](const std::string& p, std::vector<uint8_t>& b, std::string& e) { return readAnswersFile(p, 510, b, e); }, ""},
      {"no file", (folder / "absent.txt").u8string(), 0, readTableFile, (folder / "absent.txt").u8string() + ": cannot be read"},
  };
  for (const auto& c : cases) {
    // The case of the absent file is told by its expected message and gets no file. For the others
    // the file is written anew each time, because several cases share one path with different
    // sizes; the order of the cases therefore does not matter.
    if (c.expected.find("cannot be read") == std::string::npos) sparseFile(fs::u8path(c.path), c.size);
    std::vector<uint8_t> bytes;
    std::string error;
    bool read = c.read(c.path, bytes, error);
    EXPECT_EQ(read, c.expected.empty()) << c.what;
    EXPECT_EQ(error, c.expected) << c.what;
    // A refusal must also leave the buffer empty, so that a caller who overlooks the result has no
    // partial content to work on.
    EXPECT_EQ(bytes.size(), read ? c.size : 0u) << c.what;
  }
}

TEST(BoundedRead, BuildRefusesAVideoOf300MegabytesByName) {
  fs::path folder = testFolder();
  // The length 24 is given because the text begins with zero bytes and would otherwise end at once
  // as an empty string. The literal is split after \x18 because the f that follows is itself a
  // hexadecimal digit and would be drawn into the escape.
  sparseFile(folder / "film.mp4", 300u << 20, std::string("\x00\x00\x00\x18" "ftypmp42\0\0\0\0" "isommp42", 24));
  fs::path source = layOut(folder, "v.quiz", "title: T\nlayout: video\nquestion: a\nanswer: A\nmedia: a.avi\n"
                                             "question: b\nanswer: B\n");
  writeText(source, readText(source) + "media: film.mp4\n");
  CompiledQuiz quiz;
  std::vector<std::string> errors, warnings;
  EXPECT_FALSE(compileQuiz(source.u8string(), quiz, errors, warnings));
  // An assertion rather than an expectation: with an empty list, errors[0] below would be read out
  // of bounds.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], source.u8string() +
                           ":8: 'film.mp4' is 314572800 bytes, more than a media file may be (at most 104857600 "
                           "bytes, 100 MB)");
}

// Rows are counted as they are read: four million rows of one cell each,
// under 8 MB, would take hundreds of megabytes as records.
TEST(BoundedRead, ATableOfMoreRowsThanAnyQuizIsRefusedAtTheFirstRowTooMany) {
  std::string rows = "question;answer\n";
  for (size_t i = 1; i <= largestTableRows; ++i) rows += "q;A\n";
  std::vector<CsvRecord> records;
  CsvError error{0, ""};
  EXPECT_FALSE(readCsv(rows, ';', records, error));
  EXPECT_EQ(error.line, 10001);
  EXPECT_EQ(error.message, "more than 10000 rows, more than a table may hold");
  // Takes off the last row, the four bytes of q;A and its line end, which leaves exactly 10000
  // rows with the header. The same vector goes into both calls, so records kept from the refused
  // one would show in the count below.
  rows.resize(rows.size() - 4);
  EXPECT_TRUE(readCsv(rows, ';', records, error)) << error.message;
  EXPECT_EQ(records.size(), largestTableRows);

  // Puts the row too many back, to check that the import passes on the reader's error with the
  // table's name and line before it.
  rows += "q;A\n";
  ImportOptions options;
  options.tableName = "classe.csv";
  std::string written;
  std::vector<std::string> errors, warnings;
  EXPECT_FALSE(importTable(std::vector<uint8_t>(rows.begin(), rows.end()), options, written, errors, warnings));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "classe.csv:10001: more than 10000 rows, more than a table may hold");
}

}  // namespace
