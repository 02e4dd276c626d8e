/*
 * Exercises the player's text parsers on byte strings built in memory, from single fields up to
 * whole quizzes. The helpers put four header bytes before a bar-delimited body, and the parse
 * wrappers hand its bytes and length to the parser, which fills a fresh QuizContent: header texts,
 * a linked list of questions, hints, colour, then options. A codes text is read into the same
 * object, and the number of lines taken comes from its questionCount. Many cases end the text
 * early and check that a false result still leaves the parts that were complete.
 */
#include "quiz/quiz_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The pointer borrows the string's storage, so it is good for as long as that string lives; the
// parsers take unsigned bytes so that values above 127 keep their size.
const uint8_t* bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// The four header bytes (byte 0 unused), then the given "|"-delimited body.
std::string quizText(int kindPlusOne, int count, int answers, const std::string& body) {
  // Starts from four zero bytes rather than a literal, which would end at its first zero. A value
  // such as 255 is stored as the byte 0xFF.
  std::string text(4, '\0');
  text[1] = static_cast<char>(kindPlusOne);
  text[2] = static_cast<char>(count);
  text[3] = static_cast<char>(answers);
  return text + body;
}

// A one-character string, so byte(0) adds a real zero byte; appending the literal "\0" would add
// nothing.
std::string byte(int value) { return std::string(1, static_cast<char>(value)); }

// 90, 95 and 150, the same colour a quiz holds before any colour is read. Tests that must tell a
// read colour from an untouched one use other bytes.
const std::string defaultColour = "\x5A\x5F\x96";

bool parse(QuizContent& quiz, const std::string& text) { return parseQuizText(quiz, bytes(text), text.size()); }

bool parseCodes(QuizContent& quiz, const std::string& text) {
  return parseCodesText(quiz, bytes(text), text.size());
}

// Walks the chain instead of trusting questionCount, so the tests can hold the two against each
// other.
int itemCount(const QuizContent& quiz) {
  int count = 0;
  for (QuizItem* item = quiz.firstItem; item != nullptr; item = item->next) ++count;
  return count;
}

// One call of a field reader: it starts at offset start in data, complete is the expected return
// value, and endPosition is where the position must stand afterwards.
struct FieldCase {
  const char* name;
  std::string data;
  size_t start;
  bool complete;
  std::string expected;
  size_t endPosition;
};

TEST(ReadField, TakesTheBytesUpToTheBarAndStepsOverIt) {
  const std::string longField(300, 'x');
  // Texts hold 259 characters plus the terminator. In the cut case the 300 x's fill the buffer at
  // 259, the other 41 are passed over, the bar sits at index 300 and the position ends at 301.
  // Without a bar the result is false, yet what was read is still in the buffer and the position
  // is at the end of the data.
  const std::vector<FieldCase> cases = {
      {"plain", "PARIS|Rome|", 0, true, "PARIS", 6},
      {"second field", "PARIS|Rome|", 6, true, "Rome", 11},
      {"empty", "||", 1, true, "", 2},
      {"zero bytes skipped", std::string("a\0b\0|", 5), 0, true, "ab", 5},
      {"cut to 259, rest skipped", longField + "|next|", 0, true, std::string(259, 'x'), 301},
      {"exactly 259", std::string(259, 'y') + "|", 0, true, std::string(259, 'y'), 260},
      {"no bar", "abc", 0, false, "abc", 3},
      {"nothing left", "abc|", 4, false, "", 4},
      {"long without bar", longField, 0, false, std::string(259, 'x'), 300},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    char out[textSize];
    // Filled with a visible character so that a missing terminator shows up in the comparison,
    // notably for the empty results.
    std::memset(out, '#', sizeof out);
    size_t position = c.start;
    EXPECT_EQ(readField(bytes(c.data), c.data.size(), position, out), c.complete);
    EXPECT_EQ(std::string(out), c.expected);
    EXPECT_EQ(position, c.endPosition);
  }
}

TEST(ReadCodeLine, TakesTheBytesUpToCrAndStepsOverCrLf) {
  // CR ends a line and an LF right after it is stepped over too: "A1B2\r\n" leaves the position at
  // 6. A lone LF is ordinary text, so "AB\n" has no end of line and comes back incomplete with the
  // LF in it. A CR as the last byte still completes the line.
  const std::vector<FieldCase> cases = {
      {"first line", "A1B2\r\nC3\r\n", 0, true, "A1B2", 6},
      {"second line", "A1B2\r\nC3\r\n", 6, true, "C3", 10},
      {"empty code", "\r\n", 0, true, "", 2},
      {"bar is an ordinary byte", "a|b\r\n", 0, true, "a|b", 5},
      {"zero bytes skipped", std::string("X\0Y\r\n", 5), 0, true, "XY", 5},
      {"CR as last byte", "AB\r", 0, true, "AB", 3},
      {"cut to 259", std::string(270, 'c') + "\r\n", 0, true, std::string(259, 'c'), 272},
      {"no CR", "AB\n", 0, false, "AB\n", 3},
      {"nothing left", "", 0, false, "", 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    char out[textSize];
    size_t position = c.start;
    EXPECT_EQ(readCodeLine(bytes(c.data), c.data.size(), position, out), c.complete);
    EXPECT_EQ(std::string(out), c.expected);
    EXPECT_EQ(position, c.endPosition);
  }
}

TEST(ParseQuizText, LoadsAOneQuestionTextQuiz) {
  QuizContent quiz;
  // "T|A|H|||" is five header fields, the last two being empty answer labels. The hint mode is a
  // bare byte without a bar, and with mode 0 the colour follows it directly.
  const std::string text = quizText(1, 1, 1, "T|A|H|||PARIS|Capitale de la France ?|" + byte(0) + defaultColour);
  ASSERT_TRUE(parse(quiz, text));
  EXPECT_EQ(quiz.mediaKind, 0);
  EXPECT_EQ(quiz.questionCount, 1);
  EXPECT_EQ(quiz.answersPerQuestion, 1);
  EXPECT_STREQ(quiz.title, "T");
  EXPECT_STREQ(quiz.author, "A");
  EXPECT_STREQ(quiz.headline, "H");
  EXPECT_STREQ(quiz.answerLabel1, "");
  EXPECT_STREQ(quiz.answerLabel2, "");
  ASSERT_EQ(itemCount(quiz), 1);
  EXPECT_STREQ(quiz.firstItem->answer1, "PARIS");
  EXPECT_STREQ(quiz.firstItem->answer2, "");
  EXPECT_STREQ(quiz.firstItem->question, "Capitale de la France ?");
  EXPECT_STREQ(quiz.firstItem->hint, "");
  EXPECT_EQ(quiz.hintMode, 0);
  EXPECT_EQ(quiz.backgroundRed, 90);
  EXPECT_EQ(quiz.backgroundGreen, 95);
  EXPECT_EQ(quiz.backgroundBlue, 150);
}

TEST(ParseQuizText, ColourBytesAreStoredRedGreenBlue) {
  QuizContent quiz;
  // With a count of 0 the body is five empty header fields, the mode byte and the colour; three
  // different values show up any swap of channels.
  ASSERT_TRUE(parse(quiz, quizText(1, 0, 1, "|||||" + byte(0) + "\x01\x02\x03")));
  EXPECT_EQ(quiz.backgroundRed, 1);
  EXPECT_EQ(quiz.backgroundGreen, 2);
  EXPECT_EQ(quiz.backgroundBlue, 3);
}

// Options follow the colour bytes, one field each; whatever else is there is
// passed over, and a quiz without them judges capitals as it always did.
TEST(ParseQuizText, OptionFieldsAfterTheColourAreReadAndAnythingElseIgnored) {
  // The literal is split after \xC9 because a hex escape takes in as many hex digits as follow,
  // and the C of "COLE" is one.
  const std::string start = quizText(1, 1, 1, "T|A|H|||\xC9" "COLE|q|" + byte(0) + defaultColour);
  struct Case {
    std::string tail;
    bool accentedCapitals;
  };
  // An option counts when its whole field matches, case included, and its closing bar is there:
  // "capitals=accents" without the bar leaves the flag false. Zero bytes are dropped before the
  // comparison, as in other fields, so the split "acc\0ents" still matches.
  const std::vector<Case> cases = {
      {"", false},
      {"capitals=accents|", true},
      {"other|capitals=accents|", true},
      {std::string("capitals=acc\0ents|", 18), true},
      {"capitals=accents", false},
      {"capitals=accent|", false},
      {"tail bytes \x01\xFF", false},
      {"CAPITALS=ACCENTS|", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    QuizContent quiz;
    // The parse succeeds whatever the tail holds, even an unfinished field: success is settled
    // once the colour bytes are in.
    ASSERT_TRUE(parse(quiz, start + c.tail));
    EXPECT_EQ(quiz.accentedCapitals, c.accentedCapitals);
    EXPECT_EQ(quiz.backgroundBlue, 150);
    EXPECT_STREQ(quiz.firstItem->answer1, "\xC9" "COLE");
  }
}

// Each judging option is a field of its own; the alternatives option names
// the byte between spellings, which the answers keep as they are stored.
TEST(ParseQuizText, JudgingOptionsAndTheSpellingSeparator) {
  const std::string start = quizText(1, 1, 1, "T|A|H|||LOIRE\x1FLA LOIRE|q|" + byte(0) + defaultColour);
  struct Case {
    std::string tail;
    bool optionalAccents, alikeApostrophes;
    char separator;
  };
  // The separator is taken when exactly one byte stands between "=" and the bar. An empty value,
  // two bytes or a missing bar leaves it at zero, the value that means no separator was given.
  const std::vector<Case> cases = {
      {"", false, false, '\0'},
      {"accents=optional|", true, false, '\0'},
      {"apostrophes=alike|", false, true, '\0'},
      {"alternatives=\x1F|", false, false, '\x1F'},
      {"alternatives=/|", false, false, '/'},
      {"capitals=accents|apostrophes=alike|accents=optional|alternatives=\x1F|", true, true, '\x1F'},
      {"alternatives=|", false, false, '\0'},
      {"alternatives=\x1F\x1F|", false, false, '\0'},
      {"alternatives=\x1F", false, false, '\0'},
      {"accents=optional", false, false, '\0'},
      {"accents=Optional|apostrophes|", false, false, '\0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    QuizContent quiz;
    ASSERT_TRUE(parse(quiz, start + c.tail));
    EXPECT_EQ(quiz.optionalAccents, c.optionalAccents);
    EXPECT_EQ(quiz.alikeApostrophes, c.alikeApostrophes);
    EXPECT_EQ(quiz.spellingSeparator, c.separator);
    // The parser does not split the answer: both spellings stay in one text with the separator
    // byte between them.
    EXPECT_STREQ(quiz.firstItem->answer1, "LOIRE\x1FLA LOIRE");
  }
}

TEST(ParseQuizText, MediaKindIsByteOneMinusOne) {
  // A kind byte of 0 gives -1 and 255 gives 254, so the byte has to be read as unsigned and the
  // result kept in a signed type wider than a byte.
  const std::vector<std::pair<int, int>> cases = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {255, 254}};
  for (const auto& [kindByte, mediaKind] : cases) {
    SCOPED_TRACE(kindByte);
    QuizContent quiz;
    ASSERT_TRUE(parse(quiz, quizText(kindByte, 0, 1, "|||||" + byte(0) + defaultColour)));
    EXPECT_EQ(quiz.mediaKind, mediaKind);
  }
}

TEST(ParseQuizText, OnlyTwoAnswersPerQuestionReadsASecondAnswer) {
  struct Case {
    int answers;
    std::string groups;
    const char* answer2;
  };
  // A group has three fields when the answers byte is exactly 2, and two fields for 0, 1 or 3,
  // though the raw value is stored either way. If 3 also read a second answer, "Un ?" would land
  // in answer2 and each later field would shift by one.
  const std::vector<Case> cases = {
      {2, "un|one|Un ?|deux|two|Deux ?|", "one"},
      {1, "un|Un ?|deux|Deux ?|", ""},
      {0, "un|Un ?|deux|Deux ?|", ""},
      {3, "un|Un ?|deux|Deux ?|", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    QuizContent quiz;
    ASSERT_TRUE(parse(quiz, quizText(1, 2, c.answers, "t|a|h|c1|c2|" + c.groups + byte(0) + defaultColour)));
    EXPECT_EQ(quiz.answersPerQuestion, c.answers);
    ASSERT_EQ(quiz.questionCount, 2);
    ASSERT_EQ(itemCount(quiz), 2);
    EXPECT_STREQ(quiz.firstItem->answer1, "un");
    EXPECT_STREQ(quiz.firstItem->answer2, c.answer2);
    EXPECT_STREQ(quiz.firstItem->question, "Un ?");
    EXPECT_STREQ(quiz.lastItem->answer1, "deux");
    EXPECT_STREQ(quiz.lastItem->question, "Deux ?");
    EXPECT_STREQ(quiz.answerLabel1, "c1");
    EXPECT_STREQ(quiz.answerLabel2, "c2");
  }
}

TEST(ParseQuizText, HintModeDecidesWhichHintFieldsFollow) {
  struct Case {
    int mode;
    std::string hints;
    const char* hint1;
    const char* hint2;
  };
  // Modes 2 and 4 carry one field per question, mode 3 carries two and drops the second, and the
  // other modes listed carry none.
  const std::vector<Case> cases = {
      {0, "", "", ""},
      {1, "", "", ""},
      {5, "", "", ""},
      {255, "", "", ""},
      {2, "h1|h2|", "h1", "h2"},
      {4, "h1|h2|", "h1", "h2"},
      {3, "h1|skip1|h2|skip2|", "h1", "h2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    QuizContent quiz;
    // The colour bytes come straight after the hints, so a wrong number of hint fields would show
    // as wrong colours. Their values differ from the starting colour for that reason.
    const std::string text =
        quizText(2, 2, 1, "t|a|h|||a1|q1|a2|q2|" + byte(c.mode) + c.hints + "\x0A\x0B\x0C" + "trailing|");
    ASSERT_TRUE(parse(quiz, text));
    EXPECT_EQ(quiz.hintMode, c.mode);
    ASSERT_EQ(itemCount(quiz), 2);
    EXPECT_STREQ(quiz.firstItem->hint, c.hint1);
    EXPECT_STREQ(quiz.lastItem->hint, c.hint2);
    EXPECT_EQ(quiz.backgroundRed, 0x0A);
    EXPECT_EQ(quiz.backgroundGreen, 0x0B);
    EXPECT_EQ(quiz.backgroundBlue, 0x0C);
  }
}

TEST(ParseQuizText, NoQuestionsMeansNoHintFieldsWhateverTheMode) {
  for (int mode : {0, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    QuizContent quiz;
    // Hint fields are counted per question, so with no questions even modes 2, 3 and 4 go straight
    // from the mode byte to the colour.
    ASSERT_TRUE(parse(quiz, quizText(1, 0, 1, "t|a|h|||" + byte(mode) + "\x10\x20\x30")));
    EXPECT_EQ(quiz.questionCount, 0);
    EXPECT_EQ(quiz.firstItem, nullptr);
    EXPECT_EQ(quiz.backgroundRed, 0x10);
    EXPECT_EQ(quiz.backgroundGreen, 0x20);
    EXPECT_EQ(quiz.backgroundBlue, 0x30);
  }
}

TEST(ParseQuizText, AFullCountOf255KeepsEveryQuestionAndACodeForEach) {
  std::string groups;
  std::string codes;
  // 255 is the most the one-byte count can say. It must be read as unsigned, or the byte 0xFF
  // would come back as -1 and no question would load. The codes then fill indexes 0 to 254, and
  // the "extra" line stays unread.
  for (int i = 1; i <= 255; ++i) {
    groups += "r" + std::to_string(i) + "|q" + std::to_string(i) + "|";
    codes += "C" + std::to_string(i) + "\r\n";
  }
  QuizContent quiz;
  ASSERT_TRUE(parse(quiz, quizText(1, 255, 1, "|||||" + groups + byte(0) + defaultColour)));
  EXPECT_EQ(quiz.questionCount, 255);
  EXPECT_EQ(itemCount(quiz), 255);
  EXPECT_STREQ(quiz.lastItem->answer1, "r255");
  ASSERT_TRUE(parseCodes(quiz, codes + "extra\r\n"));
  EXPECT_STREQ(quiz.codes[0], "C1");
  EXPECT_STREQ(quiz.codes[254], "C255");
}

TEST(ParseQuizText, LongTextsAreCutWithoutDisturbingTheNextField) {
  const std::string longQuestion(400, 'Q');
  QuizContent quiz;
  // The first of the five bars closes the title and the other four close empty fields. If the 241
  // T's past the limit were not skipped, they would turn up as the author.
  ASSERT_TRUE(parse(quiz, quizText(1, 1, 1, std::string(500, 'T') + "|||||" + "REP|" + longQuestion + "|" + byte(0) +
                                               defaultColour)));
  EXPECT_EQ(std::string(quiz.title), std::string(259, 'T'));
  EXPECT_STREQ(quiz.author, "");
  EXPECT_STREQ(quiz.firstItem->answer1, "REP");
  EXPECT_EQ(std::string(quiz.firstItem->question), std::string(259, 'Q'));
}

// Every proper prefix of a well-formed text ends early: the parse says so, and the
// quiz holds exactly the question groups that were complete in the prefix.
TEST(ParseQuizText, ATextThatEndsEarlyKeepsOnlyCompleteQuestions) {
  const std::string header = "titre|auteur|chapeau|g|d|";
  const std::string groups = "a1|b1|q1|a2|b2|q2|a3|b3|q3|";
  const std::string whole = quizText(3, 3, 2, header + groups + byte(3) + "h1|x|h2|x|h3|x|" + defaultColour);
  // Where the first question group begins: past the four header bytes and the five header fields.
  const size_t groupsStart = 4 + header.size();
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    QuizContent quiz;
    EXPECT_FALSE(parseQuizText(quiz, bytes(whole), cut));
    EXPECT_EQ(quiz.questionCount, itemCount(quiz));
    size_t groupsSeen = 0;
    if (cut > groupsStart) {
      const std::string seen = whole.substr(groupsStart, cut - groupsStart);
      // With two answers a group has three bars, so "a1|b1|q1|a2|" has four and gives one complete
      // question. The bars of the hint fields further on are counted too, hence the cap at 3.
      groupsSeen = std::min<size_t>(3, std::count(seen.begin(), seen.end(), '|') / 3);
    }
    EXPECT_EQ(static_cast<size_t>(quiz.questionCount), groupsSeen);
    // The last item must be the last complete group, so an unfinished question is not left hanging
    // at the end of the list.
    if (quiz.lastItem != nullptr) {
      EXPECT_EQ(std::string(quiz.lastItem->question), "q" + std::to_string(groupsSeen));
    }
    EXPECT_EQ(quiz.backgroundRed, 90);
  }
  QuizContent quiz;
  ASSERT_TRUE(parse(quiz, whole));
  EXPECT_STREQ(quiz.lastItem->hint, "h3");
}

TEST(ParseQuizText, PartsReadBeforeTheEndAreKept) {
  struct Case {
    const char* name;
    std::string text;
    const char* title;
    const char* author;
    int hintMode;
    const char* hint1;
  };
  // A field without its bar is not stored: "T|Aut" keeps the title and leaves the author at its
  // starting text. The colour is taken whole or not at all, so bytes 1 and 2 of an unfinished one
  // do not replace 90. A null hint1 means that no question is expected.
  const std::vector<Case> cases = {
      {"header bytes only", quizText(2, 1, 1, ""), "nom du fobba", " createur", 0, nullptr},
      {"inside the author", quizText(2, 1, 1, "T|Aut"), "T", " createur", 0, nullptr},
      {"no hint-mode byte", quizText(2, 1, 1, "T|A|H|||r|q|"), "T", "A", 0, ""},
      {"inside a hint", quizText(2, 1, 1, "T|A|H|||r|q|" + byte(2) + "ind"), "T", "A", 2, ""},
      {"colour cut", quizText(2, 1, 1, "T|A|H|||r|q|" + byte(2) + "ind|\x01\x02"), "T", "A", 2, "ind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuizContent quiz;
    EXPECT_FALSE(parse(quiz, c.text));
    EXPECT_EQ(quiz.mediaKind, 1);
    EXPECT_STREQ(quiz.title, c.title);
    EXPECT_STREQ(quiz.author, c.author);
    EXPECT_EQ(quiz.hintMode, c.hintMode);
    if (c.hint1 == nullptr) {
      EXPECT_EQ(quiz.firstItem, nullptr);
    } else {
      ASSERT_NE(quiz.firstItem, nullptr);
      EXPECT_STREQ(quiz.firstItem->hint, c.hint1);
    }
    EXPECT_EQ(quiz.backgroundRed, 90);
    EXPECT_EQ(quiz.backgroundBlue, 150);
  }
}

TEST(ParseQuizText, FewerThanFourBytesTakeNothing) {
  for (size_t length : {0, 1, 3}) {
    SCOPED_TRACE(length);
    QuizContent quiz;
    // Were these bytes used despite the missing fourth, the kind would become 3 and the count 5.
    // The checks expect the values of an untouched quiz instead.
    const std::string text("\x00\x04\x05", 3);
    EXPECT_FALSE(parseQuizText(quiz, bytes(text), length));
    EXPECT_EQ(quiz.mediaKind, 0);
    EXPECT_EQ(quiz.questionCount, 0);
    EXPECT_EQ(quiz.answersPerQuestion, 1);
  }
}

TEST(ParseCodesText, OneLinePerQuestion) {
  QuizContent quiz;
  // Set by hand because the codes text carries no count of its own: the parser reads as many lines
  // as the quiz has questions. An empty line is an empty code and still uses up its question's
  // place.
  quiz.questionCount = 3;
  ASSERT_TRUE(parseCodes(quiz, "A1B2C3\r\n\r\nZZ\r\nnot read\r\n"));
  EXPECT_TRUE(quiz.codesLoaded);
  EXPECT_STREQ(quiz.codes[0], "A1B2C3");
  EXPECT_STREQ(quiz.codes[1], "");
  EXPECT_STREQ(quiz.codes[2], "ZZ");
  EXPECT_STREQ(quiz.codes[3], "");
}

TEST(ParseCodesText, NoQuestionsReadsNoLine) {
  QuizContent quiz;
  quiz.questionCount = 0;
  // With no lines to read the data is not touched, so a null pointer of length 0 is accepted and
  // counts as success.
  EXPECT_TRUE(parseCodesText(quiz, nullptr, 0));
  EXPECT_TRUE(quiz.codesLoaded);
}

TEST(ParseCodesText, ATextThatEndsEarlyKeepsTheCompleteLines) {
  QuizContent quiz;
  quiz.questionCount = 3;
  // "TRO" has no CR, so the third code stays empty and the result is false. codesLoaded is set all
  // the same, so it does not tell whether each question got its code.
  EXPECT_FALSE(parseCodes(quiz, "UN\r\nDEUX\r\nTRO"));
  EXPECT_TRUE(quiz.codesLoaded);
  EXPECT_STREQ(quiz.codes[0], "UN");
  EXPECT_STREQ(quiz.codes[1], "DEUX");
  EXPECT_STREQ(quiz.codes[2], "");
}

}  // namespace
