// quizpack grade: answers files read line by line as the player reads them,
// judged with the player's verdicts, scored and given the code reached; then
// the report and the table written for a spreadsheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/grade_report.h"
#include "../../tools/quizpack/grading.h"
#include "../../tools/quizpack/pupil_names.h"
#include "judging/answer_verdict.h"
#include "quiz/quiz_text.h"

namespace {

// Three questions of one answer each (a text layout), codes C1 to C3.
void loadQuiz(QuizContent& quiz, int kindByte = 1, int answers = 1) {
  // The text opens with a zero byte, the kind byte, 3 for the questions and the answers per
  // question. The zero is built with an explicit length because a plain "\0" literal would convert
  // to an empty string and shift the bytes after it.
  std::string text = std::string("\0", 1) + static_cast<char>(kindByte) + "\x03" + static_cast<char>(answers) +
                     "Quiz|||Forme|Couleur|";
  const char* groups[3][2] = {{"PARIS", "BLEU"}, {"ROME", "VERT"}, {"ATH\xC8NES", "ROUGE"}};
  // Each group gives one question: its answers, each closed by '|', then the question text q. With
  // two answers the first group becomes PARIS|BLEU|q|, with one it is PARIS|q|, so the fields
  // added here must agree with the answers byte at the start.
  for (auto& group : groups) {
    text += std::string(group[0]) + "|";
    if (answers == 2) text += std::string(group[1]) + "|";
    text += "q|";
  }
  // The length 4 is needed here too: the tail starts with a zero byte and would otherwise be
  // appended as nothing.
  text += std::string("\0\x5A\x5F\x96", 4);
  // ASSERT macros return from the function they stand in and so compile only where it returns
  // void, hence a quiz filled through a reference.
  ASSERT_TRUE(parseQuizText(quiz, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  settleAnswersPerQuestion(quiz);
  const std::string codes = "C1\r\nC2\r\nC3\r\n";
  ASSERT_TRUE(parseCodesText(quiz, reinterpret_cast<const uint8_t*>(codes.data()), codes.size()));
}

// The length is taken from the string, not from a terminator, so a case can hold a zero byte
// inside a line and the bytes behind it still reach the grader.
GradedAnswers graded(const QuizContent& quiz, const std::string& bytes) {
  return gradeAnswers(quiz, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Fields come question by question, with the answers of a question side by side. Comparing whole
// lists therefore also catches a missing, extra or misplaced field.
std::vector<std::string> typedTexts(const GradedAnswers& answers) {
  std::vector<std::string> texts;
  for (const FieldVerdict& field : answers.fields) texts.push_back(field.typed);
  return texts;
}

std::vector<std::string> verdicts(const GradedAnswers& answers) {
  std::vector<std::string> texts;
  for (const FieldVerdict& field : answers.fields) texts.push_back(field.verdict);
  return texts;
}

TEST(GradeAnswers, ReadsEachFileAsThePlayerDoes) {
  QuizContent quiz;
  loadQuiz(quiz);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> typed;
    std::vector<std::string> verdicts;
    int score;
    std::string code;
  };
  // 41 bytes more than a field keeps. The surplus must be dropped up to the line end, so that ROME
  // lands in the second field and not the tail of the R's.
  const std::string longLine(300, 'R');
  // The score picks the code: 1 gives C1, 2 gives C2, and 0 gives six spaces, not an empty string.
  // A carriage return ends a field and a line feed ends the skipping after it. So
  // "PARIS\rROME\rX\r" fills one field and loses the rest, while a text with line feeds alone
  // stays whole in the first field. Fields without a line are still listed, empty and unanswered.
  const std::vector<Case> cases = {
      {"CR LF: case of a to z and outer spaces do not count", "paris\r\nROMA\r\n ath\xC8nes \r\n",
       {"paris", "ROMA", " ath\xC8nes "}, {verdictBravo, verdictQuasiment, verdictBravo}, 2, "C2"},
      {"the case of accented letters counts", "PARIS\r\nROME\r\nATH\xE8NES\r\n", {"PARIS", "ROME", "ATH\xE8NES"},
       {verdictBravo, verdictBravo, verdictQuasiment}, 2, "C2"},
      {"the accent counts", "PARIS\r\nROME\r\nATH\xC8NES\r\n", {"PARIS", "ROME", "ATH\xC8NES"},
       {verdictBravo, verdictBravo, verdictBravo}, 3, "C3"},
      {"LF only: one line, line feeds and all", "PARIS\nROME\nATHENES\n", {"PARIS\nROME\nATHENES\n", "", ""},
       {verdictTropLong, verdictUnanswered, verdictUnanswered}, 0, "      "},
      {"CR only: the rest is skipped to a LF", "PARIS\rROME\rX\r", {"PARIS", "", ""},
       {verdictBravo, verdictUnanswered, verdictUnanswered}, 1, "C1"},
      {"fewer lines", "SIRAP\r\n", {"SIRAP", "", ""}, {verdictAnagramme, verdictUnanswered, verdictUnanswered}, 0,
       "      "},
      {"more lines", "PARIS\r\nROME\r\nX\r\nROME\r\n", {"PARIS", "ROME", "X"},
       {verdictBravo, verdictBravo, verdictFaux}, 2, "C2"},
      {"a long line keeps 259 bytes", longLine + "\r\nROME\r\n", {std::string(259, 'R'), "ROME", ""},
       {verdictFaux, verdictBravo, verdictUnanswered}, 1, "C1"},
      {"a zero byte ends the field's text", std::string("PA\0RIS\r\n", 8), {"PA", "", ""},
       {verdictFaux, verdictUnanswered, verdictUnanswered}, 0, "      "},
      {"empty", "", {"", "", ""}, {verdictUnanswered, verdictUnanswered, verdictUnanswered}, 0, "      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GradedAnswers answers = graded(quiz, c.bytes);
    EXPECT_EQ(typedTexts(answers), c.typed);
    EXPECT_EQ(verdicts(answers), c.verdicts);
    EXPECT_EQ(answers.score, c.score);
    EXPECT_EQ(answers.questionCount, 3);
    EXPECT_EQ(answers.code, c.code);
  }
}

// Six fields are judged but only whole questions score: paris and bleu are both right and count 1,
// while ROME with VER for VERT is half right and counts nothing. The third question has no lines
// at all.
TEST(GradeAnswers, AQuestionOfTwoAnswersCountsWhenBothAreRight) {
  QuizContent quiz;
  loadQuiz(quiz, 2, 2);
  GradedAnswers answers = graded(quiz, "paris\r\nbleu\r\nROME\r\nVER\r\n");
  EXPECT_EQ(verdicts(answers), (std::vector<std::string>{verdictBravo, verdictBravo, verdictBravo, verdictQuasiment,
                                                         verdictUnanswered, verdictUnanswered}));
  EXPECT_EQ(answers.score, 1);
  // Question and answer numbers start at 1 though the list starts at 0: index 3 is (2 - 1) * 2 +
  // (2 - 1), the second answer of question 2.
  EXPECT_EQ(answers.fields[3].question, 2);
  EXPECT_EQ(answers.fields[3].answer, 2);
}

TEST(GradeAnswers, NoFieldsInALayoutThePlayerDoesNotKnowAndNoCodeWithoutCodes) {
  QuizContent unknown;
  // Kind 9 still parses, or loadQuiz would fail here; it is the grader that finds no fields for
  // it.
  loadQuiz(unknown, 9);
  EXPECT_TRUE(graded(unknown, "PARIS\r\n").fields.empty());
  QuizContent quiz;
  loadQuiz(quiz);
  // The three codes stay in the quiz and only the flag changes. The result is then an empty
  // string, which tells this case apart from the six spaces of a score of 0.
  quiz.codesLoaded = false;
  EXPECT_EQ(graded(quiz, "PARIS\r\n").code, "");
}

// A score whose line holds no code is not a quiz whose codes cannot be read.
TEST(GradeReport, SaysWhenTheScoreHasNoCodeOfItsOwn) {
  QuizContent quiz;
  loadQuiz(quiz);
  // Codes are indexed by score - 1, so this blanks the one for a score of 1, which the single
  // right answer below reaches.
  quiz.codes[0][0] = '\0';
  // The 36 characters include the line feed, so the check also proves that nothing follows the
  // message on its line.
  EXPECT_EQ(formatGradeReport({"a.txt", graded(quiz, "PARIS\r\n")}).substr(0, 36), "a.txt: 1 / 3, no code at this score\n");
  quiz.codesLoaded = false;
  EXPECT_EQ(formatGradeReport({"b.txt", graded(quiz, "PARIS\r\n")}).substr(0, 56),
            "b.txt: 1 / 3, no code (the quiz's codes cannot be read)\n");
}

TEST(GradeReport, ListsVerdictsPerQuestionAndWritesATableWithAByteOrderMark) {
  QuizContent quiz;
  loadQuiz(quiz, 2, 2);
  std::vector<GradedFile> files = {
      {"Q - l\xC3\xA9o.txt", graded(quiz, "PARIS\r\nbleu\r\nrome\r\nVERTE\r\nZ\r\n"), "l\xC3\xA9o"},
      {"a;b.txt", graded(quiz, ""), ""}};
  EXPECT_EQ(formatGradeReport(files[0]),
            "Q - l\xC3\xA9o.txt (l\xC3\xA9o): 1 / 3, code C1\n"
            "  question 1: BRAVO (PARIS), BRAVO (bleu)\n"
            "  question 2: BRAVO (rome), Quasiment (VERTE)\n"
            "  question 3: FAUX (Z), ? ()\n");
  // Here the codes are readable but the score is 0, which reads "no code yet", a third wording
  // beside the two for an empty code and for unreadable codes.
  EXPECT_EQ(formatGradeReport(files[1]).substr(0, 27), "a;b.txt: 0 / 3, no code yet");
  // Line feeds kept inside a typed text are printed as \x0A, so each question keeps to one line of
  // the report. The rest of the grading is left at its defaults, hence 0 / 0.
  GradedFile lineFeeds{"lf.txt", {}, ""};
  lineFeeds.graded.fields.push_back({1, 1, "PARIS\nROME\n", verdictTropLong});
  EXPECT_EQ(formatGradeReport(lineFeeds), "lf.txt: 0 / 0, no code yet\n  question 1: Trop long (PARIS\\x0AROME\\x0A)\n");
  // The byte order mark lets a spreadsheet recognise UTF-8. Its literal is closed before "file"
  // because f is a hex digit and would be read as part of \xBF. With two answers per question the
  // columns are Q1a and Q1b, the blank code of a zero score becomes an empty cell, and a name
  // holding the separator is quoted.
  EXPECT_EQ(gradesTable(files, 3, 2),
            "\xEF\xBB\xBF" "file;pupil;score;questions;code;Q1a;Q1b;Q2a;Q2b;Q3a;Q3b\r\n"
            "Q - l\xC3\xA9o.txt;l\xC3\xA9o;1;3;C1;BRAVO;BRAVO;BRAVO;Quasiment;FAUX;?\r\n"
            "\"a;b.txt\";;0;3;;?;?;?;?;?;?\r\n");
  // With one answer per question the column is plain Q1, and the accent of the verdict must come
  // out as the two UTF-8 bytes C3 A9.
  GradedFile idea{"x", {}, ""};
  idea.graded.fields.push_back({1, 1, "ATHENNES", verdictIdee});
  EXPECT_EQ(gradesTable({idea}, 1, 1),
            "\xEF\xBB\xBF" "file;pupil;score;questions;code;Q1\r\nx;;0;0;;y a de l'id\xC3\xA9" "e\r\n");
}

// The names the player gives answers files on a shared folder, a folder it
// could not read from, and a pupil's own folder.
std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A pupil whose file was in use on another computer has two files: grade
// gives them one row, with the newer answer of each field, and says so.
TEST(GradeAnswers, APupilsFileFromAnotherComputerIsFoldedIntoTheirOwn) {
  EXPECT_EQ(pupilOnAnotherComputer("lea (PC-12)"), "lea");
  EXPECT_EQ(pupilOnAnotherComputer("lea"), "");
  EXPECT_EQ(pupilOnAnotherComputer(""), "");
  EXPECT_EQ(pupilOnAnotherComputer("lea ()"), "");
  const struct {
    int64_t ownWritten, otherWritten;
    std::string merged;
  } cases[] = {
      {10, 20, "Paris\r\nMadrid\r\nBerne\r\n"},  // the other computer's answers are newer
      {30, 20, "Paris\r\nMadrid\r\nRome\r\n"},   // the pupil's own are newer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.merged);
    std::vector<PupilAnswers> files(3);
    // Lines are merged field by field. Paris and Madrid each stand in one file only and are kept
    // whatever the times, since a blank does not replace an answer. Only the third field is filled
    // in both, so there the later time decides: 20 against 10 gives Berne, 30 against 20 gives
    // Rome. The pupil's own file comes second in the list, yet its name is the one that remains.
    files[0] = {"QUIZ - lea (PC-12).txt", "lea (PC-12)", bytesOf("\r\nMadrid\r\nBerne\r\n"), c.otherWritten, {}};
    files[1] = {"QUIZ - lea.txt", "lea", bytesOf("Paris\r\n\r\nRome\r\n"), c.ownWritten, {}};
    files[2] = {"QUIZ - tom (PC-3).txt", "tom (PC-3)", bytesOf("Oslo\r\n"), 5, {}};
    mergeOtherComputers(files, 3);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "QUIZ - lea.txt");
    EXPECT_EQ(std::string(files[0].bytes.begin(), files[0].bytes.end()), c.merged);
    EXPECT_EQ(files[0].mergedFrom, std::vector<std::string>{"QUIZ - lea (PC-12).txt"});
    EXPECT_EQ(files[1].name, "QUIZ - tom (PC-3).txt") << "without the pupil's own file it stays a row";
  }
  QuizContent quiz;
  loadQuiz(quiz);
  // The report's heading and the table's file column both name the file folded in, so a merged row
  // can be traced to its two sources.
  GradedFile file{"QUIZ - lea.txt", graded(quiz, "PARIS\r\n"), "lea", {"QUIZ - lea (PC-12).txt"}};
  const std::string report = formatGradeReport(file);
  EXPECT_EQ(report.substr(0, report.find('\n')),
            "QUIZ - lea.txt (lea) + QUIZ - lea (PC-12).txt, the newer answer of each field: 1 / 3, code C1");
  EXPECT_NE(gradesTable({file}, 3, 1).find("QUIZ - lea.txt + QUIZ - lea (PC-12).txt;lea;1"), std::string::npos);
}

// Folders and letter case are ignored when the quiz name is matched. A last bracket holding only
// digits is a copy number and is dropped, once: "eleve (PC 3) (2)" gives "eleve (PC 3)". A file
// that does not start with the quiz name gives its whole name without the extension.
TEST(PupilName, ComesFromTheAnswersFileName) {
  const struct {
    const char* file;
    const char* quiz;
    const char* pupil;
  } cases[] = {
      {"pays.txt", "pays.exe", ""},
      {"PAYS.TXT", "C:\\quiz\\pays.exe", ""},
      {"pays (2).txt", "pays.exe", ""},
      {"pays - L\xC3\xA9" "a.txt", "pays.exe", "L\xC3\xA9" "a"},
      {"\\\\serveur\\classe\\pays - hugo.txt", "pays.exe", "hugo"},
      {"classe/Pays - ines (3).txt", "pays.exe", "ines"},
      {"pays - noah (PC-12).txt", "pays.exe", "noah (PC-12)"},
      {"pays - eleve (PC 3) (2).txt", "pays.exe", "eleve (PC 3)"},
      {"lea.txt", "pays.exe", "lea"},
      {"notes (x).txt", "pays.exe", "notes (x)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(pupilNameOf(c.file, c.quiz), c.pupil);
  }
}

// A star may stand for nothing and must be able to take more than its first fit: in aXbYb it has
// to pass the first b, because the pattern must cover the whole name. A question mark needs
// exactly one character.
TEST(FilePattern, MatchesAsWindowsDoesWithoutLetterCase) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"pays - lea.txt", "pays - *.txt", true},   {"PAYS - LEA.TXT", "pays - *.txt", true},
      {"pays.txt", "pays - *.txt", false},        {"pays - lea.txt.lock", "pays - *.txt", false},
      {"pays - a.txt.txt", "pays - *.txt", true}, {"pays - .txt", "pays - *.txt", true},
      {"abc", "a?c", true},                       {"ac", "a?c", false},
      {"abc", "*", true},                         {"", "*", true},
      {"a*b", "a*b", true},                       {"aXbYb", "a*b", true},
      {"aXbYc", "a*b", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.pattern);
    EXPECT_EQ(matchesFilePattern(c.name, c.pattern), c.matches);
  }
  EXPECT_TRUE(isFilePattern("classe\\pays - *.txt"));
  // Only the part after the last separator counts, so a star in a folder name does not make a
  // pattern.
  EXPECT_FALSE(isFilePattern("d*r\\pays.txt"));
}

// The separator, a quote or a line feed calls for quotes, and quotes inside are doubled. A comma
// is ordinary text while the separator is a semicolon.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(csvField("plain", ';'), "plain");
  EXPECT_EQ(csvField("a,b", ';'), "a,b");
  EXPECT_EQ(csvField("a;b", ';'), "\"a;b\"");
  EXPECT_EQ(csvField("say \"hi\"", ';'), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csvField("two\nlines", ';'), "\"two\nlines\"");
}

}  // namespace
