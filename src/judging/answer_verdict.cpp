#include "judging/answer_verdict.h"

#include <cstdint>
#include <cstring>

#include "quiz/quiz_content.h"
#include "quiz/quiz_rules.h"

namespace {

constexpr int maxTextLength = textSize - 1;

// The distance table of every judgement, at module level rather than on the
// stack: 260 x 260 x 4 bytes is over a quarter of a thread's default 1 MB
// stack, and a judgement allocates nothing on the heap. The player judges on
// its one user-interface thread only, so this single table is never shared.
int32_t distanceTable[textSize][textSize];

// Texts are at most 259 bytes; anything longer is read as its first 259, so
// the table and the copy buffers are never left.
int boundedLength(const char* text) {
  int length = 0;
  while (length < maxTextLength && text[length] != '\0') ++length;
  return length;
}

void copyBounded(char* out, const char* text) {
  const int length = boundedLength(text);
  std::memcpy(out, text, static_cast<size_t>(length));
  out[length] = '\0';
}

int smallestOf(int a, int b, int c) {
  int smallest = a < b ? a : b;
  return smallest < c ? smallest : c;
}

bool occursIn(const char* shorter, int shorterLength, const char* longer, int longerLength) {
  for (int start = 0; start + shorterLength <= longerLength; ++start) {
    if (std::memcmp(longer + start, shorter, static_cast<size_t>(shorterLength)) == 0) return true;
  }
  return false;
}

// Identical once both are sorted: the same bytes in another order.
bool sameLetters(const char* a, const char* b) {
  char sortedA[textSize];
  char sortedB[textSize];
  copyBounded(sortedA, a);
  copyBounded(sortedB, b);
  sortLetters(sortedA);
  sortLetters(sortedB);
  return std::strcmp(sortedA, sortedB) == 0;
}

// The typed text lies inside a longer expected text. The thresholds are the
// integer forms of "ratio above 70 %" and "above 50 %", exact for these lengths.
const char* verdictForShorterPart(int expectedLength, int typedLength) {
  if (expectedLength <= 9) return verdictFaux;
  if (10 * typedLength > 7 * expectedLength) return verdictTropCourt;
  if (2 * typedLength > expectedLength) return verdictPasLoin;
  return verdictFaux;
}

// Similarity 100 * (L - d) / L above 80 %, in integers.
const char* verdictForSimilarity(int expectedLength, int typedLength, int distance) {
  const int longer = expectedLength > typedLength ? expectedLength : typedLength;
  if (5 * (longer - distance) > 4 * longer) return verdictIdee;
  return verdictFaux;
}

}  // namespace

void trimSpaces(char* text) {
  size_t end = std::strlen(text);
  while (end > 0 && text[end - 1] == ' ') --end;
  text[end] = '\0';
  size_t start = 0;
  while (text[start] == ' ') ++start;
  if (start > 0) std::memmove(text, text + start, end - start + 1);
}

void upperCaseAscii(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 0x20);
  }
}

namespace {

// The capital of a Windows-1252 small letter, or the byte itself. Besides
// 0xE0-0xFE (but 0xF7, the division sign) the small letters are 0x9A, 0x9C,
// 0x9E and 0xFF, whose capitals sit at 0x8A, 0x8C, 0x8E and 0x9F.
char capitalOf(char letter) {
  const auto byte = static_cast<unsigned char>(letter);
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
  switch (byte) {
    case 0x9A: case 0x9C: case 0x9E: return static_cast<char>(byte - 0x10);
    case 0xFF: return static_cast<char>(0x9F);
    default: return letter;
  }
}

}  // namespace

JudgingOptions judgingOptionsFromBits(int bits) {
  JudgingOptions options;
  options.accentedCapitals = (bits & 1) != 0;
  options.optionalAccents = (bits & 2) != 0;
  options.alikeApostrophes = (bits & 4) != 0;
  options.spellingSeparator = (bits & 8) != 0 ? storedSpellingSeparator : '\0';
  return options;
}

void upperCase(char* text, JudgingOptions options) {
  if (!options.accentedCapitals) {
    upperCaseAscii(text);
    return;
  }
  for (char* c = text; *c != '\0'; ++c) *c = capitalOf(*c);
}

namespace {

// The plain letters of the Windows-1252 bytes 0xC0 to 0xFF; '\0' where the
// byte is no accented form of a to z (and for the ligatures, written out below).
constexpr char plainLetters[64 + 1] =
    "AAAAAA\0CEEEEIIII"   // C0-CF: \xC6 is a ligature
    "\0NOOOOO\0\0UUUUY\0\0"  // D0-DF: \xD0 \xD7 \xD8 \xDE \xDF stay
    "aaaaaa\0ceeeeiiii"   // E0-EF: \xE6 is a ligature
    "\0nooooo\0\0uuuuy\0y";  // F0-FF: \xF0 \xF7 \xF8 \xFE stay

// The one or two plain letters that a byte folds to; the byte itself otherwise.
int foldedLetters(unsigned char byte, char (&out)[2]) {
  switch (byte) {
    case 0x8C: out[0] = 'O'; out[1] = 'E'; return 2;
    case 0x9C: out[0] = 'o'; out[1] = 'e'; return 2;
    case 0xC6: out[0] = 'A'; out[1] = 'E'; return 2;
    case 0xE6: out[0] = 'a'; out[1] = 'e'; return 2;
    case 0x8A: out[0] = 'S'; return 1;
    case 0x9A: out[0] = 's'; return 1;
    case 0x8E: out[0] = 'Z'; return 1;
    case 0x9E: out[0] = 'z'; return 1;
    case 0x9F: out[0] = 'Y'; return 1;
    default: break;
  }
  out[0] = byte >= 0xC0 && plainLetters[byte - 0xC0] != '\0' ? plainLetters[byte - 0xC0] : static_cast<char>(byte);
  return 1;
}

}  // namespace

void foldAccents(char* text) {
  char folded[textSize];
  int length = 0;
  for (const char* c = text; *c != '\0' && length < maxTextLength; ++c) {
    char letters[2];
    const int count = foldedLetters(static_cast<unsigned char>(*c), letters);
    for (int k = 0; k < count && length < maxTextLength; ++k) folded[length++] = letters[k];
  }
  folded[length] = '\0';
  std::memcpy(text, folded, static_cast<size_t>(length) + 1);
}

void unifyApostrophes(char* text) {
  for (char* c = text; *c != '\0'; ++c) {
    if (*c == '\x91' || *c == '\x92') *c = '\'';
  }
}

void normaliseForJudging(char* text, JudgingOptions options) {
  if (options.optionalAccents) foldAccents(text);
  if (options.alikeApostrophes) unifyApostrophes(text);
  upperCase(text, options);
}

const char* const verdictsFromBest[10] = {
    verdictBravo,    verdictQuasiment, verdictPresque, verdictAnagramme, verdictTropLong,
    verdictTropCourt, verdictPasLoin,  verdictIdee,    verdictFaux,      verdictUnanswered,
};

int verdictRank(const char* verdict) {
  for (int rank = 0; rank < 10; ++rank) {
    if (std::strcmp(verdict, verdictsFromBest[rank]) == 0) return rank;
  }
  return 10;
}

int editDistance(const char* a, const char* b) {
  const int lengthA = boundedLength(a);
  const int lengthB = boundedLength(b);
  if (lengthA == 0) return lengthB;
  if (lengthB == 0) return lengthA;
  for (int i = 0; i <= lengthA; ++i) distanceTable[i][0] = i;
  for (int j = 0; j <= lengthB; ++j) distanceTable[0][j] = j;
  for (int i = 1; i <= lengthA; ++i) {
    for (int j = 1; j <= lengthB; ++j) {
      const int substitution = a[i - 1] == b[j - 1] ? 0 : 1;
      distanceTable[i][j] = smallestOf(distanceTable[i - 1][j] + 1, distanceTable[i][j - 1] + 1,
                                       distanceTable[i - 1][j - 1] + substitution);
    }
  }
  return distanceTable[lengthA][lengthB];
}

// A counting sort over the 256 byte values, walked from -128 up to 127. Equal
// bytes are indistinguishable, so this gives exactly what an exchange sort gives.
void sortLetters(char* text) {
  int counts[256] = {};
  size_t length = 0;
  for (; text[length] != '\0'; ++length) ++counts[static_cast<signed char>(text[length]) + 128];
  size_t position = 0;
  for (int value = -128; value <= 127; ++value) {
    for (int n = counts[value + 128]; n > 0; --n) text[position++] = static_cast<char>(value);
  }
  text[length] = '\0';
}

// The shorter text is looked for at every position of the longer one, so an
// occurrence that overlaps a partial match (abac in ababacxy) is found too.
int containmentScan(const char* expected, const char* typed) {
  const char* shorter = expected;
  const char* longer = typed;
  int shorterLength = boundedLength(expected);
  int longerLength = boundedLength(typed);
  int sign = 1;
  if (longerLength < shorterLength) {
    shorter = typed;
    longer = expected;
    shorterLength = longerLength;
    longerLength = boundedLength(expected);
    sign = -1;
  }
  if (shorterLength == 0) return sign;
  return occursIn(shorter, shorterLength, longer, longerLength) ? 2 * sign : 0;
}

namespace {

// One spelling, already copied and bounded. The expected text is compared as
// stored (never trimmed); only the typed one loses its surrounding spaces.
// The first rule that applies gives the verdict.
const char* verdictForSpelling(char* normalExpected, const char* normalTyped) {
  if (normalTyped[0] == '\0') return verdictUnanswered;
  const int distance = editDistance(normalExpected, normalTyped);
  if (distance == 0) return verdictBravo;
  if (sameLetters(normalExpected, normalTyped)) return verdictAnagramme;
  if (distance == 1) return verdictQuasiment;
  if (distance == 2) return verdictPresque;

  const int expectedLength = boundedLength(normalExpected);
  const int typedLength = boundedLength(normalTyped);
  const int containment = containmentScan(normalExpected, normalTyped);
  if (containment == 2) return verdictTropLong;
  if (containment == -2) return verdictForShorterPart(expectedLength, typedLength);
  return verdictForSimilarity(expectedLength, typedLength, distance);
}

}  // namespace

const char* verdictFor(const char* expected, const char* typed, JudgingOptions options) {
  char normalTyped[textSize];
  copyBounded(normalTyped, typed);
  trimSpaces(normalTyped);
  normaliseForJudging(normalTyped, options);

  char normalExpected[textSize];
  copyBounded(normalExpected, expected);
  if (options.spellingSeparator == '\0' || std::strchr(normalExpected, options.spellingSeparator) == nullptr) {
    normaliseForJudging(normalExpected, options);
    return verdictForSpelling(normalExpected, normalTyped);
  }

  // Empty spellings (separators side by side, or at an end) accept nothing;
  // an answer made of separators only is judged as the empty answer.
  const char* best = nullptr;
  const char* start = normalExpected;
  while (best != verdictBravo) {
    const char* end = std::strchr(start, options.spellingSeparator);
    const size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
    if (length > 0) {
      char spelling[textSize];
      std::memcpy(spelling, start, length);
      spelling[length] = '\0';
      normaliseForJudging(spelling, options);
      const char* verdict = verdictForSpelling(spelling, normalTyped);
      if (best == nullptr || verdictRank(verdict) < verdictRank(best)) best = verdict;
    }
    if (end == nullptr) break;
    start = end + 1;
  }
  if (best != nullptr) return best;
  char empty[1] = {'\0'};
  return verdictForSpelling(empty, normalTyped);
}
