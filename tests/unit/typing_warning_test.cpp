// The warning of an answer that a French keyboard types only with effort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/typing_warning.h"
#include "quizpack_test_support.h"

namespace {

// Cases whose answer has a single spelling leave the separator at '\0'; the one that joins two
// spellings passes the byte that stands between them.
JudgingOptions options(bool capitals, bool accents, char separator = '\0') {
  JudgingOptions result;
  result.accentedCapitals = capitals;
  result.optionalAccents = accents;
  result.spellingSeparator = separator;
  return result;
}

TEST(TypingWarning, OnlyWhatTheQuizDoesNotTakeAsTyped) {
  struct Case {
    std::string expected;
    JudgingOptions options;
    const char* warning;  // null for none
  };
  // Answers are code page 1252 and warnings UTF-8. Accepting accented capitals takes "é" for "É",
  // so "ÉCOLE" falls silent, but it does not help "ŒIL", which is typed as two letters; optional
  // accents silence both. A second spelling "OEIL" silences it too. A lower-case "été" needs no
  // warning in any case.
  const std::vector<Case> cases = {
      {"\x8CIL", options(false, false), "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB oeil \xC2\xBB aura \xC2\xAB Presque \xC2\xBB"},
      {"\x8CIL", options(true, false), "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB oeil \xC2\xBB aura \xC2\xAB Presque \xC2\xBB"},
      {"\x8CIL", options(false, true), nullptr},
      {"\x8CIL\x1FOEIL", options(false, false, '\x1F'), nullptr},
      {"\xC9" "COLE", options(false, false), "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB \xC3\xA9" "cole \xC2\xBB aura \xC2\xAB Quasiment \xC2\xBB"},
      {"\xC9" "COLE", options(true, false), nullptr},
      {"\xC9" "COLE", options(false, true), nullptr},
      {"c\xE6sar", options(true, false), "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB caesar \xC2\xBB aura \xC2\xAB Presque \xC2\xBB"},
      {"ATH\xC8NES", options(true, false), nullptr},
      {"PARIS", options(false, false), nullptr},
      {"\xE9t\xE9", options(false, false), nullptr},
      {"\x9C" "uf", options(false, false), "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB oeuf \xC2\xBB aura \xC2\xAB Presque \xC2\xBB"},
      {"\xD7\xD8", options(false, false), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TypingWarning warning;
    const bool found = findTypingWarning(c.expected, c.options, warning);
    EXPECT_EQ(found, c.warning != nullptr);
    // Both conditions are needed: a failed EXPECT does not stop the test, and a null warning
    // cannot be compared as text.
    if (found && c.warning != nullptr) EXPECT_EQ(typingWarningText(warning), c.warning);
  }
}

// check warns with the question and the answer it names; the quiz's own options silence it.
TEST(TypingWarning, CheckNamesTheQuestionAndAnswer) {
  // "OEIL" is the second answer of question 1 here, a field of its own and not another spelling of
  // the first, so "ŒIL" still warns. "ÉCRAN" is silent thanks to the option at the end.
  const std::string text = quizText(2, 2, 2, "T|A|H|||\x8CIL|OEIL|q1|ROUGE|\xC9" "CRAN|q2|") + byte(0) +
                           "\x5A\x5F\x96" + "capitals=accents|";
  const std::vector<std::string> warnings = checkTyping(rawResources(text, "C1\r\nC2\r\n"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "question 1, answer: un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB oeil \xC2\xBB aura \xC2\xAB Presque \xC2\xBB");
  // 17 is the length of "capitals=accents|": cutting it off leaves the same quiz, to which the
  // other option is added.
  EXPECT_TRUE(checkTyping(rawResources(text.substr(0, text.size() - 17) + "accents=optional|", "C1\r\nC2\r\n")).empty());
}

}  // namespace
