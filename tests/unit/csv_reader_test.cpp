// The CSV reader on what spreadsheets write: both separators, quotes, doubled
// quotes, line breaks inside fields, the three line ends, padding and faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/csv_reader.h"
#include "../../tools/quizpack/table_text.h"

namespace {

using Fields = std::vector<std::string>;

struct Row {
  int line;
  Fields fields;
};

TEST(CsvReader, ReadsRecordsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* name;
    std::string text;
    char separator;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases = {
      {"commas, CR LF", "a,b\r\nc,d\r\n", ',', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"semicolons, LF, no final line end", "a;b\nc;d", ';', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"CR alone", "a;b\rc;d\r", ';', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"the other separator is text", "a,b;c\n", ';', {{1, {"a,b", "c"}}}},
      {"quoted separators and quotes", "\"a;b\";\"say \"\"oui\"\"\";\"\"\n", ';', {{1, {"a;b", "say \"oui\"", ""}}}},
      {"line breaks inside quotes", "\"one\r\ntwo\nthree\rfour\";x\r\nnext;y\r\n", ';',
       {{1, {"one\ntwo\nthree\nfour", "x"}}, {5, {"next", "y"}}}},
      {"empty fields and padding", ";;\na;;\n", ';', {{1, {"", "", ""}}, {2, {"a", "", ""}}}},
      {"blank lines are left out", "a\n\n\r\nb\n", ',', {{1, {"a"}}, {4, {"b"}}}},
      {"a quote inside an unquoted field", "5\" disc;x\n", ';', {{1, {"5\" disc", "x"}}}},
      {"spaces are kept", " a ; b \n", ';', {{1, {" a ", " b "}}}},
      {"a separator at the very end", "a;", ';', {{1, {"a", ""}}}},
      {"empty", "", ';', {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CsvRecord> records;
    CsvError error{0, ""};
    ASSERT_TRUE(readCsv(c.text, c.separator, records, error)) << error.message;
    // Stops here on a different count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(records.size(), c.rows.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].line, c.rows[i].line);
      EXPECT_EQ(records[i].fields, c.rows[i].fields);
    }
  }
}

TEST(CsvReader, NamesTheLineOfAQuoteThatIsNotClosedOrGoesOn) {
  struct Case {
    std::string text;
    int line;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a;b\nc;\"open\nstill\n", 2, "a quoted field is not closed: its closing quote is missing"},
      {"a;b\n\"x\"y;z\n", 2, "a quoted field goes on after its closing quote: a quote inside it is written twice"},
      {"\"two\nlines\" after;b\n", 2,
       "a quoted field goes on after its closing quote: a quote inside it is written twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<CsvRecord> records;
    CsvError error{0, ""};
    EXPECT_FALSE(readCsv(c.text, ';', records, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.message, c.message);
  }
}

// Only the first line is counted, so the three semicolons on the second line of the second case do
// not outweigh one comma above. Separators inside quotes do not count either, and a line without
// any gives the comma.
TEST(CsvReader, TheSeparatorIsTheOneTheHeaderUsesMost) {
  EXPECT_EQ(detectSeparator("question;answer;code\n1,5;2\n"), ';');
  EXPECT_EQ(detectSeparator("question,answer\na;b;c;d\n"), ',');
  EXPECT_EQ(detectSeparator("\"a;b;c\",d\n"), ',');
  EXPECT_EQ(detectSeparator("answer\n"), ',');
  // Cells copied from a spreadsheet come between tabs, commas inside them or not.
  EXPECT_EQ(detectSeparator("Question\tR\xC3\xA9ponse\tCode\nq\tA\tC\n"), '\t');
  // One comma against one tab: a tie goes to the tab.
  EXPECT_EQ(detectSeparator("Paris, la capitale ?\tPARIS\n"), '\t');
  // The tab has no absolute precedence: two semicolons outweigh one tab.
  EXPECT_EQ(detectSeparator("a\tb;c;d\n"), ';');
}

// UTF-8 is tried first, and text that is not valid UTF-8 is read as Windows-1252. A UTF-8 mark is
// removed from the text but also binds it: the lone E8 on the third line is then an error and not
// a Windows-1252 letter. The bytes FF FE are refused although Windows-1252 has letters for both.
TEST(TableText, TakesUtf8WithOrWithoutItsMarkAndElseWindows1252) {
  struct Case {
    const char* name;
    std::string bytes;
    bool decoded;
    std::string text;
    int errorLine;
  };
  const std::vector<Case> cases = {
      {"UTF-8", "Gr\xC3\xA8" "ce", true, "Gr\xC3\xA8" "ce", 0},
      {"UTF-8 with its mark", "\xEF\xBB\xBFGr\xC3\xA8" "ce", true, "Gr\xC3\xA8" "ce", 0},
      {"Windows-1252", "Gr\xE8" "ce \x80 \x9C", true, "Gr\xC3\xA8" "ce \xE2\x82\xAC \xC5\x93", 0},
      {"an undefined Windows-1252 byte", "a\r\nb\x81", false, "", 2},
      {"a mark on text that is not UTF-8", "\xEF\xBB\xBF" "a\nb\nGr\xE8" "ce", false, "", 3},
      {"UTF-16", "\xFF\xFEq\0", false, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    CsvError error{0, ""};
    EXPECT_EQ(decodeTableText(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()), text, error), c.decoded);
    // The text is compared only after a success. For a failure the line is fixed, but the message
    // has only to be present, so its wording may change without touching this test.
    if (c.decoded) {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_EQ(error.line, c.errorLine);
      EXPECT_FALSE(error.message.empty());
    }
  }
}

}  // namespace
