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
  const int written = length == 0 ? 0 : MultiByteToWideChar(storedCodePage, 0, text, length, out, capacity - 1);
  out[written > 0 ? written : 0] = L'\0';
}

void narrowText(const WCHAR* text, char* out, int capacity, char replacement) {
  if (capacity <= 0) return;
  int length = 0;
  while (length < capacity - 1 && text[length] != L'\0') ++length;
  const char fallback[2] = {replacement, '\0'};
  const int written = length == 0 ? 0
                                  : WideCharToMultiByte(storedCodePage, WC_NO_BEST_FIT_CHARS, text, length, out,
                                                        capacity - 1, fallback, nullptr);
  out[written > 0 ? written : 0] = '\0';
}

void appendWidened(WCHAR* out, int capacity, const char* text) {
  const int used = lstrlenW(out);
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

void readWindowText(HWND window, char (&out)[textSize], char replacement) {
  WCHAR wide[textSize] = {};
  GetWindowTextW(window, wide, textSize);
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
