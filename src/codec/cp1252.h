// Conversion between the code page 1252 bytes that quizzes, codes and results
// files hold and Unicode: UTF-8 for quiz sources and messages, UTF-16 for the
// windows and the browser. One table, no system code page involved.
#pragma once

#include <cstdint>
#include <string>

// Every text of a quiz, its codes and its answers is a zero-terminated
// single-byte code page 1252 string of at most 259 bytes.
constexpr int textSize = 260;

// The code page 1252 byte of a Unicode code point, or -1 when the code page has
// none. The five bytes that code page 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) are never produced.
int cp1252FromCodePoint(uint32_t codePoint);

// The Unicode code point of a code page 1252 byte, or 0 for the five undefined bytes.
uint32_t codePointFromCp1252(uint8_t byte);

// Decodes one UTF-8 sequence at text[position]: on success stores the code point,
// moves position past the sequence and returns true. Overlong forms, surrogates,
// values above U+10FFFF and cut sequences are refused (position unchanged).
bool decodeUtf8(const std::string& text, size_t& position, uint32_t& codePoint);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, uint32_t codePoint);

// The UTF-8 form of code page 1252 bytes, for messages and tables; the five
// undefined bytes become U+FFFD.
std::string utf8FromCp1252(const std::string& bytes);

// The UTF-16 form of code page 1252 bytes, as Windows' own code page 1252 gives
// it: the five undefined bytes become the control characters of the same value,
// so that every byte comes back unchanged through cp1252FromUtf16.
std::u16string utf16FromCp1252(const std::string& bytes);

// The code page 1252 bytes of a UTF-16 text. A character the code page cannot
// hold (a lone surrogate, or a surrogate pair as one character) becomes
// `replacement`, never a look-alike letter: 'l' for U+0142 would make a typed
// answer right by accident.
std::string cp1252FromUtf16(const std::u16string& text, char replacement);
// The same into a fixed buffer: at most capacity bytes, no terminator, never
// half a character; returns the bytes written.
size_t cp1252FromUtf16(const char16_t* text, size_t length, char* out, size_t capacity, char replacement);

// What a typed character that code page 1252 cannot hold becomes, in the
// Windows player and the web page alike. Judged, it is a byte the code page
// leaves undefined, which no quiz holds, so it matches no letter of any answer
// (not even a '?' in the answer); saved, it is '?'.
constexpr char unmatchableCharacter = '\x81';
constexpr char savedReplacement = '?';
