// A scenario of the authoring tool's source side (command_line, quiz_source,
// quiz_writer), not one source: code page conversion, the source parser, the
// writer of the two quiz texts, and the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/command_line.h"
#include "codec/cp1252.h"
#include "../../tools/quizpack/quiz_source.h"
#include "../../tools/quizpack/quiz_writer.h"
#include "quiz/quiz_text.h"

namespace {

const std::string header = "title: T\n";

// Warnings are dropped here, so a test that cares about them has to call parseQuizSource itself.
bool parse(const std::string& text, QuizSource& source, std::vector<SourceError>& errors) {
  std::vector<SourceError> warnings;
  return parseQuizSource(text, source, errors, warnings);
}

// Gives one formatted error per line, such as "f.quiz:6: expected 'key: value'". Most tests use it
// to explain a failed assertion, but ReportsEveryFaultInLineOrder compares it whole, so a change
// of format shows up there.
std::string describe(const std::vector<SourceError>& errors) {
  std::string text;
  for (const SourceError& error : errors) text += formatSourceError("f.quiz", error) + "\n";
  return text;
}

TEST(Cp1252, MapsCodePointsBothWays) {
  // The second number is the expected byte, or -1 where the code page has none. U+00E9 keeps its
  // value as 0xE9, while U+20AC moves down to 0x80. U+0081 gives -1 rather than byte 0x81, because
  // that byte is undefined.
  const std::vector<std::pair<uint32_t, int>> cases = {
      {'A', 'A'},       {0x00E9, 0xE9}, {0x00FF, 0xFF}, {0x00A0, 0xA0}, {0x20AC, 0x80}, {0x2019, 0x92},
      {0x0152, 0x8C},   {0x0153, 0x9C}, {0x0178, 0x9F}, {0x2026, 0x85}, {0x0081, -1},   {0x009D, -1},
      {0x2603, -1},     {0x0100, -1},   {0x1F600, -1},
  };
  for (const auto& [codePoint, byte] : cases) {
    SCOPED_TRACE(codePoint);
    EXPECT_EQ(cp1252FromCodePoint(codePoint), byte);
  }
  // Walks the whole code page from the byte side, so a wrong entry in either direction breaks the
  // round trip even if the list above does not name it.
  for (int byte = 0; byte < 256; ++byte) {
    uint32_t codePoint = codePointFromCp1252(static_cast<uint8_t>(byte));
    // These five bytes have no character in Windows-1252.
    bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    // Code point 0 has two meanings: the real character of byte 0, and the answer for an undefined
    // byte. Leaving out byte 0 makes the left side true for undefined bytes alone.
    EXPECT_EQ(codePoint == 0 && byte != 0, undefined) << byte;
    if (!undefined) {
      EXPECT_EQ(cp1252FromCodePoint(codePoint), byte) << byte;
    }
  }
}

TEST(Cp1252, DecodesOnlyWellFormedUtf8) {
  // For an invalid sequence codePoint is just a filler, since the loop compares it only when valid
  // is true.
  struct Case {
    std::string bytes;
    bool valid;
    uint32_t codePoint;
  };
  // The valid rows take one, two, three and four bytes, so each length of UTF-8 sequence is
  // decoded once.
  const std::vector<Case> cases = {
      {"a", true, 'a'},
      {"\xC3\xA9", true, 0xE9},
      {"\xE2\x82\xAC", true, 0x20AC},
      {"\xF0\x9F\x98\x80", true, 0x1F600},
      {"\xC0\x80", false, 0},          // overlong zero
      {"\xE0\x80\xAF", false, 0},      // overlong slash
      {"\xED\xA0\x80", false, 0},      // surrogate
      {"\xF4\x90\x80\x80", false, 0},  // above U+10FFFF
      {"\xA9", false, 0},              // lone continuation byte
      {"\xC3", false, 0},              // cut sequence
      {"\xE2\x82", false, 0},
      {"\xC3\x28", false, 0},
      {"\xFF", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    size_t position = 0;
    uint32_t codePoint = 0;
    EXPECT_EQ(decodeUtf8(c.bytes, position, codePoint), c.valid);
    // A successful decode moves the position past the whole sequence, for example from 0 to 3 for
    // the euro sign. A failed one must leave it where it was, even when the first bytes looked
    // right, as in the cut sequence E2 82.
    EXPECT_EQ(position, c.valid ? c.bytes.size() : 0u);
    if (c.valid) {
      EXPECT_EQ(codePoint, c.codePoint);
      // Encoding the result again must give the same bytes, which ties appendUtf8 to decodeUtf8.
      std::string encoded;
      appendUtf8(encoded, codePoint);
      EXPECT_EQ(encoded, c.bytes);
    }
  }
}

TEST(QuizSourceParser, ReadsAWholeSource) {
  const std::string text =
      "\xEF\xBB\xBF# a comment\r\n"
      "title:  Capitales d'Europe  \r\n"
      "author: Mme Martin\r\n"
      "headline: O\xC3\xB9 est-ce ?\r\n"
      "layout: pictures\n"
      "answers: 2\n"
      "column1: Pays\n"
      "column2: Capitale\n"
      "hints: both\n"
      "background: 1 2  3\n"
      "\n"
      "  question : Combien font 2:3 ?   \n"
      "answer: #1\n"
      "answer2: l\xE2\x80\x99\xC3\xAE" "le\n"
      "hint: 5 \xE2\x82\xAC\n"
      "code: A|B\n"
      "media: dir/caf\xC3\xA9.jpg\n"
      "answer-picture: b.gif\n"
      "    # indented comment\n"
      "question:\n"
      "answer: X\n"
      "answer2: Y";
  QuizSource source;
  std::vector<SourceError> errors;
  ASSERT_TRUE(parse(text, source, errors)) << describe(errors);
  EXPECT_EQ(source.title, "Capitales d'Europe");
  EXPECT_EQ(source.author, "Mme Martin");
  // The two UTF-8 bytes C3 B9 have become the single byte F9, because texts are stored in code
  // page 1252.
  EXPECT_EQ(source.headline, "O\xF9 est-ce ?");
  EXPECT_EQ(source.column1, "Pays");
  EXPECT_EQ(source.column2, "Capitale");
  // "layout: pictures" is stored as 1, and "hints: both" below as 3. The writer tests pass these
  // same numbers to sourceWith.
  EXPECT_EQ(source.mediaKind, 1);
  EXPECT_EQ(source.answersPerQuestion, 2);
  EXPECT_EQ(source.hintMode, 3);
  // The background line has two spaces before the 3, so the colour parts may be separated by more
  // than one space.
  EXPECT_EQ(source.backgroundRed, 1);
  EXPECT_EQ(source.backgroundGreen, 2);
  EXPECT_EQ(source.backgroundBlue, 3);
  ASSERT_EQ(source.questions.size(), 2u);
  const SourceQuestion& first = source.questions[0];
  EXPECT_EQ(first.line, 12);
  // Only the first colon of a line separates key from value, so the one in "2:3" stays in the
  // text. The space before that first colon and those at the end of the line are gone.
  EXPECT_EQ(first.question, "Combien font 2:3 ?");
  // A '#' starts a comment only as the first visible character of a line. Here it follows the key
  // and belongs to the answer.
  EXPECT_EQ(first.answer1, "#1");
  // The typographic apostrophe U+2019 shrinks from three bytes to 0x92 and the accented i from two
  // to 0xEE, so eight bytes of source become five.
  EXPECT_EQ(first.answer2, "l\x92\xEEle");
  EXPECT_EQ(first.hint, "5 \x80");
  // A code may hold '|', which a text may not: codes are written to a text of their own, one per
  // line, where the bar separates nothing.
  EXPECT_EQ(first.code, "A|B");
  EXPECT_EQ(first.media, "dir/caf\xC3\xA9.jpg");  // file names stay UTF-8
  // Media names keep their own line numbers beside the line of the question, which is 12 here.
  EXPECT_EQ(first.mediaLine, 17);
  EXPECT_EQ(first.answerPicture, "b.gif");
  EXPECT_EQ(first.answerPictureLine, 18);
  // A question text may be empty, unlike an answer, which the table of faults below shows being
  // refused.
  EXPECT_EQ(source.questions[1].question, "");
  EXPECT_EQ(source.questions[1].answer2, "Y");
}

TEST(QuizSourceParser, DefaultsAndLimitsThatPass) {
  std::string accents;
  // Each of these letters takes two bytes in UTF-8, so the source holds 518 bytes per text. It
  // passes only if the limit is applied after conversion to code page 1252, where 259 remain.
  for (int i = 0; i < maxTextBytes; ++i) accents += "\xC3\xA9";  // 259 bytes in code page 1252
  std::string text = header;
  // Fills the quiz to the last permitted question. The "97 questions" case further down is the
  // first count that is refused.
  for (int i = 0; i < maxAuthoredQuestions; ++i) text += "question: " + accents + "\nanswer: " + accents + "\n";
  QuizSource source;
  std::vector<SourceError> errors;
  ASSERT_TRUE(parse(text, source, errors)) << describe(errors);
  EXPECT_EQ(source.mediaKind, 0);
  EXPECT_EQ(source.answersPerQuestion, 1);
  EXPECT_EQ(source.hintMode, 0);
  // The default colour 90, 95, 150 comes back as the bytes 5A 5F 96 in
  // WritesTheBytesOfAOneQuestionQuiz, so changing it affects both tests.
  EXPECT_EQ(source.backgroundRed, 90);
  EXPECT_EQ(source.backgroundGreen, 95);
  EXPECT_EQ(source.backgroundBlue, 150);
  EXPECT_FALSE(source.accentedCapitals);
  ASSERT_EQ(source.questions.size(), static_cast<size_t>(maxAuthoredQuestions));
  EXPECT_EQ(source.questions[0].question.size(), static_cast<size_t>(maxTextBytes));
}

// The message is only a fragment to look for in the reported error, so the wording around it can
// change without touching the table.
struct BadSource {
  const char* name;
  std::string text;
  int line;
  const char* message;
};

TEST(QuizSourceParser, ReportsEachFaultWithItsLine) {
  std::string ninetySeven = header;
  for (int i = 0; i < 97; ++i) ninetySeven += "question: q\nanswer: a\n";
  const std::vector<BadSource> cases = {
      {"unknown key", header + "titre: X\n", 2, "unknown key 'titre'"},
      {"no colon", header + "layout text\n", 2, "expected 'key: value'"},
      {"bar in a text", header + "question: a|b\nanswer: x\n", 2, "cannot hold '|'"},
      {"bar in the title", "title: a|b\n", 1, "cannot hold '|'"},
      {"outside code page 1252", header + "question: \xE2\x98\x83\nanswer: x\n", 2,
       "'\xE2\x98\x83' (U+2603) is not in code page 1252"},
      {"undefined byte of the code page", header + "question: \xC2\x81\nanswer: x\n", 2, "control character U+0081"},
      // Not Windows-1252 either (0x81 is undefined there), so not read as such.
      {"invalid UTF-8", header + "question: \xC3\x28\x81\nanswer: x\n", 2, "not valid UTF-8"},
      {"tab inside a text", header + "question: a\tb\nanswer: x\n", 2, "control character U+0009"},
      {"CR inside a code", header + "question: q\nanswer: x\ncode: A\rB\n", 4, "a code cannot hold CR or LF"},
      {"CR inside a text", header + "question: q\rr\nanswer: x\n", 2, "a text cannot hold CR or LF"},
      {"text too long", header + "question: " + std::string(260, 'x') + "\nanswer: x\n", 2, "260 bytes long"},
      {"code too long", header + "question: q\nanswer: x\ncode: " + std::string(300, 'c') + "\n", 4,
       "300 bytes long"},
      {"97 questions", ninetySeven, 2 + 96 * 2, "more than 96 questions"},
      {"header key after a question", header + "question: q\nanswer: x\nlayout: text\n", 4, "belongs to the header"},
      {"answer before any question", header + "answer: x\n", 2, "comes before the first 'question:'"},
      {"key twice", header + "question: q\nanswer: x\nanswer: y\n", 4, "'answer' is given twice"},
      {"title twice", header + "title: U\n", 2, "'title' is given twice"},
      {"bad layout", header + "layout: diaporama\n", 2, "layout must be"},
      {"bad answers", header + "answers: 3\n", 2, "answers must be 1 or 2"},
      {"bad hints", header + "hints: some\n", 2, "hints must be"},
      {"bad capitals", header + "capitals: accent\n", 2, "capitals must be a-z or accents"},
      {"two colour parts", header + "background: 1 2\n", 2, "background must be"},
      {"colour part above 255", header + "background: 1 2 256\n", 2, "background must be"},
      {"four colour parts", header + "background: 1 2 3 4\n", 2, "background must be"},
      {"no title", "layout: text\n", 1, "no 'title:'"},
      {"no answer", header + "question: q\ncode: c\n", 2, "has no 'answer:'"},
      {"empty answer", header + "question: q\nanswer:\n", 3, "an answer cannot be empty"},
      {"refused answer", header + "question: q\nanswer: \xE2\x98\x83\n", 3, "not in code page 1252"},
      {"second answer without answers 2", header + "question: q\nanswer: a\nanswer2: b\n", 4,
       "'answer2' needs 'answers: 2'"},
      {"missing second answer", header + "answers: 2\nquestion: q\nanswer: a\n", 3, "has no 'answer2:'"},
      {"hint without hint texts", header + "layout: pictures\nhints: picture\nquestion: q\nanswer: a\nhint: h\n", 6,
       "'hint' needs"},
      {"media in a text layout", header + "question: q\nanswer: a\nmedia: a.jpg\n", 4, "'media' needs"},
      {"media without a name", header + "layout: sound\nquestion: q\nanswer: a\nmedia:\n", 5, "file name is missing"},
      {"answer picture without picture hints", header + "layout: pictures\nhints: text\nquestion: q\nanswer: a\n"
       "answer-picture: b.gif\n", 6, "'answer-picture' needs"},
      {"hints in a text layout", header + "hints: text\n", 2, "a text layout shows no hint"},
      {"answer pictures in a sound layout", header + "layout: sound\nhints: both\n", 3, "answer pictures need"},
  };
  for (const BadSource& c : cases) {
    SCOPED_TRACE(c.name);
    QuizSource source;
    std::vector<SourceError> errors;
    EXPECT_FALSE(parse(c.text, source, errors));
    // One mistake must give exactly one error. The case "refused answer" depends on this: the
    // answer is rejected for its character, and the question must not then be reported as having
    // no answer as well.
    ASSERT_EQ(errors.size(), 1u) << describe(errors);
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
  }
}

TEST(QuizSourceParser, ReportsEveryFaultInLineOrder) {
  const std::string text =
      "title: T\n"
      "layout: text\n"
      "hints: text\n"
      "question: q\n"
      "code: c\n"
      "oops\n";
  QuizSource source;
  std::vector<SourceError> errors;
  EXPECT_FALSE(parse(text, source, errors));
  ASSERT_EQ(errors.size(), 3u) << describe(errors);
  EXPECT_EQ(describe(errors),
            "f.quiz:3: a text layout shows no hint: 'hints:' needs 'layout: pictures', 'sound' or 'video'\n"
            "f.quiz:4: the question has no 'answer:'\n"
            "f.quiz:6: expected 'key: value'\n");
}

TEST(QuizSourceParser, WarnsOfSecondAnswersThatATextLayoutNeverAsks) {
  QuizSource source;
  std::vector<SourceError> errors;
  std::vector<SourceError> warnings;
  // A warning does not stop the parse: the result is true although the list is not empty. The
  // warning points at the "answers:" line, not at the question.
  EXPECT_TRUE(parseQuizSource(header + "answers: 2\nquestion: q\nanswer: a\nanswer2: b\n", source, errors, warnings));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 2);
}

// Builds a source directly, without the parser, so that the writer tests do not depend on it.
// Every text carries the number of its question, as in Q2, A2 and C2, so that a swapped field or
// question shows up when the texts are compared.
QuizSource sourceWith(int mediaKind, int answers, int hintMode, int questions) {
  QuizSource source;
  source.title = "Titre";
  source.author = "Auteur";
  source.headline = "Chapeau";
  source.column1 = "G";
  source.column2 = "D";
  source.mediaKind = mediaKind;
  source.answersPerQuestion = answers;
  source.hintMode = hintMode;
  source.backgroundRed = 1;
  source.backgroundGreen = 2;
  source.backgroundBlue = 3;
  for (int i = 1; i <= questions; ++i) {
    SourceQuestion question;
    question.question = "Q" + std::to_string(i);
    question.answer1 = "A" + std::to_string(i);
    // The second answer and the hint are filled only where the settings call for them. With hint
    // mode 0 or 1 the hint stays empty, and the round trip expects it to come back empty.
    question.answer2 = answers == 2 ? "B" + std::to_string(i) : "";
    question.hint = hintMode >= 2 ? "H" + std::to_string(i) : "";
    question.code = "C" + std::to_string(i);
    source.questions.push_back(question);
  }
  return source;
}

TEST(QuizTextWriter, WritesTheBytesOfAOneQuestionQuiz) {
  QuizSource source;
  source.title = "T";
  source.author = "A";
  source.headline = "H";
  SourceQuestion question;
  question.question = "Capitale de la France ?";
  question.answer1 = "PARIS";
  question.code = "FR";
  source.questions.push_back(question);
  // The binary parts are built with an explicit length because they begin with a zero byte, at
  // which a plain C string would end. Each text is closed by '|', so the two unset column names
  // leave two bare bars after "H|", and the answer is written before the question. The last four
  // bytes are the hint mode, 0, and the three colour parts.
  EXPECT_EQ(writeQuizText(source), std::string("\x00\x01\x01\x01", 4) + "T|A|H|||PARIS|Capitale de la France ?|" +
                                       std::string("\x00\x5A\x5F\x96", 4));
  EXPECT_EQ(writeCodesText(source), "FR\r\n");
}

TEST(QuizTextWriter, WritesEachLayoutSoThatThePlayerReadsItBack) {
  struct Case {
    int mediaKind, answers, hintMode, questions;
  };
  // Besides the mixtures of layout, answers and hints, the rows include two quizzes without
  // questions, one of them with hints switched on, and one with 96 questions.
  const std::vector<Case> cases = {
      {0, 1, 0, 5}, {0, 2, 0, 3}, {1, 1, 1, 4}, {1, 1, 3, 4}, {1, 2, 0, 4},
      {2, 1, 2, 3}, {3, 1, 4, 3}, {0, 1, 0, 0}, {1, 1, 3, 0}, {2, 2, 4, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mediaKind << " " << c.answers << " " << c.hintMode << " " << c.questions);
    QuizSource source = sourceWith(c.mediaKind, c.answers, c.hintMode, c.questions);
    std::string text = writeQuizText(source);
    std::string codes = writeCodesText(source);
    QuizContent quiz;
    // The length is passed along with the pointer because the text contains zero bytes and cannot
    // be measured as a C string.
    ASSERT_TRUE(parseQuizText(quiz, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    ASSERT_TRUE(parseCodesText(quiz, reinterpret_cast<const uint8_t*>(codes.data()), codes.size()));
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(quiz.mediaKind, c.mediaKind);
    EXPECT_EQ(quiz.answersPerQuestion, c.answers);
    EXPECT_EQ(quiz.hintMode, c.hintMode);
    EXPECT_STREQ(quiz.title, "Titre");
    EXPECT_STREQ(quiz.answerLabel2, "D");
    EXPECT_EQ(quiz.backgroundGreen, 2);
    EXPECT_EQ(quiz.backgroundBlue, 3);
    ASSERT_EQ(quiz.questionCount, c.questions);
    int i = 0;
    // The player keeps its questions in a linked list and its codes in an array, so i ties
    // together the list item, the source question and the code.
    for (const QuizItem* item = quiz.firstItem; item != nullptr; item = item->next, ++i) {
      const SourceQuestion& question = source.questions[i];
      EXPECT_EQ(item->question, question.question);
      EXPECT_EQ(item->answer1, question.answer1);
      EXPECT_EQ(item->answer2, question.answer2);
      EXPECT_EQ(item->hint, question.hint);
      EXPECT_EQ(quiz.codes[i], question.code);
    }
  }
}

TEST(QuizSourceParser, CapitalsAreAToZOrAccents) {
  // The first element names its pair type so that the loop can deduce what the list holds; the
  // second is then converted from plain braces.
  for (const auto& [value, accents] : {std::pair<const char*, bool>{"accents", true}, {"a-z", false}}) {
    QuizSource source;
    std::vector<SourceError> errors;
    ASSERT_TRUE(parse(header + "capitals: " + value + "\n", source, errors)) << describe(errors);
    EXPECT_EQ(source.accentedCapitals, accents);
  }
}

TEST(QuizTextWriter, AccentedCapitalsComeAsAnOptionFieldAfterTheColour) {
  QuizSource source = sourceWith(0, 1, 0, 1);
  const std::string plain = writeQuizText(source);
  // With hint mode 0 and no options set, the text ends with the three colour parts given by
  // sourceWith.
  EXPECT_EQ(plain.substr(plain.size() - 3), "\x01\x02\x03");
  source.accentedCapitals = true;
  // An option at its default writes nothing, so the text of a quiz that does not use it stays the
  // same byte for byte. Once set, it is added at the end as "key=value|".
  EXPECT_EQ(writeQuizText(source), plain + "capitals=accents|");
  const std::string text = writeQuizText(source);
  QuizContent quiz;
  ASSERT_TRUE(parseQuizText(quiz, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_TRUE(quiz.accentedCapitals);
}

TEST(QuizSourceParser, JudgingKeysAndTheSpellingsOfAnAnswer) {
  // The keys are extra header lines, each with its line end, and stored is what answer1 must hold
  // after parsing. It is not looked at for rows that expect an error.
  struct Case {
    std::string keys, answer;
    bool accents, apostrophes, alternatives;
    std::string stored;
    const char* error;  // the first error, or null
  };
  // With "alternatives: |" the bar separates spellings: each is trimmed and they are joined by the
  // byte 1F, so "LOIRE | LA LOIRE" is stored as LOIRE, 1F, LA LOIRE. Without that key the bar is
  // refused as in any other text. The length limit applies to the joined result: 130 + 1 + 130
  // makes 261, over the limit of 259, with the separator counted and the trimmed spaces not.
  const std::vector<Case> cases = {
      {"", "LOIRE", false, false, false, "LOIRE", nullptr},
      {"accents: optional\napostrophes: alike\n", "L'\xC5\x92IL", true, true, false, "L'\x8CIL", nullptr},
      {"accents: graded\napostrophes: exact\n", "A", false, false, false, "A", nullptr},
      {"alternatives: |\n", "LOIRE | LA LOIRE", false, false, true, "LOIRE\x1FLA LOIRE", nullptr},
      {"alternatives: |\n", " LOIRE|LA LOIRE\t|  LE FLEUVE ", false, false, true, "LOIRE\x1FLA LOIRE\x1FLE FLEUVE", nullptr},
      {"alternatives: |\n", "LOIRE", false, false, true, "LOIRE", nullptr},
      {"alternatives: |\n", "LOIRE | | LA LOIRE", false, false, true, "", "an empty spelling"},
      {"alternatives: |\n", "LOIRE |", false, false, true, "", "an empty spelling"},
      {"alternatives: |\n", "A | \xCE\xA9", false, false, true, "", "'\xCE\xA9' (U+03A9) is not in code page 1252"},
      {"alternatives: |\n", std::string(130, 'x') + " | " + std::string(130, 'y'), false, false, true, "",
       "the spellings are 261 bytes long together"},
      {"", "LOIRE | LA LOIRE", false, false, false, "", "a text cannot hold '|'"},
      {"alternatives: /\n", "A", false, false, false, "", "alternatives must be '|'"},
      {"accents: yes\n", "A", false, false, false, "", "accents must be graded or optional"},
      {"apostrophes: same\n", "A", false, false, false, "", "apostrophes must be exact or alike"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.answer);
    QuizSource source;
    std::vector<SourceError> errors;
    // The additional line end after the keys leaves a blank line, which the parser skips, so a row
    // with no keys works as well.
    const bool parsed = parse(header + c.keys + "\nquestion: q\nanswer: " + c.answer + "\n", source, errors);
    if (c.error != nullptr) {
      ASSERT_FALSE(parsed);
      EXPECT_NE(errors.front().message.find(c.error), std::string::npos) << errors.front().message;
      continue;
    }
    ASSERT_TRUE(parsed) << describe(errors);
    EXPECT_EQ(source.optionalAccents, c.accents);
    EXPECT_EQ(source.alikeApostrophes, c.apostrophes);
    EXPECT_EQ(source.alternatives, c.alternatives);
    EXPECT_EQ(source.questions.at(0).answer1, c.stored);
  }
}

TEST(QuizTextWriter, JudgingOptionsComeAsOptionFieldsThatThePlayerReads) {
  QuizSource source = sourceWith(0, 1, 0, 1);
  const std::string plain = writeQuizText(source);
  source.optionalAccents = true;
  source.alikeApostrophes = true;
  source.alternatives = true;
  const std::string text = writeQuizText(source);
  // The fields come in this fixed order, whatever order the members were set in. The value of the
  // last one is the separator byte itself, 1F, as found inside the stored answers. It cannot be
  // '|', which already ends every field.
  EXPECT_EQ(text, plain + "accents=optional|apostrophes=alike|alternatives=\x1F|");
  QuizContent quiz;
  ASSERT_TRUE(parseQuizText(quiz, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_TRUE(quiz.optionalAccents);
  EXPECT_TRUE(quiz.alikeApostrophes);
  // The player takes the separator from the quiz text, so the writer has to announce the same byte
  // that the parser put between the spellings.
  EXPECT_EQ(quiz.spellingSeparator, '\x1F');
  // An option that is absent from the text stays off, even when others are present.
  EXPECT_FALSE(quiz.accentedCapitals);
}

TEST(QuizTextWriter, HintPairsHaveAnEmptySecondText) {
  QuizSource source = sourceWith(1, 1, 3, 2);
  // The byte 3 is the hint mode. Each question then has two texts closed by '|', of which the
  // second is empty, giving "H1||" and "H2||", and the colour follows directly.
  EXPECT_NE(writeQuizText(source).find(std::string("\x03H1||H2||\x01\x02\x03", 12)), std::string::npos);
}

TEST(QuizTextWriter, AQuizWithoutQuestionsHasOneEmptyCodeLine) {
  // Even with no question there is one line end rather than an empty text. The rows with 0
  // questions in the read-back test confirm that the player accepts it.
  EXPECT_EQ(writeCodesText(sourceWith(0, 1, 0, 0)), "\r\n");
}

TEST(QuizpackCommandLine, ReadsTheThreeCommands) {
  // In rows that must be refused, the name and the three strings are fillers: the loop moves on
  // before comparing them.
  struct Case {
    std::vector<std::string> arguments;
    bool valid;
    CommandName name;
    const char* input;
    const char* output;
    const char* player;
  };
  // Options and the input file may come in either order. A build needs exactly one input and one
  // "-o", and a repeated option is refused instead of the last one winning.
  const std::vector<Case> cases = {
      {{"build", "q.quiz", "-o", "q.exe"}, true, CommandName::build, "q.quiz", "q.exe", ""},
      {{"build", "-o", "q.exe", "q.quiz", "--player", "p.exe"}, true, CommandName::build, "q.quiz", "q.exe", "p.exe"},
      {{"dump", "q.exe"}, true, CommandName::dump, "q.exe", "", ""},
      {{"check", "q.exe"}, true, CommandName::check, "q.exe", "", ""},
      {{"--help"}, true, CommandName::help, "", "", ""},
      {{}, false, CommandName::help, "", "", ""},
      {{"build", "q.quiz"}, false, CommandName::build, "", "", ""},
      {{"build", "-o", "q.exe"}, false, CommandName::build, "", "", ""},
      {{"build", "q.quiz", "-o"}, false, CommandName::build, "", "", ""},
      {{"build", "a.quiz", "b.quiz", "-o", "q.exe"}, false, CommandName::build, "", "", ""},
      {{"build", "a.quiz", "-o", "q.exe", "-o", "r.exe"}, false, CommandName::build, "", "", ""},
      {{"build", "a.quiz", "-x"}, false, CommandName::build, "", "", ""},
      {{"dump"}, false, CommandName::dump, "", "", ""},
      {{"check", "a.exe", "b.exe"}, false, CommandName::check, "", "", ""},
      {{"pack", "a"}, false, CommandName::help, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    Command command;
    std::string error;
    EXPECT_EQ(parseCommandLine(c.arguments, command, error), c.valid);
    // The error text has to be filled exactly when the command line is refused, so success must
    // leave it empty.
    EXPECT_EQ(error.empty(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(command.name, c.name);
    EXPECT_EQ(command.input, c.input);
    EXPECT_EQ(command.output, c.output);
    EXPECT_EQ(command.player, c.player);
  }
}

TEST(QuizpackCommandLine, ReadsTheOptionsOfBuildDumpImportAndGrade) {
  Command command;
  std::string error;
  ASSERT_TRUE(parseCommandLine({"build", "q.quiz", "--keep-pictures", "-o", "q.exe"}, command, error)) << error;
  EXPECT_TRUE(command.keepPictures);
  // A separate Command keeps the result of the first build out of the checks on scorm and html.
  Command package;
  ASSERT_TRUE(parseCommandLine({"build", "q.quiz", "--scorm", "-o", "q.zip"}, package, error)) << error;
  EXPECT_TRUE(package.scorm);
  EXPECT_FALSE(package.html);
  ASSERT_TRUE(parseCommandLine({"dump", "q.exe", "--media", "out"}, command, error)) << error;
  EXPECT_EQ(command.mediaFolder, "out");
  ASSERT_TRUE(parseCommandLine({"import", "t.csv", "--title", "Les pays", "-o", "t.quiz", "--layout", "pictures"},
                               command, error))
      << error;
  EXPECT_EQ(command.name, CommandName::import);
  EXPECT_EQ(command.input, "t.csv");
  EXPECT_EQ(command.output, "t.quiz");
  using Keys = std::vector<std::pair<std::string, std::string>>;
  // Header options are kept as pairs in the order they were typed, without their dashes, even when
  // "-o" stands between them.
  EXPECT_EQ(command.headerKeys, (Keys{{"title", "Les pays"}, {"layout", "pictures"}}));
  ASSERT_TRUE(parseCommandLine({"grade", "q.exe", "a.txt", "b.txt", "--csv", "notes.csv"}, command, error)) << error;
  EXPECT_EQ(command.input, "q.exe");
  // The first plain argument of grade is the quiz and all later ones are answer files, until an
  // option begins.
  EXPECT_EQ(command.answerFiles, (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(command.csvOutput, "notes.csv");

  // Among these, "--scorm" and "--html" exclude each other, and an option that ends the line lacks
  // its value. "--question" is refused by import while "--title" and "--layout" are accepted, and
  // grade needs at least one answer file after the quiz.
  const std::vector<std::vector<std::string>> refused = {
      {"build", "q.quiz", "--scorm", "--html", "-o", "q.zip"},
      {"build", "q.quiz", "--scorm"},
      {"dump", "q.exe", "--media"},
      {"dump", "q.exe", "--media", "a", "--media", "b"},
      {"import", "t.csv"},
      {"import", "-o", "t.quiz"},
      {"import", "t.csv", "-o", "t.quiz", "--title", "A", "--title", "B"},
      {"import", "t.csv", "-o", "t.quiz", "--question", "Q"},
      {"import", "t.csv", "-o", "t.quiz", "--title"},
      {"grade", "q.exe"},
      {"grade", "q.exe", "a.txt", "--csv"},
      {"grade", "q.exe", "a.txt", "--sum"},
  };
  for (const std::vector<std::string>& arguments : refused) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    EXPECT_FALSE(parseCommandLine(arguments, command, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

namespace {

// A source saved by Notepad as "ANSI" is read as the Windows-1252 it is, with
// one warning; text that is UTF-8, or mixed, or holds a byte Windows-1252
// leaves undefined, is read as it was.
TEST(QuizSourceParser, ANotepadAnsiSourceIsReadAsWindows1252) {
  // The byte E9 followed by a plain letter is not valid UTF-8, and every byte above 7F here is
  // defined in Windows-1252, so the whole source can be taken as that code page.
  const std::string ansi = "title: G\xE9ographie\nheadline: O\xF9 est-ce ?\n\nquestion: Le fleuve de Bordeaux ?\nanswer: GARONNE\n"
                           "\nquestion: Sa r\xE9gion ?\nanswer: NOUVELLE-AQUITAINE\ncode: \x80UROS\n";
  QuizSource source;
  std::vector<SourceError> errors, warnings;
  ASSERT_TRUE(parseQuizSource(ansi, source, errors, warnings)) << errors[0].message;
  // Several lines hold such bytes, but the warning concerns the source as a whole and is given
  // once.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 1);
  EXPECT_EQ(warnings[0].message, windows1252Warning);
  EXPECT_EQ(source.title, "G\xE9ographie");  // the quiz holds Windows-1252, as ever
  ASSERT_EQ(source.questions.size(), 2u);
  EXPECT_EQ(source.questions[1].question, "Sa r\xE9gion ?");
  // Codes are read through the same code page as texts, so the euro sign typed as byte 80 is still
  // byte 80 in the result.
  EXPECT_EQ(source.questions[1].code, "\x80UROS");

  std::string utf8;
  const std::string notAnsi[] = {
      "title: G\xC3\xA9ographie\n",                         // UTF-8
      "title: G\xC3\xA9ographie \xE9t\xE9\n",               // mixed
      "title: \x81 inconnu\n",                               // undefined in Windows-1252
      "\xEF\xBB\xBFtitle: G\xE9ographie\n",                 // says it is UTF-8
  };
  for (const std::string& text : notAnsi) EXPECT_FALSE(readsAsWindows1252(text, utf8)) << text;
  // The lists still hold the outcome of the first parse, and its warning would spoil the check for
  // an empty list below.
  errors.clear();
  warnings.clear();
  // The mixed title contains one proper UTF-8 letter, which rules out reading it as Windows-1252.
  // Its lone E9 bytes are then errors, and no warning about the code page may go with them.
  EXPECT_FALSE(parseQuizSource(notAnsi[1], source, errors, warnings));
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
