// The LZW code stream: known streams, round trips across every code-width and
// dictionary boundary (checked against a plain string-dictionary encoder), and
// the streams the decoder must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "codec/lzw.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t endCode = 256;
constexpr uint32_t widenCode = 257;
constexpr uint32_t resetCode = 258;

Bytes bytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

struct Encoded {
  int32_t result;
  Bytes stream;
};

struct Decoded {
  int32_t result;
  Bytes data;
};

Encoded encode(const Bytes& data) {
  uint8_t* buffer = nullptr;
  int32_t length = -1;
  int32_t result = lzwEncode(data.data(), static_cast<int32_t>(data.size()), &buffer, &length);
  Encoded encoded{result, Bytes(buffer, buffer + length)};
  lzwRelease(buffer);
  return encoded;
}

Decoded decode(const Bytes& stream) {
  uint8_t* buffer = nullptr;
  int32_t length = -1;
  int32_t result = lzwDecode(stream.data(), static_cast<int32_t>(stream.size()), &buffer, &length);
  Decoded decoded{result, Bytes(buffer, buffer + length)};
  lzwRelease(buffer);
  return decoded;
}

// Packs codes most significant bit first, one bit at a time, at a width that it
// tracks itself: put() widens lazily the way the encoder must, widen() and
// reset() write the control codes on demand.
class CodeStream {
 public:
  CodeStream& put(uint32_t code) {
    while ((static_cast<uint64_t>(code) >> width_) != 0) widen();
    return bits(code);
  }
  CodeStream& widen() {
    bits(widenCode);
    ++width_;
    return *this;
  }
  CodeStream& reset() {
    bits(resetCode);
    width_ = 9;
    return *this;
  }
  // Writes the end code and fills the last byte with zero bits.
  Bytes end() {
    put(endCode);
    Bytes bytes((bits_.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits_.size(); ++i) {
      if (bits_[i]) bytes[i / 8] = static_cast<uint8_t>(bytes[i / 8] | (0x80 >> (i % 8)));
    }
    return bytes;
  }

 private:
  CodeStream& bits(uint64_t code) {
    for (int bit = width_ - 1; bit >= 0; --bit) bits_.push_back(((code >> bit) & 1) != 0);
    return *this;
  }
  int width_ = 9;
  std::vector<bool> bits_;
};

// All codes of a stream, control codes included, up to its end code.
std::vector<uint32_t> codesOf(const Bytes& stream) {
  std::vector<uint32_t> codes;
  size_t bit = 0;
  int width = 9;
  while (bit + width <= stream.size() * 8) {
    uint32_t code = 0;
    for (int i = 0; i < width; ++i, ++bit) code = (code << 1) | ((stream[bit / 8] >> (7 - bit % 8)) & 1);
    codes.push_back(code);
    if (code == endCode) break;
    if (code == widenCode) ++width;
    if (code == resetCode) width = 9;
  }
  return codes;
}

// The encoder written the plain way: a dictionary of strings, emptied by each
// reset, with 259 made again from the last w and byte.
Bytes encodedWithStringDictionary(const Bytes& data) {
  std::map<std::string, uint32_t> dictionary;
  uint32_t nextFreeCode = 259;
  CodeStream stream;
  auto codeOf = [&dictionary](const std::string& w) {
    return w.size() == 1 ? static_cast<uint8_t>(w[0]) : dictionary.at(w);
  };
  std::string w(1, static_cast<char>(data[0]));
  for (size_t i = 1; i < data.size(); ++i) {
    std::string candidate = w + static_cast<char>(data[i]);
    if (dictionary.count(candidate) != 0) {
      w = candidate;
      continue;
    }
    dictionary[candidate] = nextFreeCode++;
    stream.put(codeOf(w));
    w.assign(1, static_cast<char>(data[i]));
    if (nextFreeCode == 4096) {
      stream.reset();
      dictionary.clear();
      dictionary[candidate] = 259;
      nextFreeCode = 260;
    }
  }
  stream.put(codeOf(w));
  return stream.end();
}

// Every pair of neighbouring bytes occurs once: 0 1 0 2 ... 0 255 1 2 1 3 ...
// Each byte of it is written as a literal and files one new pair.
Bytes distinctPairs(size_t count) {
  Bytes bytes;
  for (int first = 0; first < 256 && bytes.size() < count; ++first) {
    for (int second = first + 1; second < 256 && bytes.size() < count; ++second) {
      bytes.push_back(static_cast<uint8_t>(first));
      bytes.push_back(static_cast<uint8_t>(second));
    }
  }
  bytes.resize(count);
  return bytes;
}

// Literal codes only, then finalCode (odd, 259 to 4093) as the last code: the
// pair filed as finalCode comes back at the end, after a pair never seen.
Bytes endingInEntry(uint32_t finalCode) {
  size_t pair = finalCode - 259;
  Bytes bytes = distinctPairs(pair + 2);
  bytes.push_back(bytes[pair]);
  bytes.push_back(bytes[pair + 1]);
  return bytes;
}

// distinctPairs(3837) files entries 259-4094; its last byte b then meets b and
// bb fills the dictionary as 4095, so bb comes back as 259 and the b b that
// follow are the code 259.
Bytes entry259RightAfterReset() {
  Bytes bytes = distinctPairs(3837);
  uint8_t b = bytes.back();
  bytes.insert(bytes.end(), {b, b, 'x'});
  return bytes;
}

// The dictionary fills while w is the pair 8 0 and the next byte Z, so after
// the reset entry 259 is 8 0 Z while 8 0 itself is gone. distinctPairs(3836)
// files 3835 pairs and ends on 161 in the run of 7s: 161 8 is new, 8 0 was
// filed in the run of 0s. After the reset 8 0 is filed again, and the second
// 8 0 Z must then be found as 259, the fourth code after the reset.
Bytes entry259AfterItsPrefixReturns() {
  Bytes bytes = distinctPairs(3836);
  bytes.insert(bytes.end(), {8, 0, 'Z', 8, 0, 8, 0, 'Z', 'q'});
  return bytes;
}

uint32_t nextRandom(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 16;
}

Bytes everyByteValue() {
  Bytes bytes;
  for (int byte = 0; byte < 256; ++byte) bytes.push_back(static_cast<uint8_t>(byte));
  return bytes;
}

Bytes randomBytes(size_t count, uint32_t seed) {
  Bytes bytes;
  while (bytes.size() < count) bytes.push_back(static_cast<uint8_t>(nextRandom(seed)));
  return bytes;
}

// Fields of question and answer texts separated by '|', like an unpacked quiz.
Bytes quizLikeText(size_t count, uint32_t seed) {
  const char* words[] = {"Quelle",   "est",        "la",       "capitale", "de",      "du",
                         "le",       "pays",       "fleuve",   "qui",      "traverse", "Paris",
                         "Seine",    "Loire",      "ann\xE9" "e", "r\xE9volution", "roi", "fran\xE7" "ais",
                         "combien",  "d'habitants", "\xE0",    "premi\xE8re", "guerre", "mondiale",
                         "auteur",   "des",        "Mis\xE9rables", "Victor", "Hugo",  "peintre"};
  std::string text;
  while (text.size() < count) {
    int fieldWords = 2 + static_cast<int>(nextRandom(seed) % 7);
    for (int i = 0; i < fieldWords; ++i) {
      if (i > 0) text += ' ';
      text += words[nextRandom(seed) % (sizeof words / sizeof words[0])];
    }
    text += nextRandom(seed) % 3 == 0 ? " ?|" : "|";
  }
  text.resize(count);
  return bytesOf(text);
}

size_t countOf(const std::vector<uint32_t>& codes, uint32_t code) {
  size_t count = 0;
  for (uint32_t c : codes) count += c == code ? 1 : 0;
  return count;
}

// The widen codes directly before the last code that carries data.
int widensBeforeFinalCode(const std::vector<uint32_t>& codes) {
  int widens = 0;
  for (size_t i = codes.size() - 2; i > 0 && codes[i - 1] == widenCode; --i) ++widens;
  return widens;
}

// How many codes after the last reset 259 comes first (1: right after it); 0
// when there is no reset or no 259 after it.
size_t placeOf259AfterLastReset(const std::vector<uint32_t>& codes) {
  size_t reset = codes.size();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == resetCode) reset = i;
  }
  for (size_t i = reset + 1; i < codes.size(); ++i) {
    if (codes[i] == 259) return i - reset;
  }
  return 0;
}

TEST(LzwCodec, KnownStreamsBothWays) {
  struct Case {
    const char* input;
    Bytes stream;
  };
  const Case cases[] = {
      {"abc", {0x30, 0x98, 0x8C, 0x70, 0x00}},
      {"aaaa", {0x30, 0xC0, 0xCC, 0x30, 0x00}},
      {"a", {0x30, 0xC0, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Encoded encoded = encode(bytesOf(c.input));
    EXPECT_EQ(encoded.result, lzwSuccess);
    EXPECT_EQ(encoded.stream, c.stream);
    Decoded decoded = decode(c.stream);
    EXPECT_EQ(decoded.result, lzwSuccess);
    EXPECT_EQ(decoded.data, bytesOf(c.input));
  }
}

TEST(LzwCodec, EmptyInputHandsOverAnEmptyBuffer) {
  uint8_t* buffer = nullptr;
  int32_t length = -1;
  EXPECT_EQ(lzwEncode(nullptr, 0, &buffer, &length), lzwEmptyInput);
  EXPECT_NE(buffer, nullptr);
  EXPECT_EQ(length, 0);
  lzwRelease(buffer);

  const Bytes shorterThanOneCode = {0x30};
  for (const Bytes& stream : {Bytes{}, shorterThanOneCode}) {
    Decoded decoded = decode(stream);
    EXPECT_EQ(decoded.result, lzwEmptyInput);
    EXPECT_TRUE(decoded.data.empty());
  }
}

TEST(LzwCodec, RoundTripsAcrossCodeBoundaries) {
  struct Case {
    const char* name;
    Bytes input;
    int widensBeforeFinalCode;  // -1: any
    bool resets;
    int placeOf259AfterLastReset;  // -1: any
  };
  const Case cases[] = {
      {"every byte value", everyByteValue(), 0, false, 0},
      {"final code 511 fits 9 bits", endingInEntry(511), 0, false, 0},
      {"final code 513 after one widen", endingInEntry(513), 1, false, 0},
      {"final code 1025 after two widens", endingInEntry(1025), 2, false, 0},
      {"final code 2049 after three widens", endingInEntry(2049), 3, false, 0},
      {"text through widths 10 to 12 and resets", quizLikeText(60000, 7), -1, true, -1},
      {"random bytes through many resets", randomBytes(20000, 3), -1, true, -1},
      {"259 right after a reset", entry259RightAfterReset(), -1, true, 1},
      {"259 found again once its prefix returns", entry259AfterItsPrefixReturns(), -1, true, 4},
      {"120000 equal bytes, more than 65535", Bytes(120000, 'a'), -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Encoded encoded = encode(c.input);
    ASSERT_EQ(encoded.result, lzwSuccess);
    EXPECT_EQ(encoded.stream, encodedWithStringDictionary(c.input));

    std::vector<uint32_t> codes = codesOf(encoded.stream);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes.back(), endCode);
    if (c.widensBeforeFinalCode >= 0) {
      EXPECT_EQ(widensBeforeFinalCode(codes), c.widensBeforeFinalCode);
      EXPECT_EQ(countOf(codes, widenCode), static_cast<size_t>(c.widensBeforeFinalCode));
    }
    EXPECT_EQ(countOf(codes, resetCode) > 0, c.resets);
    if (c.placeOf259AfterLastReset >= 0) {
      EXPECT_EQ(placeOf259AfterLastReset(codes), static_cast<size_t>(c.placeOf259AfterLastReset));
    }

    Decoded decoded = decode(encoded.stream);
    EXPECT_EQ(decoded.result, lzwSuccess);
    EXPECT_EQ(decoded.data, c.input);
  }
}

TEST(LzwDecode, EdgeAndMalformedStreams) {
  Bytes abcThenFill = {0x30, 0x98, 0x8C, 0x70, 0x00, 0xFF, 0x01, 0x80};
  CodeStream past32Bits;
  past32Bits.put('a');
  for (int i = 0; i < 24; ++i) past32Bits.widen();
  CodeStream at32Bits;
  at32Bits.put('a');
  for (int i = 0; i < 23; ++i) at32Bits.widen();
  CodeStream fullDictionary;
  for (int i = 0; i < 1 + 3837; ++i) fullDictionary.put('a');
  CodeStream pastFullDictionary = fullDictionary;
  pastFullDictionary.put('a');
  Bytes text = quizLikeText(5000, 11);
  Bytes cutText = encode(text).stream;
  cutText.resize(cutText.size() / 2);

  struct Case {
    const char* name;
    Bytes stream;
    int32_t result;
    Bytes decoded;
  };
  const Case cases[] = {
      {"bytes after the end code", abcThenFill, lzwSuccess, bytesOf("abc")},
      {"first code is a literal even when 256", CodeStream().put(256).put('b').end(), lzwSuccess, Bytes{0, 'b'}},
      {"reset then end code", CodeStream().put('a').put('b').reset().end(), lzwSuccess, bytesOf("ab")},
      {"reset then 259 from the kept w", CodeStream().put('a').put('b').reset().put(259).end(), lzwSuccess,
       bytesOf("abbb")},
      {"23 widens reach 32 bits", at32Bits.put('b').end(), lzwSuccess, bytesOf("ab")},
      {"24 widens pass 32 bits", past32Bits.put('b').end(), lzwMalformedStream, {}},
      {"entry 4095 is the last", fullDictionary.end(), lzwSuccess, Bytes(1 + 3837, 'a')},
      {"entry 4096 without a reset", pastFullDictionary.end(), lzwMalformedStream, Bytes(3837, 'a')},
      {"code above the next free code", CodeStream().put('a').put('b').put(261).end(), lzwMalformedStream,
       bytesOf("a")},
      {"cut inside the third code", {0x30, 0x98, 0x8C}, lzwMalformedStream, bytesOf("a")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded decoded = decode(c.stream);
    EXPECT_EQ(decoded.result, c.result);
    EXPECT_EQ(decoded.data, c.decoded);
  }

  Decoded cut = decode(cutText);
  EXPECT_EQ(cut.result, lzwMalformedStream);
  ASSERT_GT(cut.data.size(), 0u);
  ASSERT_LT(cut.data.size(), text.size());
  EXPECT_TRUE(std::equal(cut.data.begin(), cut.data.end(), text.begin()));
}

TEST(LzwCodec, StopsAtTheEndOfEitherBuffer) {
  // 'a' * n decodes as strings of 1, 2, 3 ... bytes: 1 + ... + 489 = 119805,
  // then a string of 196 that no longer fits and is not written in part.
  Encoded tooLong = encode(Bytes(120001, 'a'));
  ASSERT_EQ(tooLong.result, lzwSuccess);
  Decoded decoded = decode(tooLong.stream);
  EXPECT_EQ(decoded.result, lzwOutputFull);
  EXPECT_EQ(decoded.data, Bytes(119805, 'a'));

  Bytes incompressible = randomBytes(40000, 5);
  Encoded encoded = encode(incompressible);
  EXPECT_EQ(encoded.result, lzwOutputFull);
  ASSERT_EQ(encoded.stream.size(), static_cast<size_t>(lzwEncodeBufferSize));
  Bytes expected = encodedWithStringDictionary(incompressible);
  expected.resize(encoded.stream.size());
  EXPECT_EQ(encoded.stream, expected);
}

}  // namespace
