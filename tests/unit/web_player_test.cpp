/*
 * Runs the web player's logic and the making of its page natively, without a browser. Player tests
 * pack a quiz text and its codes, load them into a fresh WebPlayer, store what a pupil types,
 * judge it, then read verdicts, score, code or the answers file; a verdict changes when a field is
 * judged, not when it is typed. Page tests put a compiled quiz into a page's empty quiz element,
 * read it back, and check the Base64, hashes and policy this rests on. Player texts are code page
 * 1252 bytes, while the page holds UTF-8.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codec/cp1252.h"
#include "judging/answer_verdict.h"
#include "quiz_compiler.h"
#include "web/web_player.h"
#include "sha256.h"
#include "web_page.h"

namespace {

// Quiz literals are written readable and packed here, as load takes packed bytes. EXPECT is used
// because the function returns a value, which ASSERT does not allow.
std::vector<uint8_t> packed(const std::string& text) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(packText(text, bytes));
  return bytes;
}

// Three one-answer questions with hints, hint mode 2, in the grid of pictures.
const std::string quizText = std::string("\x00\x02\x03\x01", 4) + "Titre|Auteur|Chapeau|||" + "PARIS|q1|ROME|q2|OSLO|q3|" +
                             "\x02" + "h1|h2|h3|" + "\x5A\x5F\x96";
// One code a line, the first for a score of 1.
const std::string codesText = "C1\r\nC2\r\nC3\r\n";

// Loads on construction and keeps the outcome beside the player, so a test can also look at what a
// failed load left behind.
struct Loaded {
  std::unique_ptr<WebPlayer> player = std::make_unique<WebPlayer>();
  WebLoad result;
  Loaded(const std::string& quiz, const std::string& codes) {
    // An empty string means that the resource is absent: no bytes are passed, which differs from a
    // packed text of length zero.
    std::vector<uint8_t> q = quiz.empty() ? std::vector<uint8_t>() : packed(quiz);
    std::vector<uint8_t> c = codes.empty() ? std::vector<uint8_t>() : packed(codes);
    result = player->load(q.data(), q.size(), c.data(), c.size());
  }
};

TEST(WebPlayer, LoadsAsThePlayerDoesAndTellsWhatFailed) {
  Loaded whole(quizText, codesText);
  EXPECT_EQ(whole.result, WebLoad::complete);
  EXPECT_STREQ(whole.player->quiz().title, "Titre");
  EXPECT_EQ(whole.player->quiz().mediaKind, 1);
  EXPECT_EQ(whole.player->fieldCount(), 3);
  // itemAt counts from 0, so 2 is the third question, while the typed and judged fields count from
  // 1.
  EXPECT_STREQ(itemAt(whole.player->quiz(), 2)->hint, "h3");

  // Missing codes do not cost the questions: the fields are there and codesLoaded tells that no
  // code can be shown.
  Loaded noCodes(quizText, "");
  EXPECT_EQ(noCodes.result, WebLoad::codesTextFailed);
  EXPECT_EQ(noCodes.player->fieldCount(), 3);
  EXPECT_FALSE(noCodes.player->quiz().codesLoaded);

  Loaded nothing("", "");
  EXPECT_EQ(nothing.result, WebLoad::quizTextFailed);
  EXPECT_EQ(nothing.player->fieldCount(), 0);
  EXPECT_STREQ(nothing.player->answersFile().c_str(), "");

  // The header and titles take 27 bytes and "PARIS|q1|" ends at 36, so 40 bytes stop after "ROME",
  // before its separator. The one question read whole is kept.
  Loaded cut(quizText.substr(0, 40), codesText);  // ends inside the second question
  EXPECT_EQ(cut.result, WebLoad::quizTextFailed);
  EXPECT_EQ(cut.player->fieldCount(), 1);
}

TEST(WebPlayer, JudgesScoresAndUncoversAsThePlayer) {
  Loaded loaded(quizText, codesText);
  WebPlayer& player = *loaded.player;
  // Before any judging a field already has a verdict, the one for an unanswered field.
  EXPECT_STREQ(player.verdict(1), verdictUnanswered);
  player.setTyped(1, " paris");
  // Case and the outer space do not count, so " paris" is right: its hint is shown, the score
  // becomes 1 and the first code appears.
  Judgement j = player.judge(1);
  EXPECT_STREQ(j.verdict, verdictBravo);
  EXPECT_EQ(j.hint, HintChange::show);
  EXPECT_EQ(player.score(), 1);
  EXPECT_STREQ(player.code(), "C1");
  player.setTyped(2, "ROMA");
  // "ROMA" is one letter from "ROME", close but not right, so the hint stays hidden.
  EXPECT_EQ(player.judge(2).hint, HintChange::hide);
  EXPECT_STREQ(player.verdict(2), verdictQuasiment);
  // The quiz has fields 1 to 3; a number on either side gives a null verdict instead of touching a
  // field.
  EXPECT_EQ(player.judge(4).verdict, nullptr);
  EXPECT_EQ(player.judge(0).verdict, nullptr);
}

TEST(WebPlayer, AQuizsAccentedCapitalsAreHonoured) {
  // Both players get this same quiz, the second with the option added after the colour bytes, so a
  // different verdict can only come from the option.
  const std::string text = std::string("\x00\x01\x01\x01", 4) + "T|A|H|||CAF\xC9|q|" + std::string("\x00\x5A\x5F\x96", 4);
  Loaded plain(text, "C1\r\n");
  plain.player->setTyped(1, "caf\xE9");
  EXPECT_STREQ(plain.player->judge(1).verdict, verdictQuasiment);
  Loaded accents(text + accentedCapitalsOption + "|", "C1\r\n");
  // Shows first that the option was read; otherwise a wrong verdict below could come from the
  // loading or from the judging.
  ASSERT_TRUE(accents.player->quiz().accentedCapitals);
  accents.player->setTyped(1, "caf\xE9");
  EXPECT_STREQ(accents.player->judge(1).verdict, verdictBravo);
}

TEST(WebPlayer, ALetterOutsideTheCodePageMatchesNothingAndIsKeptAsAQuestionMark) {
  // "QUOI " and a Polish letter: judged with a byte no answer holds, so not
  // BRAVO even against an answer ending in '?'; kept and written as '?'.
  const std::string text = std::string("\x00\x01\x01\x01", 4) + "T|A|H|||QUOI ?|q|" + std::string("\x00\x5A\x5F\x96", 4);
  Loaded loaded(text, "C1\r\n");
  // The second text is what is kept and saved, the first what is judged. Judging the '?' itself
  // would make "QUOI ?" right for a letter that the pupil never typed.
  loaded.player->setTyped(1, std::string("QUOI ") + unmatchableCharacter, std::string("QUOI ") + savedReplacement);
  EXPECT_STRNE(loaded.player->judge(1).verdict, verdictBravo);
  EXPECT_STREQ(loaded.player->typed(1), "QUOI ?");
  EXPECT_EQ(loaded.player->answersFile(), std::string("QUOI ?\r\n"));
}

TEST(WebPlayer, AnswersFileIsThePlayersByteForByte) {
  Loaded loaded(quizText, codesText);
  WebPlayer& player = *loaded.player;
  player.setTyped(1, "Paris");
  player.setTyped(3, "Rome ");
  // The empty second field still writes its line; without it "Rome " would be read back into field
  // 2.
  EXPECT_EQ(player.answersFile(), std::string("Paris\r\n\r\nRome \r\n"));  // 16 bytes
  player.setTyped(2, std::string(300, 'x'));
  // A field keeps at most 259 bytes, so the other 41 are dropped.
  EXPECT_EQ(std::string(player.typed(2)).size(), 259u);

  // Read back: CR LF lines into the fields in order, the rest of a line after
  // its CR dropped, fields past the file's end left empty.
  Loaded other(quizText, codesText);
  // The second line ends at its CR, so "junk" must appear neither in field 2 nor in field 3.
  const std::string file = "oslo\r\nROME\rjunk\n";
  other.player->readAnswersFile(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  EXPECT_STREQ(other.player->typed(1), "oslo");
  EXPECT_STREQ(other.player->typed(2), "ROME");
  EXPECT_STREQ(other.player->typed(3), "");
  // Reading the file fills the fields without judging them, hence this call. "oslo" is then judged
  // against PARIS and "ROME" against ROME, which gives the single point.
  other.player->judgeAll();
  EXPECT_STREQ(other.player->verdict(1), verdictFaux);
  EXPECT_STREQ(other.player->verdict(2), verdictBravo);
  EXPECT_STREQ(other.player->verdict(3), verdictUnanswered);
  EXPECT_EQ(other.player->score(), 1);
}

TEST(WebPage, Base64AsRfc4648) {
  // Lengths 0 to 6 go through each form of the ending: two signs of padding, one, and none.
  struct Case {
    const char* bytes;
    const char* encoded;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    EXPECT_EQ(base64Of(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), c.encoded) << c.bytes;
  }
  // Bytes above 127 and a zero, which a C string in the table could not carry. FF FE 00 splits
  // into the six-bit values 63, 63, 56 and 0, that is "//4A".
  const uint8_t high[] = {0xFF, 0xFE, 0x00};
  EXPECT_EQ(base64Of(high, 3), "//4A");
}

TEST(WebPage, QuizGoesIntoThePageWithoutAQuizOnly) {
  CompiledQuiz quiz;
  quiz.quizText = {1, 2, 3};
  quiz.codesText = {4};
  // The media type is told from the first bytes, not from a name: "GIF89a" here, "RIFF" with "AVI
  // " below.
  quiz.media.push_back({401, {'G', 'I', 'F', '8', '9', 'a', 0, 0}});
  quiz.media.push_back({402, {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}});
  const std::string page = "<p>x</p><script id=\"fobba-quiz\" type=\"application/json\">null</script><p>y</p>";
  std::string out, error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(makeWebPage(page, quiz, out, error, warnings));
  // The "null" in the quiz element is replaced and the rest of the page is untouched. The AVI is
  // listed with its type but without data, and the warning below names its question.
  EXPECT_EQ(out, "<p>x</p><script id=\"fobba-quiz\" type=\"application/json\">{\"quizText\":\"AQID\",\"codesText\":\"BA==\","
                 "\"media\":{\"401\":{\"type\":\"image/gif\",\"data\":\"R0lGODlhAAA=\"},"
                 "\"402\":{\"type\":\"video/x-msvideo\"}}}</script><p>y</p>");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("question 2"), std::string::npos);

  EXPECT_FALSE(makeWebPage(out, quiz, out, error, warnings));  // a page that has its quiz already
  // A page without the quiz element has no place for the quiz and is refused with a message.
  EXPECT_FALSE(makeWebPage("<html></html>", quiz, out, error, warnings));
  EXPECT_FALSE(error.empty());
}

TEST(WebPlayer, F1FillsEveryFieldNotYetRight) {
  Loaded loaded(quizText, codesText);
  WebPlayer& player = *loaded.player;
  player.setTyped(1, "paris");
  player.setTyped(2, "rom");
  // takesFill goes by the verdicts, so the fields must be judged first: "paris" becomes right and
  // "rom" close.
  player.judgeAll();
  EXPECT_FALSE(player.takesFill(1));  // BRAVO keeps its text
  EXPECT_TRUE(player.takesFill(2));   // Quasiment takes it
  EXPECT_TRUE(player.takesFill(3));   // "?" too
  // Numbers outside 1 to 3 take no fill.
  EXPECT_FALSE(player.takesFill(0));
  EXPECT_FALSE(player.takesFill(4));
}

TEST(WebPlayer, LabelsFollowThePlayersColourRule) {
  // The label is black once red passes 69: 70, 0, 0 gives black, while 69, 69, 255 still gives
  // white.
  struct Case {
    uint8_t red, green, blue;
    uint32_t label;
  } cases[] = {
      {0x5A, 0x5F, 0x96, 0x000000},  // the default blue-grey: light enough for black
      {70, 0, 0, 0x000000},          // a dark red past 69: black, as the player draws it
      {69, 69, 255, 0xFFFFFF},       // blue plays no part
      {0, 0, 0, 0xFFFFFF},
      {255, 255, 255, 0x000000},
  };
  for (const Case& c : cases) {
    std::string text = quizText;
    // In this quiz the colour is the last three bytes, red, green and blue, so each case
    // overwrites them in its own copy of the text.
    text[text.size() - 3] = static_cast<char>(c.red);
    text[text.size() - 2] = static_cast<char>(c.green);
    text[text.size() - 1] = static_cast<char>(c.blue);
    Loaded loaded(text, codesText);
    // The casts make a failure print numbers; a uint8_t would be printed as a character.
    EXPECT_EQ(loaded.player->labelColour(), c.label) << int(c.red) << " " << int(c.green) << " " << int(c.blue);
  }
}

TEST(WebPlayer, AnswersFileFormCountsLinesAndTellsUtf8) {
  // The lines are counted by their CR, so three names parted by line feeds are one line. In the
  // mixed case C3 88 is a whole letter, but C8 before a CR lacks its second byte, and that one
  // byte makes the file not UTF-8.
  struct Case {
    std::string bytes;
    int lines;
    bool utf8;
  } cases[] = {
      {"", 0, false},
      {"PARIS\r\nROME\r\nOSLO\r\n", 3, false},
      {"PARIS\r\nROME\r\nOSLO", 3, false},   // the last line without its end
      {"PARIS\nROME\nOSLO\n", 1, false},      // line feeds alone end no line for the player
      {"ATH\xC8NES\r\n", 1, false},           // code page 1252
      {"ATH\xC3\x88NES\r\n", 1, true},       // UTF-8
      {"\xEF\xBB\xBFPARIS\r\n", 1, true},   // a byte-order mark and nothing else above 127
      {"\xC3\x88\xC8\r\n", 1, false},       // mixed: not UTF-8
  };
  for (const Case& c : cases) {
    AnswersFileForm form = answersFileForm(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(form.lines, c.lines) << c.bytes;
    EXPECT_EQ(form.utf8, c.utf8) << c.bytes;
  }
}

TEST(WebPlayer, AUtf8AnswersFileIsReadAsItsLetters) {
  Loaded loaded(quizText, codesText);
  const std::string file = "\xEF\xBB\xBF" "ATH\xC3\x88NES\r\n\xC5\x93\xE2\x82\xAC\r\n\xC5\x82\r\n";
  // The last argument says that the file is UTF-8. The mark at the start must not reach field 1,
  // and each letter becomes one code page byte: C3 88 becomes C8.
  loaded.player->readAnswersFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), true);
  EXPECT_STREQ(loaded.player->typed(1), "ATH\xC8NES");
  EXPECT_STREQ(loaded.player->typed(2), "\x9C\x80");  // oe and the euro sign
  EXPECT_STREQ(loaded.player->typed(3), "?");         // a letter the code page lacks
}

TEST(WebPlayer, AnswersFileNameIsThePagesAndThePupils) {
  struct Case {
    std::u16string page, pupil, name;
  } cases[] = {
      {u"capitales.html", u"", u"capitales.txt"},
      {u"capitales.html", u"   ", u"capitales.txt"},
      {u"capitales.html", u" L\u00e9a ", u"capitales - L\u00e9a.txt"},
      {u"capitales.html", u"a/b:c?", u"capitales - a_b_c_.txt"},
      {u"mon.quiz.htm", u"", u"mon.quiz.txt"},
      {u"sans", u"", u"sans.txt"},
      {u"", u"", u"fobba.txt"},
      {u".html", u"", u".html.txt"},  // a name that is all extension keeps it
  };
  // The last extension alone is taken off ("mon.quiz.htm" gives "mon.quiz"). The pupil's name
  // loses its outer spaces, is left out when nothing remains, and has each character that a file
  // name cannot hold replaced by "_".
  for (const Case& c : cases) EXPECT_EQ(webAnswersFileName(c.page, c.pupil), c.name);
}

TEST(WebPage, Sha256AsFips180) {
  struct Case {
    std::string text;
    const char* base64;
  } cases[] = {
      {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
      {std::string(1000000, 'a'), "zcduXJkU+5KBocfihNc+Z/GAmkiklyAOBG05zMcRLNA="},
      {std::string(55, 'x'), nullptr},  // the lengths where the padding takes one block or two
      {std::string(56, 'x'), nullptr},
      {std::string(64, 'x'), nullptr},
  };
  for (const Case& c : cases) {
    const std::array<uint8_t, 32> digest = sha256Of(c.text);
    // The cases without a digest only run the padding: 55 bytes, the end bit's byte and the 8
    // bytes of length fill one 64-byte block exactly, and 56 needs a second.
    if (c.base64 != nullptr) {
      EXPECT_EQ(base64Of(digest.data(), digest.size()), c.base64) << c.text.size();
    }
  }
  EXPECT_NE(sha256Of(std::string(55, 'x')), sha256Of(std::string(56, 'x')));
}

TEST(WebPage, PolicyListsTheHashOfEveryScriptThatRunsAndEveryStyle) {
  // The old hash must go, or the list would grow with each run, while 'wasm-unsafe-eval' must
  // stay. The 'none' of style-src gives way to the hash, as it means nothing beside another
  // source.
  const std::string head =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'wasm-unsafe-eval' "
      "'sha256-old'; style-src 'none'; img-src data:\">";
  // The octet-stream script holds data that a browser does not run, so it gets no hash. "var a;"
  // stands twice and is listed once.
  const std::string body = "<style>p{}</style><script id=\"m\" type=\"application/octet-stream\">AAAA</script>"
                           "<script>var a;</script><script type=\"text/javascript\">var b;</script><script>var a;</script>";
  const std::string page = withInlineHashes(head + body);
  // The hash covers the exact text between the tags: one space more and the browser would refuse
  // the script.
  auto hash = [](const std::string& text) {
    const std::array<uint8_t, 32> d = sha256Of(text);
    return "'sha256-" + base64Of(d.data(), d.size()) + "'";
  };
  EXPECT_EQ(page, "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src "
                  "'wasm-unsafe-eval' " + hash("var a;") + " " + hash("var b;") + "; style-src " + hash("p{}") +
                  "; img-src data:\">" + body);
  EXPECT_EQ(withInlineHashes(page), page);  // once true, it stays
  // Without a policy there is nowhere to write hashes, so the page comes back unchanged.
  EXPECT_EQ(withInlineHashes("<p>no policy</p>"), "<p>no policy</p>");
}

// An element that holds the policy itself (or comes before it) is not among
// those it rules: its text would change with every hash written, so the
// policy would never stay true.
TEST(WebPage, OnlyWhatFollowsThePolicyIsHashed) {
  const std::string page = withInlineHashes(
      "<style>a<meta http-equiv=\"Content-Security-Policy\" content=\"style-src 'none'\"></style><style>b</style>");
  // The first style element contains the policy and is passed over, so "b" is the one text hashed.
  const std::array<uint8_t, 32> d = sha256Of(std::string("b"));
  EXPECT_NE(page.find("content=\"style-src 'sha256-" + base64Of(d.data(), d.size()) + "'\""), std::string::npos)
      << page;
  EXPECT_EQ(withInlineHashes(page), page);
}

TEST(WebPage, Base64ReadBackAndRefused) {
  struct Case {
    const char* text;
    bool read;
    // Missing padding is accepted ("Zm9vYg"), but a letter after a "=" is not, nor a space, nor a
    // lone "Z", whose six bits do not make a byte.
    const char* bytes;
  } cases[] = {{"", true, ""},          {"Zg==", true, "f"},   {"Zm8=", true, "fo"}, {"Zm9vYmFy", true, "foobar"},
               {"Zm9vYg", true, "foob"}, {"Zg=a", false, ""},  {"Z", false, ""},     {"Zm9v!", false, ""},
               {"Zm 9v", false, ""}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(bytesOfBase64(c.text, bytes), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.text;
    }
  }
}

TEST(WebPage, APageCarriesItsTextsForReadingAndGivesItsQuizBack) {
  CompiledQuiz quiz;
  // The title, headline and first question hold characters that could end the script element or a
  // JSON string, and the author has an accent in code page 1252.
  const std::string text = std::string("\x00\x01\x02\x01", 4) + "</script><b>&|A\xC9|\"`'|||" + "X|q1<img onerror=x>|Y|q2|" +
                           "\x00" + "\x5A\x5F\x96";
  ASSERT_TRUE(packText(text, quiz.quizText));
  ASSERT_TRUE(packText("C1\r\nC2\r\n", quiz.codesText));
  const std::string empty = "<p><script id=\"fobba-quiz\" type=\"application/json\">null</script></p>";
  std::string page, error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(makeWebPage(empty, quiz, page, error, warnings));
  EXPECT_NE(page.find("\"preview\":{\"title\":\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026\",\"headline\":\"\\\"`'\","
                      "\"author\":\"A\xC3\x89\",\"questions\":[\"q1\\u003cimg onerror=x\\u003e\",\"q2\"]}"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("</script><b>"), std::string::npos);

  QuizResources resources;
  ASSERT_TRUE(readQuizPage(page, resources, error)) << error;
  EXPECT_EQ(resources.quizText.result, 0);
  // The quiz must come back byte for byte, still in code page 1252: the escaping and UTF-8 belong
  // to the preview alone.
  EXPECT_EQ(std::string(resources.quizText.bytes.begin(), resources.quizText.bytes.end()), text);
  EXPECT_EQ(std::string(resources.codesText.bytes.begin(), resources.codesText.bytes.end()), "C1\r\nC2\r\n");

  // The Base64 begins 11 characters after the start of "quizText", so this cuts the page nine
  // characters into the data.
  const size_t cut = page.find("quizText") + 20;
  EXPECT_FALSE(readQuizPage(page.substr(0, cut), resources, error));
  EXPECT_NE(error.find("damaged or truncated page"), std::string::npos);
  std::string broken = page;
  // The second character of the Base64 becomes one that its alphabet lacks.
  broken[page.find("quizText") + 12] = '!';
  EXPECT_FALSE(readQuizPage(broken, resources, error));
  // A page whose element still says "null" is a valid page but has no quiz to give.
  EXPECT_FALSE(readQuizPage(empty, resources, error));
  EXPECT_FALSE(readQuizPage("MZ\x90", resources, error));

  EXPECT_TRUE(looksLikePage({'<', '!', 'D', 'O', 'C', 'T', 'Y', 'P', 'E', ' ', 'h', 't', 'm', 'l', '>'}));
  // A byte-order mark and a blank line before the first tag are passed over, and the tag may be in
  // capitals.
  EXPECT_TRUE(looksLikePage({0xEF, 0xBB, 0xBF, '\n', '<', 'H', 'T', 'M', 'L', '>'}));
  EXPECT_FALSE(looksLikePage({'M', 'Z', 0x90, 0}));
}

}  // namespace
