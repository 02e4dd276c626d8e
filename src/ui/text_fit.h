// Measuring the player's texts (code page 1252) in a font, and smaller copies
// of a font for texts that would not fit their control.
#pragma once

#include <windows.h>

// Width and height in pixels of text drawn on one line in font.
SIZE lineExtent(HFONT font, const char* text);

// Measures texts in one font with one screen context, which it selects the
// font into and releases when it goes; many texts in a row share it.
class TextMeasure {
 public:
  explicit TextMeasure(HFONT font);
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;
  SIZE line(const char* text) const;
  int wrappedHeight(const char* text, int width) const;

 private:
  HDC context_;
  HGDIOBJ old_;
};

// Height in pixels of text broken into lines at word ends within width.
int wrappedHeight(HFONT font, const char* text, int width);

// A new font like font, only as much smaller as text needs to fit on one line
// in width pixels (never below a legible size); null when font itself fits.
// The caller owns the new font.
HFONT smallerFontFitting(HFONT font, const char* text, int width);

// The same for text broken into lines at word ends, which must fit a box of
// width x height pixels.
HFONT smallerFontFittingBox(HFONT font, const char* text, int width, int height);
