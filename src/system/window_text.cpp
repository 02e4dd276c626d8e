/*
 * Converts between the code page 1252 bytes the program stores and the UTF-16 its windows hold, in
 * buffers of fixed size. Text bound for a window goes through widenText, which cuts what does not
 * fit; text read back goes through narrowText. Both end their output with a terminator whenever
 * the capacity is positive.
 */
#include "system/window_text.h"

#include "system/composed_text.h"

namespace {

int boundedLength(const char* text, int limit) {
  int length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

}  // namespace

void widenText(const char* text, WCHAR* out, int capacity) {
  if (capacity <= 0) return;
  const int length = boundedLength(text, capacity - 1);
  // MultiByteToWideChar treats a length of 0 as an error, so an empty text skips the call. Each
  // byte of this code page gives one WCHAR, so capacity - 1 bytes fit in capacity - 1 characters.
  const int written = length == 0 ? 0 : MultiByteToWideChar(storedCodePage, 0, text, length, out, capacity - 1);
  out[written > 0 ? written : 0] = L'\0';
}

// Through the same table as the web page, so that a typed text is judged alike
// in both: Windows' own conversion makes two replacements of a surrogate pair.
void narrowText(const WCHAR* text, char* out, int capacity, char replacement) {
  if (capacity <= 0) return;
  static_assert(sizeof(WCHAR) == sizeof(char16_t), "WCHAR is UTF-16");
  size_t length = 0;
  while (text[length] != L'\0') ++length;
  const size_t written = cp1252FromUtf16(reinterpret_cast<const char16_t*>(text), length, out,
                                         static_cast<size_t>(capacity - 1), replacement);
  out[written] = '\0';
}

void appendWidened(WCHAR* out, int capacity, const char* text) {
  const int used = lstrlenW(out);
  // With used at capacity - 1, widenText gets a capacity of 1 and writes only the terminator
  // again.
  if (used < capacity) widenText(text, out + used, capacity - used);
}

void setWindowText(HWND window, const char* text) {
  WCHAR wide[textSize];
  widenText(text, wide);
  SetWindowTextW(window, wide);
}

void setItemText(HWND dialog, int id, const char* text) {
  WCHAR wide[textSize];
  widenText(text, wide);
  SetDlgItemTextW(dialog, id, wide);
}

void changeWindowText(HWND window, const char* text) {
  WCHAR wide[textSize];
  widenText(text, wide);
  // One more character than text can hold: a longer text read back differs.
  WCHAR shown[textSize + 1] = {};
  GetWindowTextW(window, shown, textSize + 1);
  int k = 0;
  while (wide[k] != L'\0' && wide[k] == shown[k]) ++k;
  if (wide[k] != shown[k]) SetWindowTextW(window, wide);
}

void readWindowText(HWND window, char (&out)[textSize], char replacement) {
  WCHAR wide[textSize] = {};
  GetWindowTextW(window, wide, textSize);
  // Composed before narrowing: an e followed by a combining acute has to become one character
  // first, since code page 1252 has no combining accents.
  composeTypedText(wide);
  narrowText(wide, out, textSize, replacement);
}

int showMessage(HWND owner, const char* text, const char* caption, UINT style) {
  constexpr int messageSize = 2048;
  WCHAR wideText[messageSize];
  WCHAR wideCaption[textSize];
  widenText(text, wideText);
  widenText(caption, wideCaption);
  return MessageBoxW(owner, wideText, wideCaption, style);
}
