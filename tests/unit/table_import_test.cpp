// quizpack import: tables become sources that build, the header keys follow
// from the options or the table, and every problem names the table's line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/table_import.h"
#include "picture_samples.h"

namespace fs = std::filesystem;

namespace {

// importTable takes raw bytes because the encoding is still to be found: "\xE9" must reach it as
// the single byte 0xE9, whatever the sign of char.
std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Each line gets its own line feed, so an empty list gives "" and one comparison checks the
// number, order and wording of all messages.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The table name opens the messages ("pays.csv:2: ..."), and the default title becomes the
// source's title unless a "title" key is given.
ImportOptions optionsFor(std::vector<std::pair<std::string, std::string>> keys = {}) {
  ImportOptions options;
  options.tableName = "pays.csv";
  options.defaultTitle = "pays";
  options.headerKeys = std::move(keys);
  return options;
}

// For tables that must import without a warning. The checks are EXPECT and not ASSERT because
// ASSERT cannot be used in a function that returns a value; after a failure the caller still
// compares whatever source was left.
std::string imported(const std::string& table, const ImportOptions& options = optionsFor()) {
  std::string source;
  std::vector<std::string> errors, warnings;
  EXPECT_TRUE(importTable(bytesOf(table), options, source, errors, warnings)) << joined(errors);
  EXPECT_EQ(joined(warnings), "");
  return source;
}

// A French spreadsheet's CSV: semicolons, Windows-1252, French column names
// with accents, a quoted cell with a separator, doubled quotes and a line
// break, columns in their own order, rows of empty cells.
TEST(TableImport, AFrenchSpreadsheetBecomesASourceThatBuilds) {
  // The literal is split after \xE8 because a hex escape takes all the hex digits that follow, and
  // the "c" and "e" of "ce" would join it. The rows ";;;" and ";;" have different widths, and
  // neither may give a question or a warning.
  const std::string table =
      "R\xE9ponse;Question;Code;NOTES\r\n"
      "PARIS;Capitale de la France ?;TOUR;facile\r\n"
      ";;;\r\n"
      "ATH\xC8NES;\"Capitale de la Gr\xE8" "ce ; \"\"la\"\"\r\nbelle\";;\r\n"
      ";;\r\n";
  std::string source;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(importTable(bytesOf(table), optionsFor({{"author", "Mme Martin"}}), source, errors, warnings))
      << joined(errors);
  EXPECT_EQ(joined(warnings), "pays.csv:1: warning: unknown column 'NOTES' is left out (the columns are question; "
                              "r\xC3\xA9ponse or answer; r\xC3\xA9ponse 2 or answer2; indice or hint; code; m\xC3\xA9"
                              "dia, image, son, vid\xC3\xA9o or media; image-r\xC3\xA9ponse or answer-picture)\n");
  // The source has its own order: question before answer, although the table has them the other
  // way round. The line break inside the quoted cell becomes one space, each doubled quote becomes
  // one, and the empty code cell writes no "code:" line.
  EXPECT_EQ(source,
            "title: pays\nauthor: Mme Martin\napostrophes: alike\n\n"
            "question: Capitale de la France ?\nanswer: PARIS\ncode: TOUR\n\n"
            "question: Capitale de la Gr\xC3\xA8" "ce ; \"la\" belle\nanswer: ATH\xC3\x88NES\n");
}

// Column names in French or English, any case, with or without accents,
// spaces or hyphens, name the same columns.
TEST(TableImport, ColumnNamesInFrenchOrEnglishNameTheSameColumns) {
  // One source for all the headers below. The keys between title and apostrophes come from the
  // table: pictures from the media names, two answers from the answer2 column, hints from the hint
  // column.
  const std::string expected =
      "title: pays\nlayout: pictures\nanswers: 2\nhints: both\napostrophes: alike\n\n"
      "question: q\nanswer: A\nanswer2: B\nhint: h\ncode: C\nmedia: m.jpg\nanswer-picture: p.gif\n";
  // Son and Vidéo name the same media column as Image, so "m.jpg" under them still gives "layout:
  // pictures". The data row added below is plain ASCII, so the fourth header alone makes its table
  // Windows-1252.
  const std::vector<std::string> headers = {
      "question;answer;answer2;hint;code;media;answer-picture",
      "Question;R\xC3\xA9ponse;R\xC3\xA9ponse 2;Indice;Code;M\xC3\xA9" "dia;Image-r\xC3\xA9ponse",
      "QUESTION;REPONSE;REPONSE-2;INDICE;CODE;IMAGE;IMAGE R\xC3\x89PONSE",
      " question ;r\xE9ponse;r\xE9ponse2;indice;code;Vid\xE9o;image_reponse",  // Windows-1252
      "Question;Answer;Answer 2;Hint;Code;Son;Answer-Picture",
  };
  for (const std::string& header : headers) {
    SCOPED_TRACE(header);
    std::string source;
    std::vector<std::string> errors, warnings;
    ASSERT_TRUE(importTable(bytesOf(header + "\nq;A;B;h;C;m.jpg;p.gif\n"), optionsFor(), source, errors, warnings)) << joined(errors);
    EXPECT_EQ(source, expected);
    EXPECT_EQ(joined(warnings), "");
  }
}

TEST(TableImport, HeaderKeysFollowFromTheTableUnlessGiven) {
  // These tables use commas where others use semicolons, with no option to say so: the separator
  // is found from the table. The media column comes last here, yet "media:" is written before
  // "answer-picture:".
  EXPECT_EQ(imported("question,answer,answer2,hint,answer-picture,media\n"
                     "a,A,B,h,p.gif,a.jpg\n"),
            "title: pays\nlayout: pictures\nanswers: 2\nhints: both\napostrophes: alike\n\n"
            "question: a\nanswer: A\nanswer2: B\nhint: h\nmedia: a.jpg\nanswer-picture: p.gif\n");
  // The layout follows from the extension in any case, so "son.MP3" gives sound. Without a
  // question column the row still makes a question, with an empty "question:" line.
  EXPECT_EQ(imported("answer;media\nA;son.MP3\n"), "title: pays\nlayout: sound\napostrophes: alike\n\nquestion:\nanswer: A\nmedia: son.MP3\n");
  // A given key replaces the derived or default one: hints becomes "all" and the title is no
  // longer "pays". The layout was not given, so it still follows from "v.avi".
  EXPECT_EQ(imported("answer,media,hint\nA,v.avi,h\n", optionsFor({{"hints", "all"}, {"title", "Vid\xC3\xA9os"}})),
            "title: Vid\xC3\xA9os\nlayout: video\nhints: all\napostrophes: alike\n\nquestion:\nanswer: A\nhint: h\nmedia: v.avi\n");
  // The media folder goes in front of relative names, "img/a.png" becoming "../tables/img/a.png".
  // A name with a drive, such as "C:\x.png", stays as it is, since a prefix would break it.
  ImportOptions elsewhere = optionsFor();
  elsewhere.mediaFolder = "../tables";
  EXPECT_EQ(imported("answer,media\nA,img/a.png\nB,C:\\x.png\n", elsewhere),
            "title: pays\nlayout: pictures\napostrophes: alike\n\nquestion:\nanswer: A\nmedia: ../tables/img/a.png\n\n"
            "question:\nanswer: B\nmedia: C:\\x.png\n");
}

// A new quiz takes the typographic apostrophe as a tablet types it, and the
// spellings of an answer between "|" when a cell gives several; either may be
// given otherwise.
TEST(TableImport, ApostrophesAlikeAndSeveralSpellings) {
  // The "|" in the answer cell is what adds the "alternatives: |" key; the tables above, without
  // one, do not get it.
  EXPECT_EQ(imported("question;answer\nq;LOIRE | LA LOIRE\n"),
            "title: pays\napostrophes: alike\nalternatives: |\n\nquestion: q\nanswer: LOIRE | LA LOIRE\n");
  // "apostrophes: exact" replaces the default "alike" instead of standing beside it. The keys were
  // given with apostrophes first, but the source writes accents first.
  EXPECT_EQ(imported("question;answer\nq;L'\xC3\x89" "COLE\n", optionsFor({{"apostrophes", "exact"}, {"accents", "optional"}})),
            "title: pays\naccents: optional\napostrophes: exact\n\nquestion: q\nanswer: L'\xC3\x89" "COLE\n");
  std::string source;
  std::vector<std::string> errors, warnings;
  // The fault is in an option and not in the table, so the message names "--alternatives" and no
  // line.
  EXPECT_FALSE(importTable(bytesOf("answer\nA\n"), optionsFor({{"alternatives", "/"}}), source, errors, warnings));
  EXPECT_EQ(joined(errors), "pays.csv: --alternatives: alternatives must be '|', the sign between the spellings of an answer\n");
}

// What build's checks report does not stop the import: the source is
// written, and each problem is listed with the table's line.
TEST(TableImport, BuildsProblemsAreListedAndTheSourceWritten) {
  struct Case {
    const char* name;
    std::string table;
    const char* problems;
  };
  const std::vector<Case> cases = {
      {"an empty answer", "question;answer\nq1;A\nq2;\n", "pays.csv:3: answer: an answer cannot be empty\n"},
      {"a '|' in a cell", "question;answer\n\"a | b\";A\n",
       "pays.csv:2: question: a text cannot hold '|': the quiz text uses it between its fields\n"},
      {"a row too wide", "question;answer\nq;A;extra\nq;B;;\n",
       "pays.csv:2: warning: the row has 3 fields; the header names 2: the others are left out\n"},
      {"hints without media: the picture layout chosen", "question;answer;hint;code\nq;A;h;C\n",
       "pays.csv:1: warning: a text layout shows no hint: 'layout: pictures' is chosen, which shows them "
       "(--layout chooses another)\n"},
      {"a text too long", "answer\n" + std::string(300, 'x') + "\n",
       "pays.csv:2: answer: the text is 300 bytes long in code page 1252; at most 259 fit\n"},
      {"a letter code page 1252 lacks", "answer\n\xE2\x82\xAC\xCE\xA9\n",
       "pays.csv:2: answer: '\xCE\xA9' (U+03A9) is not in code page 1252, which the player uses\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string source;
    std::vector<std::string> errors, warnings;
    // The errors stay empty even for problems that would fail a build: they arrive in the
    // warnings, where the missing word "warning:" tells them apart.
    EXPECT_TRUE(importTable(bytesOf(c.table), optionsFor(), source, errors, warnings));
    EXPECT_EQ(joined(errors), "");
    EXPECT_EQ(joined(warnings), c.problems);
    EXPECT_NE(source.find("title: pays\n"), std::string::npos);
  }
}

// Only a table that cannot become a source at all is refused.
TEST(TableImport, RefusesOnlyWhatCannotBecomeASource) {
  struct Case {
    const char* name;
    std::string table;
    ImportOptions options;
    const char* errors;
  };
  const std::vector<Case> cases = {
      {"a quoted cell not closed", "question;answer\n\"q1;A\nq2;B\n", optionsFor(),
       "pays.csv:2: a quoted field is not closed: its closing quote is missing\n"},
      {"a column named twice", "answer;R\xC3\xA9ponse\nA;B\n", optionsFor(),
       "pays.csv:1: the column 'R\xC3\xA9ponse' is named twice (as 'answer')\n"},
      {"a wrong option", "answer\nA\n", optionsFor({{"layout", "grid"}}),
       "pays.csv: --layout: layout must be text, pictures, sound or video\n"},
      {"no question column", "nom;pr\xC3\xA9nom\nA;B\n", optionsFor(),
       "pays.csv:1: the table has no 'question' column (nor 'answer'): its first row names the columns\n"},
      {"an empty table", "", optionsFor(), "pays.csv: the table is empty: its first row names the columns\n"},
      {"UTF-16", "\xFF\xFEq\0", optionsFor(), "pays.csv:1: the table is UTF-16 text: save it as CSV (UTF-8 or Windows-1252)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string source;
    std::vector<std::string> errors, warnings;
    EXPECT_FALSE(importTable(bytesOf(c.table), c.options, source, errors, warnings));
    EXPECT_EQ(joined(errors), c.errors);
    // A refusal leaves no partial source that a caller could write to disk by mistake.
    EXPECT_TRUE(source.empty());
  }
}

// Goes through both steps on disk: the imported source is saved beside its picture, because
// "carte.png" has no folder and must be found from there when the quiz is compiled.
TEST(TableImport, TheSourceBuildsWithItsPictures) {
  fs::path folder = fs::path(testing::TempDir()) / "import-builds";
  // Files left by an earlier run would hide a failure to write this run's.
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<uint8_t> png = samples::png(samples::gradient(600, 300, 4));
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so it is
  // complete before compileQuiz reads it. The same holds for the source below.
  std::ofstream(folder / "carte.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  std::string source = imported("question;answer;media\n\"La France\";PARIS;carte.png\n");
  std::ofstream(folder / "pays.quiz", std::ios::binary) << source;
  CompiledQuiz quiz;
  std::vector<std::string> errors, warnings;
  EXPECT_TRUE(compileQuiz((folder / "pays.quiz").u8string(), quiz, errors, warnings)) << joined(errors);
  ASSERT_EQ(quiz.media.size(), 1u);
  // A PNG begins with 0x89 and a JPEG with 0xFF, so this byte shows that the picture was
  // converted.
  EXPECT_EQ(quiz.media[0].bytes[0], 0xFF);  // stored as JPEG
}

}  // namespace

namespace {

// An "Indice" that is a clue before answering joins its question in
// parentheses: the quiz needs no hints and stays a text quiz.
TEST(TableImport, CluesBeforeAnsweringJoinTheirQuestions) {
  // A hint column in a text quiz would otherwise choose "layout: pictures" with a warning. Here
  // imported also checks that no warning is given.
  ImportOptions options = optionsFor();
  options.cluesBeforeAnswering = true;
  // One row for each form: question and clue, question with an empty clue, and clue without a
  // question. The second must not end in empty parentheses, and the third must not begin with a
  // space.
  const std::string table = "Question;R\xE9ponse;Indice\nCapitale de l'Italie ?;ROME;la ville du Colis\xE9" "e\n"
                            "Capitale de la France ?;PARIS;\n;BERLIN;en Allemagne\n";
  EXPECT_EQ(imported(table, options), "title: pays\napostrophes: alike\n\n"
                                      "question: Capitale de l'Italie ? (la ville du Colis\xC3\xA9" "e)\nanswer: ROME\n\n"
                                      "question: Capitale de la France ?\nanswer: PARIS\n\n"
                                      "question: (en Allemagne)\nanswer: BERLIN\n");
}

}  // namespace
