// The encoding of a spreadsheet's CSV, said and never guessed: UTF-8 with or
// without its mark, Windows-1252 alone, and a file that mixes the two refused
// with its first line that is not UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/table_text.h"

namespace {

TEST(TableText, TakesOneEncodingAndRefusesAMixture) {
  const struct {
    const char* name;
    std::string bytes;
    bool read;
    std::string text;  // UTF-8, when read
    int line;          // of the error, when refused
    const char* error;
  } cases[] = {
      {"UTF-8 without a mark", "answer\nGR\xC3\x88" "CE\n", true, "answer\nGR\xC3\x88" "CE\n", 0, ""},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "answer\n\xC3\x89T\xC3\x89\n", true, "answer\n\xC3\x89T\xC3\x89\n", 0, ""},
      {"Windows-1252 alone", "answer\nGR\xC8" "CE\n\xC9T\xC9\n", true, "answer\nGR\xC3\x88" "CE\n\xC3\x89T\xC3\x89\n", 0,
       ""},
      // Written in UTF-8, then one answer typed in a program that saves Windows-1252.
      {"UTF-8 and one stray Windows-1252 byte", "answer\nGR\xC3\x88" "CE\nP\xC9KIN\nROME\n", false, "", 3,
       "the table mixes UTF-8 and Windows-1252: this is the first line that is not UTF-8; save the table again "
       "as CSV UTF-8"},
      {"Windows-1252 first, UTF-8 later", "answer\nP\xC9KIN\nGR\xC3\x88" "CE\n", false, "", 2,
       "the table mixes UTF-8 and Windows-1252: this is the first line that is not UTF-8; save the table again "
       "as CSV UTF-8"},
      {"a mark and a byte that is not UTF-8", "\xEF\xBB\xBF" "a\nb\n\xE9\n", false, "", 3,
       "the table says it is UTF-8 but this line is not"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    CsvError error;
    bool read = decodeTableText(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()), text, error);
    EXPECT_EQ(read, c.read);
    if (c.read) {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_EQ(error.line, c.line);
      EXPECT_EQ(error.message, c.error);
    }
  }
}

}  // namespace
