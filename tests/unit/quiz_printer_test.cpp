// quizpack dump: the printer, and the round trip of build and dump without the resource API.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/grading.h"
#include "../../tools/quizpack/media_type.h"
#include "../../tools/quizpack/played_quiz.h"
#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_printer.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "../../tools/quizpack/quiz_scan.h"
#include "quiz/quiz_text.h"
#include "quizpack_test_support.h"

namespace {

// Build then dump, without the resource API: every fixture prints back as its
// own text, and checks with exactly the problems it was made to have.
TEST(QuizpackRoundTrip, EveryFixturePrintsBackAsItsSource) {
  // Beside each fixture stand the problems that checkQuiz must report, in order; an empty list
  // means none. The picture of question n is IMG 400 + n and its answer picture IMG 10400 + n, so
  // question 3 lacks 403 and 10403.
  const std::vector<std::pair<const char*, std::vector<std::string>>> fixtures = {
      {"text.quiz", {}},
      {"text-two-answers.quiz",
       {"a text layout asks for one answer per question: the second answers are never asked"}},
      {"pictures.quiz", {"question 3: no picture (IMG 403)", "question 3: no answer picture (IMG 10403)"}},
      {"sound.quiz", {}},
      {"video.quiz", {}},
      {"pictures-two-answers.quiz", {}},
      {"photos.quiz", {}},
      {"empty.quiz", {}},
  };
  fs::path folder = testFolder();
  for (const auto& [name, problems] : fixtures) {
    SCOPED_TRACE(name);
    std::string source = readText(fixtureFolder / name);
    ASSERT_FALSE(source.empty());
    CompiledQuiz quiz;
    std::vector<std::string> errors;
    ASSERT_TRUE(compileFile(layOut(folder / name, name, source), quiz, errors)) << joined(errors);
    QuizResources resources = resourcesOf(quiz);
    std::string printed;
    ASSERT_TRUE(printQuizSource(resources, printed));
    // Compares byte for byte, so a fixture must be written just as the printer writes: the same
    // order of keys, spacing and blank lines.
    EXPECT_EQ(printed, source);
    // Compares the whole lists, so an extra problem or another order fails as well as a missing
    // one.
    EXPECT_EQ(joined(checkQuiz(resources)), joined(problems));
  }
}

TEST(QuizpackRoundTrip, MediaWithoutRecordedNamesAreNamedAfterTheirQuestion) {
  fs::path folder = testFolder();
  // The first picture is given with a folder and the ending .jpeg. The folder is already gone from
  // the recorded name, and the ending goes too once the names are cleared.
  const std::string source =
      "title: T\nlayout: pictures\nhints: picture\n"
      "question: a\nanswer: A\nmedia: photos/\xC3\xA9t\xC3\xA9.jpeg\nanswer-picture: b.bmp\n"
      "question: b\nanswer: B\nmedia: c.gif\n";
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  ASSERT_TRUE(compileFile(layOut(folder, "q.quiz", source), quiz, errors)) << joined(errors);
  QuizResources resources = resourcesOf(quiz);
  EXPECT_EQ(resources.mediaNames.at(401), "\xC3\xA9t\xC3\xA9.jpeg");
  std::string printed;
  ASSERT_TRUE(printQuizSource(resources, printed));
  EXPECT_NE(printed.find("media: \xC3\xA9t\xC3\xA9.jpeg\nanswer-picture: b.bmp\n"), std::string::npos);
  // With no names left the printer makes them from the question number: q01 for the picture,
  // q01-answer for the answer picture. What was .jpeg now comes back as .jpg, since the ending can
  // no longer be taken from the recorded name.
  resources.mediaNames.clear();
  ASSERT_TRUE(printQuizSource(resources, printed));
  EXPECT_NE(printed.find("media: q01.jpg\nanswer-picture: q01-answer.bmp\n"), std::string::npos);
  EXPECT_NE(printed.find("media: q02.gif\n"), std::string::npos);
}

// The option a teacher chose comes back from the built quiz, and the quiz
// grades capitals with accents as right; without it nothing of the dump changes.
TEST(QuizpackRoundTrip, AccentedCapitalsDumpBackAndGrade) {
  fs::path folder = testFolder();
  // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
  // and the e would be read as part of it. The same holds for the splits before cole and COLE
  // below.
  const std::string plain =
      "title: Dict\xC3\xA9" "e\nlayout: text\nanswers: 1\nhints: none\nbackground: 90 95 150\n";
  const std::string body = "\nquestion: Le lieu des classes\nanswer: \xC3\xA9" "cole\ncode: E1\n";
  for (bool accents : {true, false}) {
    SCOPED_TRACE(accents);
    // The key stands last in the head because that is where the printer puts it. Without the
    // option no line may appear for it, or the comparison with the source would fail.
    const std::string source = plain + (accents ? "capitals: accents\n" : "") + body;
    CompiledQuiz quiz;
    std::vector<std::string> errors;
    ASSERT_TRUE(compileFile(layOut(folder, "q.quiz", source), quiz, errors)) << joined(errors);
    QuizResources resources = resourcesOf(quiz);
    std::string printed;
    ASSERT_TRUE(printQuizSource(resources, printed));
    EXPECT_EQ(printed, source);
    QuizContent played;
    loadPlayedQuiz(resources, played);
    EXPECT_EQ(played.accentedCapitals, accents);
    // Answers are given in Windows-1252, one to a line ending in CR LF, while the source is UTF-8:
    // \xC9 is the single byte of a capital E with an acute accent.
    const std::string answers = "\xC9" "COLE\r\n";
    GradedAnswers graded = gradeAnswers(played, reinterpret_cast<const uint8_t*>(answers.data()), answers.size());
    ASSERT_EQ(graded.fields.size(), 1u);
    // The same typed word is fully right only when the quiz accepts accented capitals. Otherwise
    // it falls short, and blanks stand in place of the code E1.
    EXPECT_STREQ(graded.fields[0].verdict, accents ? "BRAVO" : "Quasiment");
    EXPECT_EQ(graded.code, accents ? "E1" : "      ");
  }
}

// Each judging key comes back from the built quiz as written, the spellings
// between " | ", and grade judges as the player: any spelling, folded
// accents, alike apostrophes.
TEST(QuizpackRoundTrip, JudgingKeysAndSpellingsDumpBackAndGrade) {
  fs::path folder = testFolder();
  const std::string head = "title: G\xC3\xA9o\nlayout: text\nanswers: 1\nhints: none\nbackground: 90 95 150\n";
  const std::string body =
      "\nquestion: Le fleuve\nanswer: LOIRE | LA LOIRE\ncode: E1\n"
      "\nquestion: Vu\nanswer: \xC5\x92IL\ncode: E2\n"
      "\nquestion: L\xC3\xA0 o\xC3\xB9 l'on apprend\nanswer: L'\xC3\x89" "COLE\ncode: E3\n";
  // The four keys follow the order in which the printer writes them, as the exact comparison below
  // requires.
  const std::string source = head + "capitals: accents\naccents: optional\napostrophes: alike\nalternatives: |\n" + body;
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  ASSERT_TRUE(compileFile(layOut(folder, "q.quiz", source), quiz, errors)) << joined(errors);
  QuizResources resources = resourcesOf(quiz);
  std::string printed;
  ASSERT_TRUE(printQuizSource(resources, printed));
  EXPECT_EQ(printed, source);
  QuizContent played;
  loadPlayedQuiz(resources, played);
  // Each answer leans on other keys. The first matches the second spelling, LA LOIRE; the second
  // writes oe for the ligature; the third leaves out the accent and uses \x92, the curly
  // apostrophe of Windows-1252, where the source has a straight one.
  const std::string answers = "la loire\r\noeil\r\nl\x92" "ecole\r\n";
  GradedAnswers graded = gradeAnswers(played, reinterpret_cast<const uint8_t*>(answers.data()), answers.size());
  ASSERT_EQ(graded.fields.size(), 3u);
  for (const auto& field : graded.fields) EXPECT_STREQ(field.verdict, "BRAVO");
  EXPECT_EQ(graded.code, "E3");

  // Without the keys the same answers are judged as by every quiz before them.
  const std::string plainBody =
      "\nquestion: Le fleuve\nanswer: LOIRE\ncode: E1\n"
      "\nquestion: Vu\nanswer: \xC5\x92IL\ncode: E2\n"
      "\nquestion: L\xC3\xA0 o\xC3\xB9 l'on apprend\nanswer: L'\xC3\x89" "COLE\ncode: E3\n";
  // Reuses quiz, errors, resources and printed from above. The exact comparison holds only because
  // compileFile and printQuizSource replace what they are given and do not add to it.
  ASSERT_TRUE(compileFile(layOut(folder, "plain.quiz", head + plainBody), quiz, errors)) << joined(errors);
  resources = resourcesOf(quiz);
  ASSERT_TRUE(printQuizSource(resources, printed));
  EXPECT_EQ(printed, head + plainBody);
  QuizContent plain;
  loadPlayedQuiz(resources, plain);
  graded = gradeAnswers(plain, reinterpret_cast<const uint8_t*>(answers.data()), answers.size());
  ASSERT_EQ(graded.fields.size(), 3u);
  // Only LOIRE is an answer now, so the longer la loire is too long. The other two are near
  // misses, as neither the ligature, the accent nor the apostrophe is folded any more.
  EXPECT_STREQ(graded.fields[0].verdict, "Trop long");
  EXPECT_STREQ(graded.fields[1].verdict, "Presque");
  EXPECT_STREQ(graded.fields[2].verdict, "Presque");
}

// What stb_image says of a PNG file that ends after its signature.
struct OddQuiz {
  const char* name;
  // Holds the quiz text already unpacked, so a case can contain what the compiler would never
  // produce.
  std::string text;
  std::string codes;
  std::vector<std::string> expected;  // lines the printed source holds
};

TEST(QuizpackPrinter, ShowsQuizzesThatQuizpackCannotWrite) {
  std::string many;
  std::string manyCodes;
  // Makes 120 questions with a code for each, more than the 96 that quizpack builds, so the
  // printer must show them all with a note.
  for (int i = 0; i < 120; ++i) {
    many += "r|q|";
    manyCodes += "c\r\n";
  }
  // The answer comes before its question in the quiz text. The first 8 characters are r1|q1|r2, so
  // the case that uses them stops before the bar that would end the second answer.
  const std::string two = "r1|q1|r2|q2|";
  // After the texts come the hint mode and the colour. The number 9 prints as layout 8, and values
  // without a word of their own stay numbers. A code ends only at CR LF: a lone line feed stays in
  // it as \x0A, and a last B without an ending is not counted. Where the text stops inside the
  // author, the piece Aut is dropped and createur, with its leading space, is printed instead. A
  // text ending before its colour still prints a background.
  const std::vector<OddQuiz> cases = {
      {"answers 3", quizText(1, 2, 3, "T|||||" + two + byte(0) + colour), "a\r\nb\r\n",
       {"# Values written as numbers are outside what the source allows.", "answers: 3", "answer: r2"}},
      {"unknown layout and hint mode", quizText(9, 0, 1, "T|||||" + byte(7) + colour), "\r\n",
       {"layout: 8", "hints: 7"}},
      {"long title", quizText(1, 0, 1, std::string(300, 'T') + "|||||" + byte(0) + colour), "\r\n",
       {"# Texts longer than 259 bytes are cut where the player cuts them.", "title: " + std::string(259, 'T')}},
      {"zero bytes", quizText(1, 1, 1, std::string("T|||||PA\0RIS|q|", 15) + byte(0) + colour), "c\r\n",
       {"# Zero bytes inside texts are left out, as the player skips them.", "answer: PARIS"}},
      {"bytes a source cannot hold",
       quizText(1, 1, 1, "T| createur ||||a\x01" "b\x81|q\xE9\x80|" + byte(0) + colour), "c\nd\r\n",
       {"# Bytes that a source cannot hold are written as \\xNN.", "author: \\x20createur\\x20",
        "answer: a\\x01b\\x81", "question: q\xC3\xA9\xE2\x82\xAC", "code: c\\x0Ad"}},
      {"ends in question 2", quizText(1, 3, 1, "T|||||" + two.substr(0, 8)), "a\r\nb\r\nc\r\n",
       {"# The quiz text ends early, in question 2; this is what the player reads.", "question: q1",
        "background: 90 95 150"}},
      {"ends in the author", quizText(1, 3, 1, "T|Aut"), "",
       {"title: T", "author: \\x20createur", "layout: text"}},
      {"codes end early", quizText(1, 2, 1, "T|||||" + two + byte(0) + colour), "A\r\nB",
       {"# The codes text ends early: only 1 codes.", "code: A"}},
      {"120 questions", quizText(1, 120, 1, "T|||||" + many + byte(0) + colour), manyCodes,
       {"# 120 questions: quizpack builds at most 96."}},
      {"hint pairs with second texts", quizText(2, 2, 1, "T|||||" + two + byte(3) + "h1|x|h2||" + colour), "a\r\nb\r\n",
       {"# The second texts of the hint pairs, which the player skips, are left out.", "hint: h2"}},
  };
  for (const OddQuiz& c : cases) {
    SCOPED_TRACE(c.name);
    std::string printed;
    ASSERT_TRUE(printQuizSource(rawResources(c.text, c.codes), printed));
    for (const std::string& line : c.expected) {
      // A newline is put before both texts, so that an expected line matches only as a whole line,
      // the very first included.
      EXPECT_NE(("\n" + printed).find("\n" + line + "\n"), std::string::npos) << line << "\n----\n" << printed;
    }
  }
}

TEST(QuizpackPrinter, SaysWhyThereIsNothingToPrint) {
  struct Case {
    const char* name;
    QuizResources resources;
    const char* note;
  };
  // Left as constructed, its quiz text counts as not found. The other one is found but has a
  // negative unpacking result, which gives a different note.
  QuizResources missing;
  QuizResources undecodable;
  undecodable.quizText.found = true;
  undecodable.quizText.result = -7;
  const std::vector<Case> cases = {
      {"missing", missing, "# PATCH 104 (the quiz text) is missing: the player shows no quiz.\n"},
      {"undecodable", undecodable,
       "# PATCH 104 (the quiz text) does not unpack (LZW result -7): the player shows no quiz.\n"},
      {"three bytes", rawResources(std::string("\x00\x01\x01", 3), ""),
       "# The quiz text is shorter than its four header bytes: the player shows no question.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string printed;
    // The result is false, yet printed still receives the note, and nothing besides it.
    EXPECT_FALSE(printQuizSource(c.resources, printed));
    EXPECT_EQ(printed, c.note);
  }
}

TEST(QuizpackPrinter, NotesMissingCodes) {
  QuizResources resources = rawResources(quizText(1, 1, 1, "T|||||r|q|" + byte(0) + colour), "");
  // Puts back an empty state in which the codes count as not found. Unlike a missing quiz text
  // this does not stop the printing: the note comes first, then a blank line and the source.
  resources.codesText = UnpackedText();
  std::string printed;
  ASSERT_TRUE(printQuizSource(resources, printed));
  EXPECT_EQ(printed.rfind("# PATCH 105 (the codes) is missing: no code is shown.\n\ntitle: T\n", 0), 0u) << printed;
}

}  // namespace
