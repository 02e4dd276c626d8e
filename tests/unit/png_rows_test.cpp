// Large PNG read by rows: every form of the format reduced by averaging
// squares of pixels, exactly; damaged and interlaced files refused; and a
// scanned A4 page at 600 dpi taken by the picture pipeline.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../tools/quizpack/picture_preparation.h"
#include "../../tools/quizpack/png_rows.h"
#include "../support/png_writer.h"
#include "picture_samples.h"

namespace {

// The transparency flag means a different thing for each colour type: alpha values for the first
// palette entries, or one grey value that counts as transparent.
struct FormCase {
  const char* name;
  int colourType, depth;
  bool transparency;
};

// The picture every form shows, RGBA at (x, y), as the form can hold it.
void expectedPixel(const FormCase& f, uint32_t x, uint32_t y, uint8_t* rgba) {
  // Wraps at 256, so x = 36, y = 22 gives 538 - 512 = 26. The two steps differ, so a shifted row
  // or column changes the values.
  const uint8_t v = static_cast<uint8_t>(x * 7 + y * 13);
  switch (f.colourType) {
    case 0:
      if (f.depth == 1) rgba[0] = rgba[1] = rgba[2] = ((x + y) & 1) ? 255 : 0;
      else rgba[0] = rgba[1] = rgba[2] = v;
      // Must agree with pngOf, which declares grey 0 as the transparent value.
      rgba[3] = f.transparency && rgba[0] == 0 ? 0 : 255;
      return;
    case 3: {
      // Five palette entries are in use. Entry 1, for example, is (50, 215, 7) with alpha 100 when
      // transparency is on; entries 2 to 4 are always opaque.
      const uint32_t index = (x + 2 * y) % 5;
      rgba[0] = static_cast<uint8_t>(index * 50);
      rgba[1] = static_cast<uint8_t>(255 - index * 40);
      rgba[2] = 7;
      rgba[3] = f.transparency && index < 2 ? static_cast<uint8_t>(index * 100) : 255;
      return;
    }
    case 4: rgba[0] = rgba[1] = rgba[2] = v; rgba[3] = static_cast<uint8_t>(x * y); return;
    default:
      rgba[0] = static_cast<uint8_t>(x * 5);
      rgba[1] = static_cast<uint8_t>(y * 3);
      rgba[2] = static_cast<uint8_t>(x + y);
      rgba[3] = f.colourType == 6 ? static_cast<uint8_t>(x ^ y) : 255;
      return;
  }
}

// Writes the file from expectedPixel, the same function the test averages, so the picture and its
// expected values cannot drift apart. Only the packing into rows is done here.
std::vector<uint8_t> pngOf(const FormCase& f, uint32_t width, uint32_t height, int interlace = 0) {
  pngs::Form form;
  form.width = width;
  form.height = height;
  form.depth = f.depth;
  form.colourType = f.colourType;
  form.interlace = interlace;
  if (f.colourType == 3) {
    // The same formulas as the palette case of expectedPixel; change both together.
    for (int i = 0; i < 5; ++i) form.palette.insert(form.palette.end(), {static_cast<uint8_t>(i * 50), static_cast<uint8_t>(255 - i * 40), 7});
    // Shorter than the palette on purpose of the case: the PNG standard makes entries without an
    // alpha value opaque.
    if (f.transparency) form.transparency = {0, 100};
  } else if (f.transparency) {
    form.transparency = {0, 0};  // grey 0 is transparent
  }
  // The packed forms put their bits in with OR, so they rely on each row arriving filled with
  // zeros.
  return pngs::write(form, [&](uint32_t y, std::vector<uint8_t>& row) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t p[4];
      expectedPixel(f, x, y, p);
      switch (f.colourType) {
        case 0:
          // The leftmost pixel takes the highest bit: x = 0 goes to bit 7 of byte 0, x = 9 to bit
          // 6 of byte 1.
          if (f.depth == 1) row[x / 8] |= static_cast<uint8_t>((p[0] ? 1 : 0) << (7 - x % 8));
          else row[x] = p[0];
          break;
        // Two pixels share a byte, the even column in the high four bits.
        case 3: row[x / 2] |= static_cast<uint8_t>(((x + 2 * y) % 5) << (x % 2 ? 0 : 4)); break;
        case 4: row[x * 2] = p[0]; row[x * 2 + 1] = p[3]; break;
        default: {
          const int channels = f.colourType == 6 ? 4 : 3;
          for (int c = 0; c < channels; ++c) {
            if (f.depth == 16) {
              // PNG stores 16-bit samples with the high byte first, and that byte is the value
              // expected after reduction to 8 bits.
              row[(x * channels + c) * 2] = p[c];
              row[(x * channels + c) * 2 + 1] = static_cast<uint8_t>(x * 31 + c);  // low bytes do not count
            } else {
              row[x * channels + c] = p[c];
            }
          }
        }
      }
    }
  });
}

// Between them these use all five colour types of PNG: 0, 2, 3, 4 and 6.
const FormCase forms[] = {
    {"grey", 0, 8, false},          {"grey1bit", 0, 1, false}, {"greyTransparent", 0, 8, true},
    {"palette4bit", 3, 4, true},    {"rgb", 2, 8, false},      {"rgb16", 2, 16, false},
    {"rgba", 6, 8, false},          {"greyAlpha", 4, 8, false},
};

TEST(PngRows, EveryFormIsReducedBySquaresAveraged) {
  // Neither side divides by 4, so the squares at the right and bottom edges are incomplete. At
  // factor 4 the result is 10 x 6, and its last pixel averages only 1 column by 3 rows.
  const uint32_t width = 37, height = 23;
  for (const FormCase& f : forms) {
    for (int factor : {1, 4}) {
      SCOPED_TRACE(std::string(f.name) + " factor " + std::to_string(factor));
      std::vector<uint8_t> png = pngOf(f, width, height);
      Pixels reduced;
      // Starts as true so that the check after the call proves the decoder cleared it.
      bool interlaced = true;
      std::string error;
      ASSERT_TRUE(decodePngReduced(png.data(), png.size(), factor, reduced, interlaced, error)) << error;
      EXPECT_FALSE(interlaced);
      const uint32_t w = (width + factor - 1) / factor, h = (height + factor - 1) / factor;
      ASSERT_EQ(reduced.width, static_cast<int>(w));
      ASSERT_EQ(reduced.height, static_cast<int>(h));
      ASSERT_EQ(reduced.channels, 4);
      // Wrong bytes are counted rather than reported one by one, which keeps a broken form to a
      // single failure.
      int wrong = 0;
      for (uint32_t oy = 0; oy < h; ++oy) {
        for (uint32_t ox = 0; ox < w; ++ox) {
          uint32_t sum[4] = {0, 0, 0, 0}, count = 0;
          for (uint32_t y = oy * factor; y < height && y < (oy + 1) * factor; ++y) {
            for (uint32_t x = ox * factor; x < width && x < (ox + 1) * factor; ++x) {
              uint8_t p[4];
              expectedPixel(f, x, y, p);
              for (int c = 0; c < 4; ++c) sum[c] += p[c];
              ++count;
            }
          }
          for (int c = 0; c < 4; ++c) {
            // The mean is rounded to nearest, halves upward. A full square of the 1-bit
            // chequerboard sums to 8 * 255 = 2040, and (2040 + 8) / 16 gives 128. Each channel is
            // averaged on its own, so the colour of a transparent pixel counts in full.
            if (reduced.data[(oy * w + ox) * 4 + c] != (sum[c] + count / 2) / count) ++wrong;
          }
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// stb's writer chooses a filter for each row: the rows unfiltered here are
// the pixels stb itself reads back.
TEST(PngRows, ReadsEveryRowFilterAsStbDoes) {
  Pixels picture = samples::gradient(50, 30, 3);
  // A step of 7 over 3 channels reaches red, green and blue in turn, breaking up the smooth
  // gradient in each of them.
  for (size_t i = 0; i < picture.data.size(); i += 7) picture.data[i] = static_cast<uint8_t>(i * 37);
  std::vector<uint8_t> png = samples::png(picture);
  Pixels mine, stb;
  bool interlaced = false;
  std::string error;
  // Factor 1 averages squares of one pixel, so the result can be compared byte for byte with a
  // plain decode.
  ASSERT_TRUE(decodePngReduced(png.data(), png.size(), 1, mine, interlaced, error)) << error;
  ASSERT_TRUE(decodePicture(png.data(), png.size(), stb, error)) << error;
  ASSERT_EQ(stb.channels, 4);
  EXPECT_EQ(mine.data, stb.data);
}

TEST(PngRows, DamagedAndInterlacedFilesAreRefused) {
  const FormCase rgb = {"rgb", 2, 8, false};
  std::vector<uint8_t> png = pngOf(rgb, 300, 200);
  Pixels reduced;
  bool interlaced = false;
  std::string error;
  // Cut inside its image data, with an end chunk after: the rows end early.
  std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() / 2);
  pngs::chunk(cut, "IEND", {});
  EXPECT_FALSE(decodePngReduced(cut.data(), cut.size(), 2, reduced, interlaced, error));
  EXPECT_FALSE(error.empty());
  // Its data spoilt.
  std::vector<uint8_t> spoilt = png;
  // The signature and header chunk end at byte 33, so they stay intact. The XOR is certain to
  // change every one of these thirty bytes, and the file keeps its length.
  for (size_t i = 60; i < 90; ++i) spoilt[i] ^= 0x5A;
  EXPECT_FALSE(decodePngReduced(spoilt.data(), spoilt.size(), 2, reduced, interlaced, error));
  // A chunk longer than the file.
  std::vector<uint8_t> longer = png;
  // Byte 33 follows the 8 byte signature and the 25 byte header chunk, so it is the high byte of
  // the next chunk's length. With 0x7F there, the chunk claims more than two thousand million
  // bytes.
  longer[33] = 0x7F;
  EXPECT_FALSE(decodePngReduced(longer.data(), longer.size(), 2, reduced, interlaced, error));
  std::vector<uint8_t> interlacedPng = pngOf(rgb, 300, 200, 1);
  EXPECT_FALSE(decodePngReduced(interlacedPng.data(), interlacedPng.size(), 2, reduced, interlaced, error));
  // The flag tells a caller that this refusal is about the form of the file, not about damage.
  EXPECT_TRUE(interlaced);
}

// A page scanned at 600 dpi: 4960 x 7016 grey pixels, taken and made to the
// quiz's measure; interlaced, it is refused with what to do.
TEST(PngRows, AScannedPageIsMadeToTheQuizsMeasure) {
  const FormCase grey = {"grey", 0, 8, false};
  std::vector<uint8_t> png = pngOf(grey, 4960, 7016);
  const PictureRequest request{{255, 255, 255}, 260, false};
  PreparedPicture prepared;
  std::string error;
  ASSERT_TRUE(preparePicture(png.data(), png.size(), request, prepared, error)) << error;
  EXPECT_EQ(prepared.height, 260);
  // The taller side fills the box, and 4960 * 260 / 7016 = 183.8. The margin of one allows for
  // rounding on the way down.
  EXPECT_NEAR(prepared.width, 184, 1);  // 4960 / 7016 of 260
  std::vector<uint8_t> interlacedPng = pngOf(grey, 4960, 7016, 1);
  // The same page without interlacing was accepted just above, so the size alone is not what
  // refuses it.
  EXPECT_FALSE(preparePicture(interlacedPng.data(), interlacedPng.size(), request, prepared, error));
  EXPECT_EQ(error, "4960 x 7016 pixels: too large to reduce within memory; save it as JPEG or reduce it below "
                   "4000 x 4000 pixels");
}

}  // namespace
