#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codec/cp1252.h"
#include "judging/answer_verdict.h"
#include "quiz_compiler.h"
#include "web/web_player.h"
#include "web_page.h"

namespace {

std::vector<uint8_t> packed(const std::string& text) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(packText(text, bytes));
  return bytes;
}

// Three one-answer questions with hints, hint mode 2, in the grid of pictures.
const std::string quizText = std::string("\x00\x02\x03\x01", 4) + "Titre|Auteur|Chapeau|||" + "PARIS|q1|ROME|q2|OSLO|q3|" +
                             "\x02" + "h1|h2|h3|" + "\x5A\x5F\x96";
const std::string codesText = "C1\r\nC2\r\nC3\r\n";

struct Loaded {
  std::unique_ptr<WebPlayer> player = std::make_unique<WebPlayer>();
  WebLoad result;
  Loaded(const std::string& quiz, const std::string& codes) {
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
  EXPECT_STREQ(itemAt(whole.player->quiz(), 2)->hint, "h3");

  Loaded noCodes(quizText, "");
  EXPECT_EQ(noCodes.result, WebLoad::codesTextFailed);
  EXPECT_EQ(noCodes.player->fieldCount(), 3);
  EXPECT_FALSE(noCodes.player->quiz().codesLoaded);

  Loaded nothing("", "");
  EXPECT_EQ(nothing.result, WebLoad::quizTextFailed);
  EXPECT_EQ(nothing.player->fieldCount(), 0);
  EXPECT_STREQ(nothing.player->answersFile().c_str(), "");

  Loaded cut(quizText.substr(0, 40), codesText);  // ends inside the second question
  EXPECT_EQ(cut.result, WebLoad::quizTextFailed);
  EXPECT_EQ(cut.player->fieldCount(), 1);
}

TEST(WebPlayer, JudgesScoresAndUncoversAsThePlayer) {
  Loaded loaded(quizText, codesText);
  WebPlayer& player = *loaded.player;
  EXPECT_STREQ(player.verdict(1), verdictUnanswered);
  player.setTyped(1, " paris");
  Judgement j = player.judge(1);
  EXPECT_STREQ(j.verdict, verdictBravo);
  EXPECT_EQ(j.hint, HintChange::show);
  EXPECT_EQ(player.score(), 1);
  EXPECT_STREQ(player.code(), "C1");
  player.setTyped(2, "ROMA");
  EXPECT_EQ(player.judge(2).hint, HintChange::hide);
  EXPECT_STREQ(player.verdict(2), verdictQuasiment);
  EXPECT_EQ(player.judge(4).verdict, nullptr);
  EXPECT_EQ(player.judge(0).verdict, nullptr);
}

TEST(WebPlayer, AQuizsAccentedCapitalsAreHonoured) {
  const std::string text = std::string("\x00\x01\x01\x01", 4) + "T|A|H|||CAF\xC9|q|" + std::string("\x00\x5A\x5F\x96", 4);
  Loaded plain(text, "C1\r\n");
  plain.player->setTyped(1, "caf\xE9");
  EXPECT_STREQ(plain.player->judge(1).verdict, verdictQuasiment);
  Loaded accents(text + accentedCapitalsOption + "|", "C1\r\n");
  ASSERT_TRUE(accents.player->quiz().accentedCapitals);
  accents.player->setTyped(1, "caf\xE9");
  EXPECT_STREQ(accents.player->judge(1).verdict, verdictBravo);
}

TEST(WebPlayer, ALetterOutsideTheCodePageMatchesNothingAndIsKeptAsAQuestionMark) {
  // "QUOI " and a Polish letter: judged with a byte no answer holds, so not
  // BRAVO even against an answer ending in '?'; kept and written as '?'.
  const std::string text = std::string("\x00\x01\x01\x01", 4) + "T|A|H|||QUOI ?|q|" + std::string("\x00\x5A\x5F\x96", 4);
  Loaded loaded(text, "C1\r\n");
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
  EXPECT_EQ(player.answersFile(), std::string("Paris\r\n\r\nRome \r\n"));  // 16 bytes
  player.setTyped(2, std::string(300, 'x'));
  EXPECT_EQ(std::string(player.typed(2)).size(), 259u);

  // Read back: CR LF lines into the fields in order, the rest of a line after
  // its CR dropped, fields past the file's end left empty.
  Loaded other(quizText, codesText);
  const std::string file = "oslo\r\nROME\rjunk\n";
  other.player->readAnswersFile(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  EXPECT_STREQ(other.player->typed(1), "oslo");
  EXPECT_STREQ(other.player->typed(2), "ROME");
  EXPECT_STREQ(other.player->typed(3), "");
  other.player->judgeAll();
  EXPECT_STREQ(other.player->verdict(1), verdictFaux);
  EXPECT_STREQ(other.player->verdict(2), verdictBravo);
  EXPECT_STREQ(other.player->verdict(3), verdictUnanswered);
  EXPECT_EQ(other.player->score(), 1);
}

TEST(WebPage, Base64AsRfc4648) {
  struct Case {
    const char* bytes;
    const char* encoded;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    EXPECT_EQ(base64Of(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), c.encoded) << c.bytes;
  }
  const uint8_t high[] = {0xFF, 0xFE, 0x00};
  EXPECT_EQ(base64Of(high, 3), "//4A");
}

TEST(WebPage, QuizGoesIntoThePageWithoutAQuizOnly) {
  CompiledQuiz quiz;
  quiz.quizText = {1, 2, 3};
  quiz.codesText = {4};
  quiz.media.push_back({401, {'G', 'I', 'F', '8', '9', 'a', 0, 0}});
  quiz.media.push_back({402, {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}});
  const std::string page = "<p>x</p><script id=\"fobba-quiz\" type=\"application/json\">null</script><p>y</p>";
  std::string out, error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(makeWebPage(page, quiz, out, error, warnings));
  EXPECT_EQ(out, "<p>x</p><script id=\"fobba-quiz\" type=\"application/json\">{\"quizText\":\"AQID\",\"codesText\":\"BA==\","
                 "\"media\":{\"401\":{\"type\":\"image/gif\",\"data\":\"R0lGODlhAAA=\"},"
                 "\"402\":{\"type\":\"video/x-msvideo\"}}}</script><p>y</p>");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("question 2"), std::string::npos);

  EXPECT_FALSE(makeWebPage(out, quiz, out, error, warnings));  // a page that has its quiz already
  EXPECT_FALSE(makeWebPage("<html></html>", quiz, out, error, warnings));
  EXPECT_FALSE(error.empty());
}

}  // namespace
