/*
 * Checks how a typed answer is judged against the expected one, first as a whole through
 * verdictFor, then step by step: containment, edit distance, sorting, trimming, folding of case
 * and accents. Most verdict tests are tables of expected text, typed text and verdict that run
 * through expectVerdicts, which also checks that neither buffer was changed. Tests of a judging
 * option run the same pairs with and without it, so that a row shows what the option alone
 * changes. The texts are Windows-1252 bytes, and many rows sit exactly on a threshold or one step
 * beyond it.
 */
#include "judging/answer_verdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Room for 259 bytes and the terminator, the longest text that these tests use.
constexpr size_t bufferSize = 260;

struct VerdictCase {
  std::string expected;
  std::string typed;
  const char* verdict;
};

// n letters cycling through a to z, so every prefix is also a substring.
std::string letters(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// The text with '#' (a byte found in no other test text) written over, or
// inserted before, the given positions: each one costs exactly one edit.
std::string overwritten(std::string text, const std::vector<size_t>& positions) {
  for (size_t position : positions) text[position] = '#';
  return text;
}

// The positions must ascend and count in the original text. Inserting from the last one back keeps
// the earlier ones valid: letters(15) with 4, 8 and 12 gives "abcd#efgh#ijkl#mno".
std::string inserted(std::string text, const std::vector<size_t>& positions) {
  for (size_t i = positions.size(); i > 0; --i) text.insert(positions[i - 1], 1, '#');
  return text;
}

// Gives 0, 5, 10 and so on; a count of 20 ends at 95, still inside letters(100).
std::vector<size_t> everyFifth(size_t count) {
  std::vector<size_t> positions;
  for (size_t i = 0; i < count; ++i) positions.push_back(5 * i);
  return positions;
}

// Written out here rather than calling upperCaseAscii, so that the expected value does not depend
// on the code under test.
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  return text;
}

// Compares addresses, not characters: verdictFor has to return one of the shared constants, and an
// equal text stored elsewhere does not count.
bool isOneOfTheVerdicts(const char* verdict) {
  const char* all[] = {verdictUnanswered, verdictBravo,   verdictFaux,      verdictAnagramme,
                       verdictQuasiment,  verdictPresque, verdictTropLong,  verdictTropCourt,
                       verdictPasLoin,    verdictIdee};
  return std::find(std::begin(all), std::end(all), verdict) != std::end(all);
}

// Each text sits in a 260-byte buffer whose tail after the terminator holds a
// pattern, so both texts can be checked untouched down to the last byte.
void fillBuffer(char* buffer, const std::string& text) {
  // The copy below takes the terminator too, hence strictly less than 260.
  ASSERT_LT(text.size(), bufferSize);
  std::memset(buffer, 0x5A, bufferSize);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void expectVerdicts(const std::vector<VerdictCase>& cases, JudgingOptions options = {}) {
  for (const VerdictCase& row : cases) {
    SCOPED_TRACE("expected \"" + row.expected + "\", typed \"" + row.typed + "\"");
    char expected[bufferSize];
    char typed[bufferSize];
    fillBuffer(expected, row.expected);
    fillBuffer(typed, row.typed);
    char expectedBefore[bufferSize];
    char typedBefore[bufferSize];
    std::memcpy(expectedBefore, expected, bufferSize);
    std::memcpy(typedBefore, typed, bufferSize);

    const char* verdict = verdictFor(expected, typed, options);

    // The content is compared first, so that a failure shows both verdicts; the next check is
    // about the pointer's identity.
    EXPECT_STREQ(verdict, row.verdict);
    EXPECT_TRUE(isOneOfTheVerdicts(verdict));
    EXPECT_EQ(std::memcmp(expected, expectedBefore, bufferSize), 0) << "expected text changed";
    EXPECT_EQ(std::memcmp(typed, typedBefore, bufferSize), 0) << "typed text changed";
  }
}

TEST(VerdictFor, JudgesTheListedAnswers) {
  // One edit gives "Quasiment" and two give "Presque", unless the letters are the same in another
  // order: "Prais" is two edits from "Paris" but an "Anagramme". Containment comes after these, so
  // "xyParis" is "Presque" while "Parisien", three edits away, is "Trop long". Only the typed text
  // loses its outer spaces: "Paris " keeps its own and is one edit from "Paris". A tab is not
  // trimmed and costs an edit.
  expectVerdicts({
      {"Paris", "  paris  ", "BRAVO"},
      {"Paris", "   ", "?"},
      {"Paris", "", "?"},
      {"Paris", "Prais", "Anagramme"},
      {"Paris", "Sirap", "Anagramme"},
      {"Paris", "Pari", "Quasiment"},
      {"Paris", "Pa ris", "Quasiment"},
      {"Paris", "Par", "Presque"},
      {"Paris", "Parisien", "Trop long"},
      {"Paris", "xyParis", "Presque"},
      {"Paris ", "Paris", "Quasiment"},
      {"caf\xE9", "CAF\xC9", "Quasiment"},
      {"Constantinople", "Constantin", "Trop court"},
      {"Constantinople", "Constan", "FAUX"},
      {"abcdefghij", "abcdefg", "pas loin"},
      {"abcdefghi", "abcdef", "FAUX"},
      {"abcdefghijklmnop", "abcdefghijklmxyz", "y a de l'id\xE9" "e"},
      {"abcdefghijklmno", "abcdefghijklxyz", "FAUX"},
      {"abac", "ababacxy", "Trop long"},
      {"abac", "xyabac", "Presque"},
      {"le chat", "chat le", "Anagramme"},
      {"", "a", "Quasiment"},
      {"Paris", "paris\t", "Quasiment"},
  });
}

// A quiz that asks for accented capitals folds them; one that does not is
// judged as every quiz before it.
TEST(VerdictFor, AccentedCapitalsCountOnlyWhenTheQuizAsksForThem) {
  struct Pair {
    std::string expected, typed;
    const char* withAccents;
    const char* without;
  };
  // The literals are split after some escapes because a hex escape takes every hex digit that
  // follows: "\xE9cole" would swallow the c. 0xD7 and 0xF7 are 0x20 apart like a letter pair but
  // are the signs for times and divided by, so they remain one edit apart. 0xDF has no capital in
  // this code page. Three unfolded letters make three edits, hence "FAUX" in the row of 0x9E, 0x9A
  // and 0xFF.
  const std::vector<Pair> pairs = {
      {"\xE9" "cole", "\xC9" "COLE", "BRAVO", "Quasiment"},
      {"V\xC9LO", "v\xE9lo", "BRAVO", "Quasiment"},
      {"caf\xE9", "CAF\xC9", "BRAVO", "Quasiment"},
      {"\x9Cuvre", "\x8C" "uvre", "BRAVO", "Quasiment"},
      {"\x9E\x9A\xFF", "\x8E\x8A\x9F", "BRAVO", "FAUX"},
      {"l\xE0-bas \xFE", "  L\xC0-BAS \xDE ", "BRAVO", "Presque"},
      {"ARBRE", "arbre", "BRAVO", "BRAVO"},
      {"3\xD7" "2", "3\xF7" "2", "Quasiment", "Quasiment"},
      {"stra\xDF" "e", "STRA\xDF" "E", "BRAVO", "BRAVO"},
      {"\xE9" "cole", "\xE8" "cole", "Quasiment", "Quasiment"},
      {"\xE9" "t\xE9", "T\xC9\xC9", "Anagramme", "FAUX"},
  };
  std::vector<VerdictCase> withAccents, without;
  for (const Pair& pair : pairs) {
    withAccents.push_back({pair.expected, pair.typed, pair.withAccents});
    without.push_back({pair.expected, pair.typed, pair.without});
  }
  // The value in braces goes by position; these cases need it to switch on the folding of accented
  // capitals. The last of the three runs checks that the default is the same as false.
  expectVerdicts(withAccents, JudgingOptions{true});
  expectVerdicts(without, JudgingOptions{false});
  expectVerdicts(without);
}

// Pairs judged with one option of a quiz and without it.
struct OptionPair {
  std::string expected, typed;
  const char* withOption;
  const char* without;
};

// Runs each pair twice, so a row whose two verdicts are equal states that the option must not
// matter there.
void expectWithAndWithout(const std::vector<OptionPair>& pairs, JudgingOptions with, JudgingOptions without) {
  std::vector<VerdictCase> withCases, withoutCases;
  for (const OptionPair& pair : pairs) {
    withCases.push_back({pair.expected, pair.typed, pair.withOption});
    withoutCases.push_back({pair.expected, pair.typed, pair.without});
  }
  {
    // The braces end this trace before the second run, whose failures would otherwise carry both
    // labels.
    SCOPED_TRACE("with the option");
    expectVerdicts(withCases, with);
  }
  SCOPED_TRACE("without it");
  expectVerdicts(withoutCases, without);
}

JudgingOptions optionalAccents(bool capitals = false) {
  JudgingOptions options;
  options.optionalAccents = true;
  options.accentedCapitals = capitals;
  return options;
}

JudgingOptions alikeApostrophes(bool capitals) {
  JudgingOptions options;
  options.alikeApostrophes = true;
  options.accentedCapitals = capitals;
  return options;
}

// The default separator is the control byte 0x1F, which the spellings in these tests do not
// contain.
JudgingOptions spellings(char separator = '\x1F') {
  JudgingOptions options;
  options.spellingSeparator = separator;
  return options;
}

// What a French keyboard types without effort counts as the accented letters
// and ligatures, and the lengths that the rules measure are the folded ones.
TEST(VerdictFor, OptionalAccentsFoldAccentsAndLigatures) {
  // A ligature becomes two letters: 0x8C in the first row turns into OE and matches "oeil", while
  // unfolded it costs a replacement and an insertion, so "Presque". Three accents left as they are
  // make three edits, as in the row of "a cote", which is then "FAUX". 0xDF is not unfolded to ss,
  // so "strasse" stays two edits away with the option too. Of the fourteen letters from seven
  // ligatures, ten typed are 71.4 %.
  expectWithAndWithout(
      {
          {"\x8CIL", "oeil", "BRAVO", "Presque"},
          {"GEN\xC8VE", "geneve", "BRAVO", "Quasiment"},
          {"BESAN\xC7ON", "Besancon", "BRAVO", "Quasiment"},
          {"ATH\xC8NES", "ath\xE8nes", "BRAVO", "Quasiment"},
          {"Gen\xE8ve", "GEN\xC8VE", "BRAVO", "Quasiment"},
          {"\xE9t\xE9", "ETE", "BRAVO", "Presque"},
          {"\x9C" "uvre", "OEUVRE", "BRAVO", "Presque"},
          {"c\xE6sar", "CAESAR", "BRAVO", "Presque"},
          {"NO\xCBL", "noel", "BRAVO", "Quasiment"},
          {"\xEEle", "ile", "BRAVO", "Quasiment"},
          {"ma\xEFs", "mais", "BRAVO", "Quasiment"},
          {"h\xF4pital", "hopital", "BRAVO", "Quasiment"},
          {"o\xF9 s\xFBr a\xEFgu", "ou sur aigu", "BRAVO", "FAUX"},
          {"capharna\xFCm", "capharnaum", "BRAVO", "Quasiment"},
          {"\xE0 c\xF4t\xE9", "a cote", "BRAVO", "FAUX"},
          {"L'HA\xDF", "l'hay", "Quasiment", "Quasiment"},
          {"\xFF", "Y", "BRAVO", "Quasiment"},
          {"gen\xE8ve", "geneve", "BRAVO", "Quasiment"},
          {"\xE9" "cole", "ecoles", "Quasiment", "Presque"},
          // Seven ligatures are fourteen letters: more than nine, and ten
          // typed are above 70 % of them.
          {"\x9C\x9C\x9C\x9C\x9C\x9C\x9C", "oeoeoeoeoe", "Trop court", "FAUX"},
          {"\x9C", "oe", "BRAVO", "Presque"},
          {"paris", "PARIS", "BRAVO", "BRAVO"},
          {"stra\xDF" "e", "strasse", "Presque", "Presque"},
      },
      optionalAccents(), JudgingOptions{});
  // Here accentedCapitals is on in both runs, to show that the two foldings work together and that
  // optionalAccents takes nothing away.
  expectWithAndWithout({{"\xC9T\xC9", "\xE9t\xE9", "BRAVO", "BRAVO"}, {"\x8CIL", "\x9Cil", "BRAVO", "BRAVO"}},
                       optionalAccents(true), JudgingOptions{true});
}

TEST(FoldAccents, WritesThePlainLettersAndNothingElse) {
  struct Case {
    std::string text, folded;
  };
  // Folding keeps the case: 0xE9 gives e, 0xC9 gives E, and 0x8C gives OE in capitals. The last
  // row holds bytes that must pass through, among them both kinds of apostrophe, which belong to
  // another option.
  const std::vector<Case> cases = {
      {"\xE9\xE8\xEA\xEB", "eeee"},
      {"\xE0\xE2\xE7\xEE\xEF\xF4\xF9\xFB\xFC\xFF", "aaciiouuuy"},
      {"\xC9\xC8\xCA\xCB\xC0\xC2\xC7\xCE\xCF\xD4\xD9\xDB\xDC\x9F", "EEEEAACIIOUUUY"},
      {"\x9C\x8C\xE6\xC6", "oeOEaeAE"},
      {"\xE1\xE3\xE4\xE5\xEC\xED\xF1\xF2\xF3\xF5\xF6\xFA\xFD\x9A\x9E", "aaaaiinoooouysz"},
      {"\xDF\xD8\xF8\xD0\xF0\xDE\xFE\xD7\xF7\xB5\x92'", "\xDF\xD8\xF8\xD0\xF0\xDE\xFE\xD7\xF7\xB5\x92'"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // The whole 260 bytes are needed although the texts are short, because the folding is done in
    // place and a ligature makes the text longer.
    char buffer[bufferSize];
    std::memcpy(buffer, cases[i].text.c_str(), cases[i].text.size() + 1);
    foldAccents(buffer);
    EXPECT_EQ(std::string(buffer), cases[i].folded) << "folding \"" << cases[i].text << "\"";
  }
  // A text that grows keeps its first 259 bytes.
  char buffer[bufferSize];
  // Unfolded, 259 ligatures would need 518 letters. The cut falls inside the 130th, so the text
  // ends in an o without its e.
  std::memset(buffer, '\x9C', 259);
  buffer[259] = '\0';
  foldAccents(buffer);
  std::string expected;
  while (expected.size() < 259) expected += expected.size() % 2 == 0 ? 'o' : 'e';
  EXPECT_EQ(std::string(buffer), expected);
}

TEST(VerdictFor, AlikeApostrophesAreOneLetter) {
  // Accented capitals are folded in both runs, so only the apostrophe makes the difference. 0x91,
  // 0x92 and the plain apostrophe are alike; the double quotation mark 0x93 and the backtick are
  // not. Two apostrophes that differ make two edits, hence "Presque" without the option.
  expectWithAndWithout(
      {
          {"L'\xC9" "COLE", "l\x92\xE9" "cole", "BRAVO", "Quasiment"},
          {"L'\xC9" "COLE", "l\x91\xE9" "cole", "BRAVO", "Quasiment"},
          {"L\x92\xC9" "COLE", "l'\xE9" "cole", "BRAVO", "Quasiment"},
          {"aujourd\x92hui", "aujourd\x91hui", "BRAVO", "Quasiment"},
          {"l'\xEEle d'Yeu", "L\x92\xCELE D\x92YEU", "BRAVO", "Presque"},
          {"L'\xC9" "COLE", "l\x93\xE9" "cole", "Quasiment", "Quasiment"},
          {"L'\xC9" "COLE", "l`\xE9" "cole", "Quasiment", "Quasiment"},
      },
      alikeApostrophes(true), JudgingOptions{true});
}

// The verdict is that of the most favourable spelling, whatever their order;
// beside it, the verdict that the first spelling alone would give.
TEST(VerdictFor, AnySpellingMayBeRight) {
  // For "orme", ROME alone gives "Anagramme", but ORMEAU is two edits away and gives "Presque",
  // which ranks higher and wins. In the fourth and fifth rows the same two spellings change places
  // without changing that result.
  const std::vector<OptionPair> pairs = {
      {"LOIRE\x1FLA LOIRE", "la Loire", "BRAVO", "Trop long"},
      {"LOIRE\x1FLA LOIRE", " loire ", "BRAVO", "BRAVO"},
      {"LOIRE\x1FLA LOIRE", "la loir", "Quasiment", "FAUX"},
      {"ROME\x1FORMEAU", "orme", "Presque", "Anagramme"},
      {"ORMEAU\x1FROME", "orme", "Presque", "Presque"},
      {"ROME\x1FORMES", "orme", "Quasiment", "Anagramme"},
      {"XYZ\x1FPARIS", "Parisien", "Trop long", "FAUX"},
      {"LOIRE\x1FLA LOIRE", "  ", "?", "?"},
  };
  std::vector<VerdictCase> several, first;
  for (const OptionPair& pair : pairs) {
    several.push_back({pair.expected, pair.typed, pair.withOption});
    // The text up to the first separator is the first spelling; it is judged without the option.
    first.push_back({pair.expected.substr(0, pair.expected.find('\x1F')), pair.typed, pair.without});
  }
  expectVerdicts(several, spellings());
  expectVerdicts(first);
  // Empty spellings accept nothing; separators alone are the empty answer.
  expectVerdicts({{"\x1FPARIS\x1F", "a", "FAUX"}, {"\x1FPARIS\x1F\x1F", "paris", "BRAVO"}, {"\x1F", "a", "Quasiment"}},
                 spellings());
  // Without the option the separator is a byte like any other.
  expectVerdicts({{"LOIRE\x1FLA LOIRE", "loire", "FAUX"}});
  // Any byte the quiz names may stand between the spellings.
  expectVerdicts({{"ATHENES/ATHINA", "athina", "BRAVO"}}, spellings('/'));
  // The options work on each spelling.
  JudgingOptions all = spellings();
  all.optionalAccents = true;
  all.alikeApostrophes = true;
  // The second row needs all three options: 0x92 has to equal the plain apostrophe, the accented
  // capital has to equal e, and the split has to keep the other spelling out of the comparison.
  expectVerdicts({{"\x8CIL\x1FYEUX", "oeil", "BRAVO"}, {"L'\xC9" "COLE\x1F\xC9" "COLE", "l\x92" "ecole", "BRAVO"}}, all);
}

// The order in which spellings are preferred, from "BRAVO" down.
TEST(VerdictsFromBest, ListsEveryVerdictOnceInTheOrderOfPreference) {
  const char* const order[] = {"BRAVO",      "Quasiment", "Presque",           "Anagramme", "Trop long",
                               "Trop court", "pas loin",  "y a de l'id\xE9" "e", "FAUX",      "?"};
  // The names come from this test's own literals and not from the verdict constants, so
  // verdictRank cannot count on their addresses.
  for (int rank = 0; rank < 10; ++rank) {
    EXPECT_STREQ(verdictsFromBest[rank], order[rank]);
    EXPECT_EQ(verdictRank(order[rank]), rank);
  }
  // A text that is no verdict ranks just after the last one, whose rank is 9.
  EXPECT_EQ(verdictRank(""), 10);
}

// A quiz that states no option is judged as before, and the options change
// nothing for answers without accents, apostrophes or separators.
TEST(VerdictFor, TheListedAnswersKeepTheirVerdictsWithTheOptions) {
  const std::vector<VerdictCase> listed = {
      {"Paris", "  paris  ", "BRAVO"},        {"Paris", "   ", "?"},
      {"Paris", "Prais", "Anagramme"},        {"Paris", "Pari", "Quasiment"},
      {"Paris", "Par", "Presque"},            {"Paris", "Parisien", "Trop long"},
      {"Paris ", "Paris", "Quasiment"},       {"Constantinople", "Constantin", "Trop court"},
      {"Constantinople", "Constan", "FAUX"},  {"abcdefghij", "abcdefg", "pas loin"},
      {"abcdefghijklmnop", "abcdefghijklmxyz", "y a de l'id\xE9" "e"},
      {"abcdefghijklmno", "abcdefghijklxyz", "FAUX"}, {"le chat", "chat le", "Anagramme"},
      {"", "a", "Quasiment"},                 {"Paris", "paris\t", "Quasiment"},
  };
  // Every option is switched on at once. The separator 0x1F occurs in no row, so each expected
  // text remains a single spelling.
  JudgingOptions all = spellings();
  all.optionalAccents = true;
  all.alikeApostrophes = true;
  all.accentedCapitals = true;
  expectVerdicts(listed, all);
  expectVerdicts(listed, spellings());
  expectVerdicts(listed, optionalAccents());
}

// Every byte: the pairs of Windows-1252 letters fold, nothing else moves.
TEST(UpperCase, AccentedCapitalsFoldEveryLetterPairOfCodePage1252) {
  // The two strings run in parallel: a small letter's capital stands at the same index. These four
  // pairs are written out because their distance is not 0x20, for example 0xFF and 0x9F.
  std::string smalls = "abcdefghijklmnopqrstuvwxyz\x9A\x9C\x9E\xFF";
  std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F";
  for (int byte = 0xE0; byte <= 0xFE; ++byte) {
    // 0xF7 is the division sign, not a letter, so it must come back unchanged.
    if (byte == 0xF7) continue;
    smalls += static_cast<char>(byte);
    capitals += static_cast<char>(byte - 0x20);
  }
  // Starts at 1 because a zero byte would end the text before it was looked at.
  for (int byte = 1; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    char text[2] = {static_cast<char>(byte), '\0'};
    const size_t at = smalls.find(static_cast<char>(byte));
    // A byte that is not among the small letters, capitals included, is expected back as it was.
    const char folded = at == std::string::npos ? static_cast<char>(byte) : capitals[at];
    char accents[2] = {text[0], '\0'};
    upperCase(accents, JudgingOptions{true});
    EXPECT_EQ(accents[0], folded);
    char ascii[2] = {text[0], '\0'};
    upperCase(ascii, JudgingOptions{});
    EXPECT_EQ(ascii[0], byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 0x20) : static_cast<char>(byte));
  }
}

TEST(VerdictFor, PercentageTestsAreStrictAtTheirThresholds) {
  // Each limit is tried at its exact value, which must fail, and just above it. 70 of 100 letters
  // is not above 70 % and drops to "pas loin"; 50 of 100 drops to "FAUX". Nineteen of 100 letters
  // overwritten leave 81 %, twenty leave exactly 80 %. Three insertions in 15 letters give 15/18,
  // or 83 %; measured over the shorter text they would give 80 % and fail. Four in 16 give 16/20,
  // again exactly 80 %.
  expectVerdicts({
      // Length ratio above 70 %.
      {letters(100), letters(71), "Trop court"},
      {letters(100), letters(70), "pas loin"},
      {"abcdefghijk", "abcdefgh", "Trop court"},
      // Length ratio above 50 %.
      {letters(100), letters(51), "pas loin"},
      {letters(100), letters(50), "FAUX"},
      {"Constantinople", "Constant", "pas loin"},
      // Expected text of more than 9 characters.
      {"abcdefghij", "abcdef", "pas loin"},
      {"abcdefghi", "abcdef", "FAUX"},
      // Similarity above 80 %, over the longer of the two texts.
      {letters(100), overwritten(letters(100), everyFifth(19)), "y a de l'id\xE9" "e"},
      {letters(100), overwritten(letters(100), everyFifth(20)), "FAUX"},
      {letters(15), inserted(letters(15), {4, 8, 12}), "y a de l'id\xE9" "e"},
      {inserted(letters(15), {4, 8, 12}), letters(15), "y a de l'id\xE9" "e"},
      {letters(16), inserted(letters(16), {3, 6, 9, 12}), "FAUX"},
  });
}

TEST(VerdictFor, HandlesTextsOfFullLength) {
  // 259 bytes fill the buffers up to the terminator. Of them, 182 are 70.3 % and 181 are 69.9 %,
  // the two sides of the 70 % limit. The text with two leading spaces is trimmed to 257 letters
  // and so lacks two, while three extra bytes in front of 256 letters are past "Presque" and give
  // "Trop long".
  const std::string full = letters(259);
  std::string reversed(full.rbegin(), full.rend());
  expectVerdicts({
      {full, upper(full), "BRAVO"},
      {std::string(259, 'a'), std::string(259, 'b'), "FAUX"},
      {full, reversed, "Anagramme"},
      {full, "  " + letters(257), "Presque"},
      {full, overwritten(full, {10, 100, 250}), "y a de l'id\xE9" "e"},
      {letters(256), "#%&" + letters(256), "Trop long"},
      {full, letters(182), "Trop court"},
      {full, letters(181), "pas loin"},
      {full, std::string(259, ' '), "?"},
  });
}

TEST(VerdictFor, ComparesBytesAboveAsciiAsTheyAre) {
  // No option is set, so 0xE9 and 0xC9 are different letters and two of them make two edits. The
  // no-break space 0xA0 is not trimmed either. The fourth row types 7 of 10 bytes, exactly 70 %,
  // hence "pas loin".
  expectVerdicts({
      {"\xE9t\xE9", "\xE9T\xE9", "BRAVO"},
      {"\xE9t\xE9", "\xC9T\xC9", "Presque"},
      {"\xFF\x80\xE9", "\xE9\x80\xFF", "Anagramme"},
      {"\xE0 la \xE9" "cole", "\xE0 la \xE9" "c", "pas loin"},
      {"Paris", "\xA0Paris\xA0", "Presque"},
  });
}

TEST(VerdictFor, JudgesAgainstAnEmptyExpectedText) {
  // A blank answer is "?" even where the expected text is empty as well. Otherwise only the edits
  // count: two letters are "Presque", and three are "FAUX" rather than "Trop long", although any
  // text contains the empty one.
  expectVerdicts({
      {"", "", "?"},
      {"", "  ", "?"},
      {"", "ab", "Presque"},
      {"", "abc", "FAUX"},
      {"", letters(20), "FAUX"},
  });
}

TEST(ContainmentScan, FindsTheShorterTextAnywhereInTheLonger) {
  struct Case {
    const char* expected;
    const char* typed;
    int result;
  };
  // The sign tells which text contains the other: 2 when the typed text holds the expected one or
  // equals it, -2 the other way round, 0 for neither. An empty text gives 1 or -1 instead, and 1
  // if both are empty. For "aab" in "aaab" the scan has to step back after a partial match, since
  // the real match begins at the second a. "xyzab" ends in the middle of a match, which does not
  // count.
  const Case cases[] = {
      {"Paris", "Parisien", 2},
      {"Paris", "Paris", 2},
      {"abac", "ababacxy", 2},
      {"aab", "aaab", 2},
      {"\xE9t\xE9", "l'\xE9t\xE9", 2},
      {"Constantinople", "Constantin", -2},
      {"ababacxy", "abac", -2},
      {"abc", "xyzab", 0},
      {"abcd", "abce", 0},
      {"Constantinople", "nopx", 0},
      {"", "abc", 1},
      {"", "", 1},
      {"abc", "", -1},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(containmentScan(row.expected, row.typed), row.result)
        << "expected \"" << row.expected << "\", typed \"" << row.typed << "\"";
  }
}

TEST(EditDistance, CountsUnitEditsOnRawBytes) {
  struct Case {
    std::string a;
    std::string b;
    int distance;
  };
  // Swapped neighbours cost two edits, not one, and a capital differs from its small letter:
  // folding case is left to the caller. The distance of 259 would not fit in a byte.
  const Case cases[] = {
      {"", "", 0},
      {"", "abc", 3},
      {"abc", "", 3},
      {"abc", "abc", 0},
      {"kitten", "sitting", 3},
      {"ab", "ba", 2},
      {"a", "A", 1},
      {"\xE9", "\xC9", 1},
      {"\xFF\x80", "\x80\xFF", 2},
      {std::string(259, 'a'), std::string(259, 'b'), 259},
      {letters(259), "", 259},
      {std::string(259, 'a'), "a", 258},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(editDistance(row.a.c_str(), row.b.c_str()), row.distance)
        << "\"" << row.a << "\" to \"" << row.b << "\"";
  }
}

TEST(SortLetters, OrdersBytesAsSignedValues) {
  // 255 different bytes and four more z make 259, the most that the buffer takes.
  std::string everyByteDescending;
  for (int byte = 255; byte >= 1; --byte) everyByteDescending += static_cast<char>(byte);
  everyByteDescending += "zzzz";
  std::string everyByteSigned;
  // As signed values, 0x80 to 0xFF are -128 to -1 and come before 0x01. The loop after this one
  // puts the four extra z beside the first, since duplicates must all be kept.
  for (int byte = 0x80; byte <= 0xFF; ++byte) everyByteSigned += static_cast<char>(byte);
  for (int byte = 0x01; byte <= 0x7F; ++byte) {
    everyByteSigned += static_cast<char>(byte);
    if (byte == 'z') everyByteSigned += "zzzz";
  }

  struct Case {
    std::string text;
    std::string sorted;
  };
  const Case cases[] = {
      {"", ""},
      {"dcba", "abcd"},
      {"le chat", " acehlt"},
      {"a\x80\xFF\x7F \x01", "\x80\xFF\x01 a\x7F"},
      {"\xE9" "e\xC9" "E", "\xC9\xE9" "Ee"},
      {everyByteDescending, everyByteSigned},
  };
  for (const Case& row : cases) {
    ASSERT_LT(row.text.size(), bufferSize);
    char buffer[bufferSize];
    std::memcpy(buffer, row.text.c_str(), row.text.size() + 1);
    sortLetters(buffer);
    EXPECT_EQ(std::string(buffer), row.sorted) << "sorting \"" << row.text << "\"";
  }
}

TEST(TrimSpaces, RemovesOnlySpaceBytesAtBothEnds) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  // Only the byte 0x20 is removed: tabs and 0xA0 stay, and a tab also shields the spaces behind
  // it, as in the seventh row. Text made only of spaces becomes empty, even at full length.
  const Case cases[] = {
      {"  paris  ", "paris"},
      {"   ", ""},
      {"", ""},
      {"a b", "a b"},
      {"\tparis\t", "\tparis\t"},
      {"\xA0paris\xA0", "\xA0paris\xA0"},
      {" \t x \t ", "\t x \t"},
      {std::string(259, ' '), ""},
      {" " + std::string(258, 'x'), std::string(258, 'x')},
  };
  for (const Case& row : cases) {
    char buffer[bufferSize];
    std::memcpy(buffer, row.text.c_str(), row.text.size() + 1);
    trimSpaces(buffer);
    EXPECT_EQ(std::string(buffer), row.trimmed) << "trimming \"" << row.text << "\"";
  }
}

TEST(UpperCaseAscii, RaisesOnlyTheLettersAToZ) {
  char buffer[bufferSize];
  // Byte n stands at index n - 1, so a single call meets every value but zero, which can only be
  // the terminator at index 255.
  for (int byte = 1; byte <= 255; ++byte) buffer[byte - 1] = static_cast<char>(byte);
  buffer[255] = '\0';
  upperCaseAscii(buffer);
  for (int byte = 1; byte <= 255; ++byte) {
    const int raised = byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte;
    // Where char is signed, 0xE9 would compare as -23 and not as 233 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(buffer[byte - 1]), raised) << "byte " << byte;
  }
}

}  // namespace
