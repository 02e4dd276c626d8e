// Every text between the player and its windows. The quiz, the player's own
// texts and the results file are code page 1252 bytes; windows, file names and
// the keyboard are UTF-16. They meet here, converted with code page 1252 itself
// (present on every Windows), never with the PC's own code page, so that a
// Polish, Russian, Japanese or UTF-8 Windows shows and reads French as a French
// one does.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "codec/cp1252.h"

constexpr UINT storedCodePage = 1252;

// UTF-16 texts of any length, for what is put together outside window
// procedures (paths, and messages at start-up or at the end), which keep to
// fixed buffers. WCHAR is UTF-16 on Windows.
using WideText = std::u16string;
static_assert(sizeof(WCHAR) == sizeof(char16_t), "WCHAR is UTF-16");
inline const WCHAR* wideChars(const WideText& text) { return reinterpret_cast<const WCHAR*>(text.c_str()); }
inline WideText wideText(const WCHAR* wide) { return WideText(reinterpret_cast<const char16_t*>(wide)); }
inline WideText wideText(const WCHAR* wide, size_t length) {
  return WideText(reinterpret_cast<const char16_t*>(wide), length);
}
// Stored bytes as a UTF-16 text.
inline WideText widened(const char* stored) { return utf16FromCp1252(stored); }

// Stored bytes as UTF-16 in out (capacity characters, always terminated).
void widenText(const char* text, WCHAR* out, int capacity);
template <int capacity>
void widenText(const char* text, WCHAR (&out)[capacity]) {
  widenText(text, out, capacity);
}

// UTF-16 as stored bytes in out (capacity bytes, always terminated); a
// character the code page cannot hold becomes replacement, never a look-alike.
void narrowText(const WCHAR* text, char* out, int capacity, char replacement);

// Appends stored bytes, widened, to the UTF-16 text in out.
void appendWidened(WCHAR* out, int capacity, const char* text);

void setWindowText(HWND window, const char* text);
void setItemText(HWND dialog, int id, const char* text);

// As setWindowText, but a window that shows text already is left alone (its
// own text read back is a message within the thread). Each WM_SETTEXT repaints
// a static at once and lays an edit's text out again: under Wine that is a
// few calls to the window server, and the judgements of a long quiz write the
// same verdicts and score again and again. A static's colours follow its text,
// so one left alone is drawn as it would be after the write.
void changeWindowText(HWND window, const char* text);

// A window's text as stored bytes (at most 259), in composed form
// (composeTypedText), with replacement for what code page 1252 cannot hold.
void readWindowText(HWND window, char (&out)[textSize], char replacement);

int showMessage(HWND owner, const char* text, const char* caption, UINT style);
