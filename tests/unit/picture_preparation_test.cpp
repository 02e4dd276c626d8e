// quizpack's pictures made to measure: what is kept byte for byte, what is
// converted, reduced to the player's size or turned upright, and how
// transparency meets the quiz's background; then check's view of pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../tools/quizpack/jpeg_markers.h"
#include "../../tools/quizpack/picture_preparation.h"
#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "picture_samples.h"
#include "quiz/picture_fit.h"

namespace {

// The three channels lie far apart and far from the yellow the transparency test draws with, so a
// swapped channel or a lost background misses by much more than that test's tolerance.
const Colour background{10, 120, 230};
// The third member, keepAsGiven, is left to its default here; the test that needs it copies this
// request and sets it to true. The sizes expected below are worked out for a box of 260.
const PictureRequest request{background, pictureBoxSize};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions that return
// void. A failed preparation is therefore recorded and the test goes on with whatever the picture
// holds.
PreparedPicture prepared(const std::vector<uint8_t>& bytes, const PictureRequest& with = request) {
  PreparedPicture picture;
  std::string error;
  EXPECT_TRUE(preparePicture(bytes.data(), bytes.size(), with, picture, error)) << error;
  return picture;
}

// The tests index the result at four bytes a pixel, whatever the number of channels in the file,
// so they depend on decodePicture giving RGBA.
Pixels decoded(const std::vector<uint8_t>& bytes) {
  Pixels pixels;
  std::string error;
  EXPECT_TRUE(decodePicture(bytes.data(), bytes.size(), pixels, error)) << error;
  return pixels;
}

// Reads the markers only and decodes no pixel. Asking for three components as well rules out a
// CMYK file, which has four, and a grey one, which has one.
bool isBaselineJpeg(const std::vector<uint8_t>& bytes) {
  JpegMarkers markers = scanJpegMarkers(bytes.data(), bytes.size());
  return markers.frameMarker == baselineFrameMarker && markers.components == 3;
}

// Gives 0 for columns 0 and 1 and 255 from column 2 on, so each row of the 4 pixel wide PNG below
// holds both values.
int opaqueLeftHalf(int x, int) { return x < 2 ? 0 : 255; }

// The width and height are those expected after preparation, measured on the upright picture. A
// kept case must come back with the very bytes it was given.
struct Case {
  const char* name;
  std::vector<uint8_t> bytes;
  bool kept;
  int width;
  int height;
};

TEST(PreparePicture, KeepsWhatWindowsShowsAtItsSizeAndConvertsTheRest) {
  // A reduced size is that of fittedSize, rounded down: 520 x 390 gives 390 * 260 / 520 = 195, and
  // 261 x 100 gives 100 * 260 / 261 = 99.6, so 99. Nothing is enlarged: 45 x 100 stays as it is,
  // though the player would show it at 116 x 260. Orientation 6 swaps the sides, orientation 2
  // leaves the size alone but still forces a conversion, and orientation 1 changes nothing.
  const std::vector<Case> cases = {
      {"small baseline JPEG", samples::jpeg(samples::gradient(40, 30, 3)), true, 40, 30},
      {"GIF", samples::transparentGif, true, 1, 1},
      {"BMP", samples::bmp(samples::gradient(20, 10, 3)), true, 20, 10},
      {"JPEG exactly the box", samples::jpeg(samples::gradient(260, 100, 3)), true, 260, 100},
      {"wide JPEG", samples::jpeg(samples::gradient(520, 390, 3)), false, 260, 195},
      {"tall JPEG", samples::jpeg(samples::gradient(45, 100, 3)), true, 45, 100},
      {"taller than the box", samples::jpeg(samples::gradient(90, 520, 3)), false, 45, 260},
      {"one pixel too wide", samples::jpeg(samples::gradient(261, 100, 3)), false, 260, 99},
      {"large BMP", samples::bmp(samples::gradient(300, 300, 3)), false, 260, 260},
      {"PNG", samples::png(samples::gradient(20, 10, 3)), false, 20, 10},
      {"PNG with transparency", samples::png(samples::gradient(4, 3, 4, opaqueLeftHalf)), false, 4, 3},
      {"large PNG", samples::png(samples::gradient(780, 520, 4)), false, 260, 173},
      {"progressive JPEG", samples::progressiveJpegSample, false, 16, 8},
      {"CMYK JPEG", samples::cmykJpegSample, false, 16, 8},
      {"BMP with a version 5 header", samples::bmpWithHeader(samples::gradient(6, 4, 3), 124), false, 6, 4},
      {"turned JPEG", samples::withExif(samples::jpeg(samples::gradient(40, 20, 3)), samples::orientationTiff(6)),
       false, 20, 40},
      {"mirrored JPEG", samples::withExif(samples::jpeg(samples::gradient(40, 20, 3)), samples::orientationTiff(2)),
       false, 40, 20},
      {"upright EXIF", samples::withExif(samples::jpeg(samples::gradient(40, 20, 3)), samples::orientationTiff(1)),
       true, 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPicture picture = prepared(c.bytes);
    EXPECT_EQ(picture.kept, c.kept);
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    // A kept picture is compared whole and the loop moves on, because the checks after this are
    // for converted files: a kept GIF or BMP is no JPEG.
    if (c.kept) {
      EXPECT_EQ(picture.bytes, c.bytes);
      continue;
    }
    EXPECT_TRUE(isBaselineJpeg(picture.bytes));
    // The size is read back from the stored bytes too, since the width and height reported beside
    // them could be right while the file is not.
    Pixels stored = decoded(picture.bytes);
    EXPECT_EQ(stored.width, c.width);
    EXPECT_EQ(stored.height, c.height);
    // The player's own fit of what is stored is one to one.
    int fittedWidth = 0, fittedHeight = 0;
    fittedSize(stored.width, stored.height, pictureBoxSize, pictureBoxSize, fittedWidth, fittedHeight);
    // This holds only when a side fills the box. A smaller picture is enlarged by the player, as
    // 20 x 10 is to 260 x 130, so its fitted size differs from the stored one.
    if (stored.width == pictureBoxSize || stored.height == pictureBoxSize) {
      EXPECT_EQ(fittedWidth, stored.width);
      EXPECT_EQ(fittedHeight, stored.height);
    }
  }
}

// Within what JPEG at quality 90 keeps of a flat colour.
void expectNear(const uint8_t* pixel, int red, int green, int blue) {
  // Must stay below 16, the step between neighbouring pixels of samples::gradient, or a picture
  // shifted by one pixel would still pass.
  const int tolerance = 12;
  EXPECT_LE(std::abs(pixel[0] - red), tolerance);
  EXPECT_LE(std::abs(pixel[1] - green), tolerance);
  EXPECT_LE(std::abs(pixel[2] - blue), tolerance);
}

// Transparent pixels carry the same yellow as the opaque ones, so a conversion that merely dropped
// the alpha would show yellow on the left instead of the background.
TEST(PreparePicture, TransparencyIsLaidOnTheBackgroundColour) {
  Pixels flat{16, 16, 4, {}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t alpha = x < 8 ? 0 : 255;
      flat.data.insert(flat.data.end(), {250, 250, 0, alpha});
    }
  }
  Pixels stored = decoded(prepared(samples::png(flat)).bytes);
  // Stops the test before the offsets below, which assume rows of 16 pixels, could read outside
  // the data.
  ASSERT_EQ(stored.width, 16);
  // Row 5 is read at columns 1 and 14, well away from the edge at column 8, where JPEG compression
  // mixes the two colours.
  expectNear(&stored.data[(5 * 16 + 1) * 4], background.red, background.green, background.blue);
  expectNear(&stored.data[(5 * 16 + 14) * 4], 250, 250, 0);
  Pixels gif = decoded(prepared(samples::transparentGif).bytes);
  EXPECT_EQ(gif.data[3], 0);  // a GIF that fits keeps its own transparency
}

// Pixel (x, y) of samples::gradient has red 16x and green 16y: a picture turned
// a quarter clockwise has the stored bottom-left corner at its top left.
TEST(PreparePicture, ATurnedPhotoStandsUpright) {
  // The sides differ, so a picture left unturned already fails on its size.
  const int width = 12, height = 6;
  std::vector<uint8_t> photo = samples::withExif(samples::jpeg(samples::gradient(width, height, 3), 100),
                                                 samples::orientationTiff(6));
  Pixels upright = decoded(prepared(photo).bytes);
  ASSERT_EQ(upright.width, height);
  ASSERT_EQ(upright.height, width);
  // Three corners settle the direction of the turn. The top left comes from stored pixel (0, 5),
  // red 0 and green 80; the top right from (0, 0); the bottom left from (11, 5), red 176 and green
  // 80. Turned the other way, the top left would come from (11, 0), with red 176.
  expectNear(&upright.data[0], 0, (height - 1) * 16, 200);
  expectNear(&upright.data[(upright.width - 1) * 4], 0, 0, 200);
  expectNear(&upright.data[((upright.height - 1) * upright.width) * 4], (width - 1) * 16, (height - 1) * 16, 200);
}

// The JPEG is twice the box each way and still comes back byte for byte. The PNG has to be
// converted, but its width stays 520: with keepAsGiven a change of format brings no reduction.
TEST(PreparePicture, KeepingAsGivenConvertsOnlyWhatWindowsDoesNotShow) {
  PictureRequest keep = request;
  keep.keepAsGiven = true;
  std::vector<uint8_t> large = samples::jpeg(samples::gradient(520, 390, 3));
  PreparedPicture kept = prepared(large, keep);
  EXPECT_TRUE(kept.kept);
  EXPECT_EQ(kept.bytes, large);
  PreparedPicture png = prepared(samples::png(samples::gradient(520, 390, 3)), keep);
  EXPECT_FALSE(png.kept);
  EXPECT_EQ(png.width, 520);
  EXPECT_TRUE(isBaselineJpeg(png.bytes));
}

TEST(PreparePicture, RefusesWhatIsNoPicture) {
  struct Refused {
    const char* name;
    std::string bytes;
    // Null where the wording is left open; such a case must still be refused with some message.
    const char* error;
  };
  const std::vector<Refused> cases = {
      {"sound", "ID3\x03\x00\x00\x00", "not a BMP, GIF, JPEG or PNG picture"},
      {"empty", "", "not a BMP, GIF, JPEG or PNG picture"},
      {"a BMP header alone", "BM\x36\x00\x00\x00", nullptr},
      {"a JPEG cut short", "\xFF\xD8\xFF\xE0\x00\x10JFIF", nullptr},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPicture picture;
    std::string error;
    EXPECT_FALSE(preparePicture(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), request, picture,
                                error));
    EXPECT_FALSE(error.empty());
    if (c.error != nullptr) {
      EXPECT_EQ(error, c.error);
    }
  }
}

// Builds by hand the resources that the checks read, with one question and one code line for each
// picture. The map runs in rising order of id, so IMG 401 belongs to question 1, 402 to question 2
// and so on, as the expected messages count them. The count is written as a single char, which
// limits the pictures to what one byte can hold.
QuizResources pictureQuiz(const std::map<int, std::vector<uint8_t>>& pictures) {
  QuizResources resources;
  std::string text = std::string("\0\x02", 2) + static_cast<char>(pictures.size()) + "\x01" + "T|||||";
  for (size_t i = 0; i < pictures.size(); ++i) text += "A|q|";
  // The length is given because the literal starts with a zero byte, at which a string built from
  // the bare literal would end.
  text += std::string("\0\x5A\x5F\x96", 4);
  resources.quizText.found = true;
  resources.quizText.bytes.assign(text.begin(), text.end());
  resources.codesText.found = true;
  std::string codes;
  for (size_t i = 0; i < pictures.size(); ++i) codes += "c\r\n";
  resources.codesText.bytes.assign(codes.begin(), codes.end());
  for (const auto& [id, bytes] : pictures) {
    // The type comes from the bytes themselves, so a sample cannot be filed under a type it does
    // not have.
    resources.media[id] = sniffMediaType(bytes.data(), bytes.size());
    resources.mediaBytes[id] = bytes;
  }
  return resources;
}

// Makes one text of the list, so a single comparison covers the number, the order and the wording
// of the messages, and a failure prints them all.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(QuizpackCheck, NamesPicturesThatWindowsDoesNotShow) {
  QuizResources resources = pictureQuiz({{401, samples::progressiveJpegSample},
                                         {402, samples::cmykJpegSample},
                                         {403, samples::bmpWithHeader(samples::gradient(6, 4, 3), 108)},
                                         {404, samples::png(samples::gradient(6, 4, 3))},
                                         {405, samples::jpeg(samples::gradient(6, 4, 3))}});
  // IMG 405, a baseline JPEG, must give no line. The other four each name their own reason.
  EXPECT_EQ(joined(checkQuiz(resources)),
            "question 1: IMG 401 is a progressive JPEG, which Windows does not show: quizpack build converts it\n"
            "question 2: IMG 402 is a CMYK JPEG, which Windows does not show: quizpack build converts it\n"
            "question 3: IMG 403 is a BMP with an unusual header, which Windows does not show: quizpack build "
            "converts it\n"
            "question 4: IMG 404 is a PNG picture, which Windows does not show: quizpack build converts it\n");
  // All five pictures are far smaller than the box, so the check of sizes has nothing to say about
  // them.
  EXPECT_TRUE(checkPictureSizes(resources).empty());
}

// Twice the shown size passes, as 520 x 390 does at 260 x 195, and four times is reported, as 1040
// x 780 is. IMG 404 is stored 1200 x 200 but turned by its orientation, so it is measured upright:
// 200 x 1200, shown at 200 * 260 / 1200 = 43 wide.
TEST(QuizpackCheck, WarnsOfPicturesMuchLargerThanShown) {
  QuizResources resources = pictureQuiz({{401, samples::jpeg(samples::gradient(1040, 780, 3))},
                                         {402, samples::jpeg(samples::gradient(520, 390, 3))},
                                         {403, samples::jpeg(samples::gradient(100, 500, 3))},
                                         {404, samples::withExif(samples::jpeg(samples::gradient(1200, 200, 3)),
                                                                 samples::orientationTiff(8))}});
  // An oversized picture still shows, so the main check stays silent and only checkPictureSizes
  // reports it.
  EXPECT_TRUE(checkQuiz(resources).empty());
  EXPECT_EQ(joined(checkPictureSizes(resources)),
            "IMG 401 is 1040 x 780 pixels but shown at 260 x 195: every start decodes it whole; quizpack build "
            "reduces it\n"
            "IMG 404 is 200 x 1200 pixels but shown at 43 x 260: every start decodes it whole; quizpack build "
            "reduces it\n");
}

}  // namespace
