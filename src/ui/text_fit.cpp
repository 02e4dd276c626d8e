#include "ui/text_fit.h"

#include "system/window_text.h"

namespace {

// Stored texts are Windows-1252 whatever the PC's own code page is; they are
// at most 259 characters. A fixed buffer, not a std::wstring, which costs the
// player tens of kilobytes.
struct StoredText {
  explicit StoredText(const char* text) {
    widenText(text, wide);
    length = lstrlenW(wide);
  }
  WCHAR wide[textSize] = {};
  int length = 0;
};

// The smallest character height tried, in pixels.
constexpr int smallestHeight = 9;

}  // namespace

TextMeasure::TextMeasure(HFONT font) : context_(GetDC(nullptr)) {
  old_ = SelectObject(context_, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
}

TextMeasure::~TextMeasure() {
  SelectObject(context_, old_);
  ReleaseDC(nullptr, context_);
}

SIZE TextMeasure::line(const char* text) const {
  const StoredText wide(text);
  SIZE size = {};
  GetTextExtentPoint32W(context_, wide.wide, wide.length, &size);
  return size;
}

int TextMeasure::wrappedHeight(const char* text, int width) const {
  const StoredText wide(text);
  RECT rect = {0, 0, width, 0};
  DrawTextW(context_, wide.wide, wide.length, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return rect.bottom;
}

SIZE lineExtent(HFONT font, const char* text) { return TextMeasure(font).line(text); }

int wrappedHeight(HFONT font, const char* text, int width) { return TextMeasure(font).wrappedHeight(text, width); }

namespace {

// height 0: on one line.
bool fits(HFONT font, const char* text, int width, int height) {
  if (height == 0) return lineExtent(font, text).cx <= width;
  return wrappedHeight(font, text, width) <= height;
}

HFONT smallerFont(HFONT font, const char* text, int width, int height) {
  if (fits(font, text, width, height)) return nullptr;
  LOGFONTW shape = {};
  if (GetObjectW(font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT), sizeof shape,
                 &shape) == 0)
    return nullptr;
  // Heights in the LOGFONT may be cell heights (positive) or character
  // heights (negative); the size is lowered the same way either way.
  const bool characterHeight = shape.lfHeight < 0;
  int size = characterHeight ? -shape.lfHeight : shape.lfHeight;
  if (size == 0) size = 13;
  HFONT smaller = nullptr;
  while (size > smallestHeight) {
    --size;
    shape.lfHeight = characterHeight ? -size : size;
    shape.lfWidth = 0;
    if (smaller != nullptr) DeleteObject(smaller);
    smaller = CreateFontIndirectW(&shape);
    if (smaller == nullptr || fits(smaller, text, width, height)) break;
  }
  return smaller;
}

}  // namespace

HFONT smallerFontFitting(HFONT font, const char* text, int width) { return smallerFont(font, text, width, 0); }

HFONT smallerFontFittingBox(HFONT font, const char* text, int width, int height) {
  return smallerFont(font, text, width, height);
}
