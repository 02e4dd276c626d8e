// The tolerant comparison of a typed answer with the expected one. Pure byte
// logic on zero-terminated CP1252 texts held in 260-byte buffers (at most 259
// characters); no window, file or heap is involved.
#pragma once

// The ten verdicts. verdictFor returns one of these very pointers; the feedback
// boxes show the text, and score and colours read it back and compare it.
inline constexpr char verdictUnanswered[] = "?";
inline constexpr char verdictBravo[] = "BRAVO";
inline constexpr char verdictFaux[] = "FAUX";
inline constexpr char verdictAnagramme[] = "Anagramme";
inline constexpr char verdictQuasiment[] = "Quasiment";
inline constexpr char verdictPresque[] = "Presque";
inline constexpr char verdictTropLong[] = "Trop long";
inline constexpr char verdictTropCourt[] = "Trop court";
inline constexpr char verdictPasLoin[] = "pas loin";
inline constexpr char verdictIdee[] = "y a de l'id\xE9" "e";

// Removes the space bytes (0x20) at both ends, in place. Tabs, 0xA0 and every
// other byte stay.
void trimSpaces(char* text);

// Upper-cases the bytes a to z in place; accented letters and all other bytes stay.
void upperCaseAscii(char* text);

// How a quiz compares letters. A quiz that says nothing folds a to z only, so
// that "CAF\xC9" is one letter off "caf\xE9"; each choice below is one that a
// quiz states in an option field of its text, so that older quizzes judge as
// they always did.
struct JudgingOptions {
  // Every Windows-1252 letter that has a capital is folded to it as well (\xE9
  // to \xC9, \x9C to \x8C, \xFF to \x9F...), while \xD7, \xF7, \xDF and \xB5 stay.
  bool accentedCapitals = false;
  // Accented letters count as their plain letter and the ligatures as their two
  // letters, in both cases (foldAccents): "geneve" is "GEN\xC8VE", "oeil" is "\x8CIL".
  bool optionalAccents = false;
  // The apostrophes ' \x92 \x91 are one letter (unifyApostrophes).
  bool alikeApostrophes = false;
  // The byte between the accepted spellings of an expected answer; '\0' when
  // the whole expected text is one spelling.
  char spellingSeparator = '\0';
};

// The options as bits, for the tests that compare judgements made elsewhere
// (the WebAssembly module) with these: 1 accented capitals, 2 optional
// accents, 4 alike apostrophes, 8 spellings separated by '\x1F'.
constexpr int judgingOptionBitCount = 4;
JudgingOptions judgingOptionsFromBits(int bits);

// Upper-cases in place as the options say: upperCaseAscii, or every letter.
void upperCase(char* text, JudgingOptions options);

// Writes each accented letter as its plain letter and \x8C \x9C \xC6 \xE6 as
// OE oe AE ae, in place, in a textSize buffer. A text that grows past 259
// bytes keeps its first 259. Letters that are no accented form of a to z
// (\xDF, \xD8, \xF8, \xD0, \xF0, \xDE, \xFE) stay.
void foldAccents(char* text);

// Writes the typographic apostrophes \x92 and \x91 as ', in place.
void unifyApostrophes(char* text);

// The text as the comparison sees it, in place (a textSize buffer): accents
// and apostrophes as the options say, then upper-cased. Typed texts are
// trimmed first; expected texts are compared as stored.
void normaliseForJudging(char* text, JudgingOptions options);

// The verdicts from the most favourable down. When an answer has several
// spellings, the verdict is that of the spelling ranked first here.
extern const char* const verdictsFromBest[10];

// The place of a verdict in verdictsFromBest, 0 for "BRAVO"; 10 for a text
// that is no verdict.
int verdictRank(const char* verdict);

// Levenshtein distance with unit costs, bytes compared as bytes. Only the first
// 259 bytes of a longer text are read.
int editDistance(const char* a, const char* b);

// Sorts the bytes in place in ascending order as signed 8-bit values, so the
// bytes 0x80 to 0xFF come before 0x01 to 0x7F.
void sortLetters(char* text);

// Looks for the shorter text anywhere in the longer one. Returns 2 when the
// expected text (not longer than the typed one) occurs in the typed text, -2
// when the strictly shorter typed text occurs in the expected one, 0 when it
// does not occur, and 1 or -1 when the shorter text is empty (the sign as
// before: -1 when the typed text is the shorter).
int containmentScan(const char* expected, const char* typed);

// Judges typed against expected and returns one of the ten verdicts. Works on
// copies: neither argument is changed. With a spelling separator, each
// non-empty spelling of expected is judged and the most favourable verdict
// (verdictsFromBest) is given.
const char* verdictFor(const char* expected, const char* typed, JudgingOptions options = {});
