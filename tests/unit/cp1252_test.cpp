// The code page 1252 table between stored bytes and the UTF-16 of windows and
// browsers: every byte comes back unchanged, and nothing outside the code page
// turns into a letter that could make an answer right.
#include <gtest/gtest.h>

#include <string>

#include "codec/cp1252.h"

namespace {

constexpr char replacement = '?';

TEST(Cp1252Utf16, EveryByteComesBackUnchanged) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::u16string text = utf16FromCp1252(all);
  ASSERT_EQ(text.size(), 256u);
  for (int byte = 0; byte < 256; ++byte) {
    uint32_t expected = codePointFromCp1252(static_cast<uint8_t>(byte));
    EXPECT_EQ(text[byte], expected == 0 ? byte : expected) << byte;
  }
  EXPECT_EQ(cp1252FromUtf16(text, replacement), all);
}

TEST(Cp1252Utf16, KnownLettersBothWays) {
  const struct {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"ATH\u00C8NES", "ATH\xC8NES"},
      {u"Gr\u00E8ce", "Gr\xE8" "ce"},
      {u"\u0152uvre \u20AC \u2019 \u2026 \u0178", "\x8Cuvre \x80 \x92 \x85 \x9F"},
      {u"\u0160\u017D\u0161\u017E", "\x8A\x8E\x9A\x9E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp1252FromUtf16(c.text, replacement), c.bytes);
    EXPECT_EQ(utf16FromCp1252(c.bytes), c.text);
  }
}

// Every UTF-16 unit outside the code page becomes the replacement: a Polish,
// Greek, Cyrillic or Japanese letter is never taken for a French one.
TEST(Cp1252Utf16, NothingOutsideTheCodePageBecomesALetter) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::u16string held = utf16FromCp1252(all);
  for (uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
    if (held.find(static_cast<char16_t>(unit)) != std::u16string::npos) continue;
    ASSERT_EQ(cp1252FromUtf16(std::u16string(1, static_cast<char16_t>(unit)), replacement), "?") << unit;
  }
  EXPECT_EQ(cp1252FromUtf16(u"\u0142\u00F3d\u017A", replacement), "?\xF3" "d?");
  EXPECT_EQ(cp1252FromUtf16(u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1", replacement), "??????");
  EXPECT_EQ(cp1252FromUtf16(u"\u0100\u0118\u0131\uFF21", replacement), "????");
}

TEST(Cp1252Utf16, ASurrogatePairIsOneCharacter) {
  EXPECT_EQ(cp1252FromUtf16(u"a\U0001F600b", replacement), "a?b");
  EXPECT_EQ(cp1252FromUtf16(std::u16string(u"a") + char16_t(0xD83D) + u"b", replacement), "a?b");
  EXPECT_EQ(cp1252FromUtf16(std::u16string(1, char16_t(0xDE00)), replacement), "?");
  EXPECT_EQ(cp1252FromUtf16(u"\U0001F600", '\x81'), "\x81");
}

// The fixed buffer the Windows player narrows into: the same bytes, cut at
// its capacity between characters, never inside a surrogate pair.
TEST(Cp1252Utf16, AFixedBufferHoldsTheSameBytes) {
  const std::u16string text = u"Gr\u00E8" u"ce \U0001F600!";
  char out[16];
  for (size_t capacity = 0; capacity <= 8; ++capacity) {
    const size_t written = cp1252FromUtf16(text.data(), text.size(), out, capacity, replacement);
    EXPECT_EQ(std::string(out, written), cp1252FromUtf16(text, replacement).substr(0, capacity)) << capacity;
  }
}

}  // namespace
