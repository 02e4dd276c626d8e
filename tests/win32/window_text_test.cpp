// The conversion at the window boundary: Windows' own code page 1252 agrees
// with the portable table byte for byte, typed characters outside the code page
// never turn into letters, and the texts keep their bytes through a window.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "codec/cp1252.h"
#include "system/window_text.h"

namespace {

TEST(WindowText, WindowsCodePage1252AgreesWithTheTable) {
  for (int byte = 1; byte < 256; ++byte) {
    const char text[2] = {static_cast<char>(byte), '\0'};
    WCHAR wide[4] = {};
    widenText(text, wide);
    EXPECT_EQ(static_cast<char16_t>(wide[0]), utf16FromCp1252(text)[0]) << byte;
    char back[4] = {};
    narrowText(wide, back, sizeof back, savedReplacement);
    EXPECT_EQ(std::string(back), std::string(text)) << byte;
  }
  // Every character outside the surrogates: a letter the code page lacks is
  // the replacement, never a look-alike, exactly as the table says.
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const WCHAR wide[2] = {static_cast<WCHAR>(unit), L'\0'};
    char bytes[4] = {};
    narrowText(wide, bytes, sizeof bytes, unmatchableCharacter);
    const std::string expected = cp1252FromUtf16(std::u16string(1, static_cast<char16_t>(unit)), unmatchableCharacter);
    ASSERT_EQ(std::string(bytes), expected) << unit;
  }
}

TEST(WindowText, TextsKeepTheirBytesThroughAWindow) {
  HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  const char* french = "Gr\xE8" "ce \x80 \x92 \x9C \xC9";
  setWindowText(edit, french);
  WCHAR wide[64] = {};
  GetWindowTextW(edit, wide, 64);
  EXPECT_EQ(std::wstring(wide), L"Gr\u00E8" L"ce \u20AC \u2019 \u0153 \u00C9");
  char text[textSize];
  readWindowText(edit, text, savedReplacement);
  EXPECT_STREQ(text, french);

  SetWindowTextW(edit, L"\u0141\u00F3d\u017A \u0395 \u65E5 \U0001F600");
  readWindowText(edit, text, savedReplacement);
  // Whole strings: the character outside the first plane is one replacement,
  // as the web page makes it, not one per half of its surrogate pair.
  EXPECT_EQ(std::string(text), "?\xF3" "d? ? ? ?");
  readWindowText(edit, text, unmatchableCharacter);
  EXPECT_EQ(std::string(text), "\x81\xF3" "d\x81 \x81 \x81 \x81");
  SetWindowTextW(edit, L"Paris\U0001F600");
  readWindowText(edit, text, unmatchableCharacter);
  EXPECT_EQ(std::string(text), cp1252FromUtf16(u"Paris\U0001F600", unmatchableCharacter));
  DestroyWindow(edit);
}

// Typed text is composed before it is narrowed: an accent typed apart from
// its letter is the letter's one byte, judged and saved; what code page 1252
// cannot compose stays as before. The narrowing alone would keep the letter
// and lose the accent.
TEST(WindowText, AnAccentTypedApartIsComposedWithItsLetter) {
  HWND edit = CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  struct Case {
    const WCHAR* typed;
    std::string saved;
    std::string judged;
  };
  const Case cases[] = {
      {L"e\u0301" L"cole", "\xE9" "cole", "\xE9" "cole"},
      {L"E\u0301" L"COLE", "\xC9" "COLE", "\xC9" "COLE"},
      {L"Besanc\u0327on", "Besan\xE7on", "Besan\xE7on"},
      {L"ge\u0300ne\u0300ve", "g\xE8n\xE8ve", "g\xE8n\xE8ve"},
      {L"i\u0302le o\u0302te\u0301", "\xEEle \xF4t\xE9", "\xEEle \xF4t\xE9"},
      {L"nai\u0308f n\u0303 y\u0308", "na\xEF" "f \xF1 \xFF", "na\xEF" "f \xF1 \xFF"},
      {L"\u00E9t\u00E9", "\xE9t\xE9", "\xE9t\xE9"},
      {L"ec\u0301ole", "ec?ole", "ec\x81ole"},
      {L"\u212B" L"ngstr\u00F6m", "\xC5" "ngstr\xF6m", "\xC5" "ngstr\xF6m"},
      {L"l\u02BC\u00E9" L"cole", "l\x92\xE9" "cole", "l\x92\xE9" "cole"},
      {L"l\u2019\u00E9" L"cole", "l\x92\xE9" "cole", "l\x92\xE9" "cole"},
  };
  for (const Case& c : cases) {
    SetWindowTextW(edit, c.typed);
    char text[textSize];
    readWindowText(edit, text, savedReplacement);
    EXPECT_EQ(std::string(text), c.saved);
    readWindowText(edit, text, unmatchableCharacter);
    EXPECT_EQ(std::string(text), c.judged);
  }
  // What the narrowing makes of it by itself.
  char narrowed[textSize];
  narrowText(L"e\u0301" L"cole", narrowed, textSize, savedReplacement);
  EXPECT_STREQ(narrowed, "e?cole");
  DestroyWindow(edit);
}

// The WM_SETTEXT messages a window was sent, counted by its procedure.
WNDPROC staticProc = nullptr;
int textsSet = 0;

LRESULT CALLBACK countingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) ++textsSet;
  return CallWindowProcW(staticProc, window, message, wParam, lParam);
}

// changeWindowText writes only a text the window does not show already,
// compared character for character in UTF-16: a text one character longer or
// shorter, or one the window holds past 259 characters, is written.
TEST(WindowText, OnlyAChangedTextIsWritten) {
  HWND box = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  staticProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingProc)));
  const std::wstring longest(textSize - 1, L'x');
  const std::string longestStored(textSize - 1, 'x');
  struct Case {
    std::wstring shown;
    std::string wanted;
    bool written;
  };
  const Case cases[] = {
      {L"FAUX", "FAUX", false},
      {L"FAUX", "FAU", true},
      {L"FAU", "FAUX", true},
      {L"FAUX", "faux", true},
      {L"", "?", true},
      {L"?", "", true},
      {L"", "", false},
      {L"y a de l'id\u00E9" L"e", "y a de l'id\xE9" "e", false},
      {L"y a de l'ide" L"e", "y a de l'id\xE9" "e", true},
      {L" 3 / 10", " 3 / 10", false},
      {L" 3 / 10", " 4 / 10", true},
      {longest, longestStored, false},
      {longest + L"y", longestStored, true},
  };
  for (const Case& c : cases) {
    SetWindowTextW(box, c.shown.c_str());
    textsSet = 0;
    changeWindowText(box, c.wanted.c_str());
    char text[textSize];
    readWindowText(box, text, savedReplacement);
    EXPECT_EQ(std::string(text), c.wanted) << c.wanted;
    EXPECT_EQ(textsSet, c.written ? 1 : 0) << c.wanted;
  }
  DestroyWindow(box);
}

TEST(WindowText, ALongTextIsCutNotLost) {
  const std::string longest(textSize - 1, '\xE9');
  WCHAR wide[textSize];
  widenText(longest.c_str(), wide);
  EXPECT_EQ(lstrlenW(wide), textSize - 1);
  char back[textSize];
  narrowText(wide, back, textSize, savedReplacement);
  EXPECT_EQ(std::string(back), longest);
  char small[4];
  narrowText(wide, small, sizeof small, savedReplacement);
  EXPECT_STREQ(small, "\xE9\xE9\xE9");
}

}  // namespace
