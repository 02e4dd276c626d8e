/*
 * Converts single characters between code page 1252 bytes, code points and UTF-8, and builds the
 * whole-string conversions on those steps. Both directions read the same 32-entry table, one by
 * index and one by search, so they cannot drift apart. The string functions handle one character
 * at a time and decide for themselves what an undefined byte or an unmappable character becomes.
 * Nothing is kept between calls; a caller of the UTF-8 decoder carries the position itself.
 */
#include "cp1252.h"

namespace {

// Code points of the bytes 0x80-0x9F; 0 marks the five undefined bytes. The rest
// of the code page is Latin-1: byte and code point are equal.
constexpr uint32_t upperControlRange[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Code points 0x80 to 0x9F miss the direct range and are not in the table, so they give -1. U+20AC
// is found at index 0 and gives 0x80.
int cp1252FromCodePoint(uint32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  for (int i = 0; i < 32; ++i) {
    if (upperControlRange[i] != 0 && upperControlRange[i] == codePoint) return 0x80 + i;
  }
  return -1;
}

uint32_t codePointFromCp1252(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return upperControlRange[byte - 0x80];
  return byte;
}

// The lead byte fixes how many bytes follow, and each of them adds six bits: E2 82 AC starts with
// 2, then gives 0x82 and finally 0x20AC. Both outputs are written only after every check has
// passed.
bool decodeUtf8(const std::string& text, size_t& position, uint32_t& codePoint) {
  if (position >= text.size()) return false;
  unsigned char lead = static_cast<unsigned char>(text[position]);
  int extra = 0;
  uint32_t value = 0;
  uint32_t smallest = 0;
  if (lead < 0x80) {
    codePoint = lead;
    ++position;
    return true;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return false;
  }
  // The first check keeps position below the size, so this subtraction cannot wrap.
  if (text.size() - position <= static_cast<size_t>(extra)) return false;
  for (int i = 1; i <= extra; ++i) {
    unsigned char byte = static_cast<unsigned char>(text[position + i]);
    if (!isContinuation(byte)) return false;
    value = value << 6 | (byte & 0x3F);
  }
  // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, and is refused here.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  codePoint = value;
  position += extra + 1;
  return true;
}

void appendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | codePoint >> 6);
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | codePoint >> 12);
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | codePoint >> 18);
    out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string utf8FromCp1252(const std::string& bytes) {
  constexpr uint32_t replacementCharacter = 0xFFFD;
  std::string text;
  for (char c : bytes) {
    uint32_t codePoint = codePointFromCp1252(static_cast<uint8_t>(c));
    // Zero stands for an undefined byte but is also the true code point of a zero byte, so the
    // byte itself has to tell them apart.
    appendUtf8(text, codePoint == 0 && c != '\0' ? replacementCharacter : codePoint);
  }
  return text;
}

std::u16string utf16FromCp1252(const std::string& bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    uint32_t codePoint = codePointFromCp1252(byte);
    text += static_cast<char16_t>(codePoint == 0 ? byte : codePoint);
  }
  return text;
}

size_t cp1252FromUtf16(const char16_t* text, size_t length, char* out, size_t capacity, char replacement) {
  size_t written = 0;
  for (size_t i = 0; i < length && written < capacity; ++i) {
    char16_t unit = text[i];
    bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    // Skips the low half while unit keeps the high one, which has no byte, so the pair yields a
    // single replacement.
    if (highSurrogate && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
    int byte = cp1252FromCodePoint(unit);
    if (byte < 0 && unit >= 0x80 && unit < 0xA0 && codePointFromCp1252(static_cast<uint8_t>(unit)) == 0) {
      byte = unit;  // an undefined byte, as utf16FromCp1252 gave it
    }
    out[written++] = byte < 0 ? replacement : static_cast<char>(byte);
  }
  return written;
}

std::string cp1252FromUtf16(const std::u16string& text, char replacement) {
  // Each UTF-16 unit gives at most one byte, so this size is enough; pairs leave a surplus that
  // the resize cuts off.
  std::string bytes(text.size(), '\0');
  bytes.resize(cp1252FromUtf16(text.data(), text.size(), &bytes[0], bytes.size(), replacement));
  return bytes;
}
