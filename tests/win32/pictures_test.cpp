// Pictures decoded from this test program's own "IMG" resources (made by
// tests.cmake, listed in test_media.rc) and fitted into the 260 x 260 box.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "media_test_support.h"
#include "quiz/quiz_resources.h"
#include "ui/questions/pictures.h"

namespace {

// The two-colour pictures also serve ScaledPixels, where the place of each half matters; for the
// others only the size is checked.
constexpr int wideBmp = 10401;          // 520 x 260, green over yellow
constexpr int halvesGif = 10402;        // 100 x 50, red beside blue
constexpr int tallJpeg = 10403;         // 45 x 100
constexpr int smallSquareGif = 10404;   // 30 x 30
constexpr int largeSquareJpeg = 10405;  // 300 x 300
constexpr int noiseBytes = 10406;
constexpr int redIcon = 10407;
constexpr int lowSound = 403;  // an MP3 file
constexpr int missingPicture = 10499;
constexpr int box = 260;

SIZE bitmapSize(HBITMAP bitmap) {
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

// Null means either that the resource was not found or that its bytes could not be decoded. A
// bitmap that is returned belongs to the caller, who deletes it.
HBITMAP decodeResource(int id) {
  const uint8_t* bytes = nullptr;
  DWORD size = 0;
  if (!findQuizResource("IMG", id, bytes, size)) return nullptr;
  return decodePicture(bytes, size);
}

class PictureTest : public testing::Test {
 protected:
  // With no quiz module set, resources are looked up in this test program, whatever an earlier
  // test had chosen.
  void SetUp() override { resourceModule = nullptr; }
};

// The longer side fills the box and the other keeps the proportion: 520 x 260 is halved to 260 x
// 130. For 45 x 100 the exact width would be 45 * 260 / 100 = 117, but 116 is expected, so the
// rounding of the scaling is pinned as well.
struct FitCase {
  const char* name;
  int id;
  int width, height;              // the picture's own size
  int fittedWidth, fittedHeight;  // in the box
};

class FittedPicture : public PictureTest, public testing::WithParamInterface<FitCase> {};

TEST_P(FittedPicture, DecodesAtItsOwnSizeAndFitsTheBox) {
  const FitCase c = GetParam();
  HBITMAP picture = decodeResource(c.id);
  ASSERT_NE(picture, nullptr);
  SIZE own = bitmapSize(picture);
  EXPECT_EQ(own.cx, c.width);
  EXPECT_EQ(own.cy, c.height);

  // Scaling makes a second bitmap and leaves the first at its own size, which is measured again
  // below; both have to be deleted.
  HBITMAP scaled = scaleToBox(picture, box, box);
  ASSERT_NE(scaled, nullptr);
  SIZE fitted = bitmapSize(scaled);
  EXPECT_EQ(fitted.cx, c.fittedWidth);
  EXPECT_EQ(fitted.cy, c.fittedHeight);
  SIZE after = bitmapSize(picture);
  EXPECT_EQ(after.cx, c.width);
  EXPECT_EQ(after.cy, c.height);
  DeleteObject(scaled);
  DeleteObject(picture);

  // The one-step call must reach the same size as decoding and scaling separately.
  HBITMAP loaded = loadScaledPicture(c.id, box, box);
  ASSERT_NE(loaded, nullptr);
  SIZE loadedSize = bitmapSize(loaded);
  EXPECT_EQ(loadedSize.cx, c.fittedWidth);
  EXPECT_EQ(loadedSize.cy, c.fittedHeight);
  DeleteObject(loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FittedPicture,
    testing::Values(FitCase{"WideBmpIsReduced", wideBmp, 520, 260, 260, 130},
                    FitCase{"GifIsEnlarged", halvesGif, 100, 50, 260, 130},
                    FitCase{"TallJpegLosesAColumnToRounding", tallJpeg, 45, 100, 116, 260},
                    FitCase{"SmallSquareGif", smallSquareGif, 30, 30, 260, 260},
                    FitCase{"LargeSquareJpeg", largeSquareJpeg, 300, 300, 260, 260}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

struct NoPictureCase {
  const char* name;
  int id;
};

class NoPicture : public PictureTest, public testing::WithParamInterface<NoPictureCase> {};

// Both ways in are tried: the decoding alone, and the call that would go on to scale its result. A
// failed decoding must not reach the caller as an empty bitmap.
TEST_P(NoPicture, GivesNoBitmap) {
  const NoPictureCase c = GetParam();
  EXPECT_EQ(decodeResource(c.id), nullptr);
  EXPECT_EQ(loadScaledPicture(c.id, box, box), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Resources, NoPicture,
                         testing::Values(NoPictureCase{"Mp3Sound", lowSound}, NoPictureCase{"RandomBytes", noiseBytes},
                                         NoPictureCase{"Icon", redIcon}, NoPictureCase{"Missing", missingPicture}),
                         [](const testing::TestParamInfo<NoPictureCase>& info) { return std::string(info.param.name); });

TEST_F(PictureTest, NothingToDecodeOrScaleGivesNoBitmap) {
  const uint8_t byte = 0x42;
  EXPECT_EQ(decodePicture(nullptr, 0), nullptr);
  // Here the pointer and the size are valid, so the refusal has to come from the content and not
  // from a check for null.
  EXPECT_EQ(decodePicture(&byte, 1), nullptr);
  EXPECT_EQ(scaleToBox(nullptr, box, box), nullptr);
  HBITMAP picture = decodeResource(halvesGif);
  ASSERT_NE(picture, nullptr);
  // A box without width gives no bitmap even for a good picture, and the source still belongs to
  // the test.
  EXPECT_EQ(scaleToBox(picture, 0, box), nullptr);
  DeleteObject(picture);
}

// The scaled copy is a colour bitmap like the screen, and each half of a
// two-colour picture keeps its colour away from the seam.
struct PixelCase {
  // The points are in the scaled picture. The GIF becomes 260 x 130 with its seam at x = 130, so
  // 30 and 230 each lie 100 pixels away; the BMP's seam is at y = 65, and 20 and 110 lie 45 away.
  const char* name;
  int id;
  POINT first, second;
  COLORREF firstColour, secondColour;
};

class ScaledPixels : public PictureTest, public testing::WithParamInterface<PixelCase> {};

// Each channel may be off by 40, so 192 accepts 152 to 232. The two halves of a picture differ by
// 255 in at least one channel, so swapped halves still fail.
void expectNear(COLORREF seen, COLORREF wanted) {
  EXPECT_NEAR(GetRValue(seen), GetRValue(wanted), 40) << std::hex << seen;
  EXPECT_NEAR(GetGValue(seen), GetGValue(wanted), 40) << std::hex << seen;
  EXPECT_NEAR(GetBValue(seen), GetBValue(wanted), 40) << std::hex << seen;
}

TEST_P(ScaledPixels, KeepTheirColours) {
  const PixelCase c = GetParam();
  HBITMAP scaled = loadScaledPicture(c.id, box, box);
  ASSERT_NE(scaled, nullptr);
  BITMAP info = {};
  GetObjectA(scaled, sizeof info, &info);
  HDC screen = GetDC(nullptr);
  // The products are compared because a colour depth may be split differently between planes and
  // bits per pixel.
  EXPECT_EQ(info.bmBitsPixel * info.bmPlanes, GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES));
  HDC context = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(context, scaled);
  expectNear(GetPixel(context, c.first.x, c.first.y), c.firstColour);
  expectNear(GetPixel(context, c.second.x, c.second.y), c.secondColour);
  // The bitmap must leave the context before it can be deleted.
  SelectObject(context, old);
  DeleteDC(context);
  ReleaseDC(nullptr, screen);
  DeleteObject(scaled);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ScaledPixels,
    testing::Values(PixelCase{"GifLeftAndRight", halvesGif, {30, 65}, {230, 65}, RGB(255, 0, 0), RGB(0, 0, 255)},
                    PixelCase{"BmpTopAndBottom", wideBmp, {130, 20}, {130, 110}, RGB(0, 192, 0),
                              RGB(255, 255, 0)}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// Each decoding initialises COM for itself and must end it again on every
// path, whether or not the caller had COM running.
void expectComLeftAsFound() {
  // Everything below rests on a thread without COM; if it were already running, the checks after
  // each decoding would say nothing.
  ASSERT_FALSE(comInitialised());
  // One picture that decodes and two that do not, so that the successful and the failing ways out
  // are both taken.
  for (int id : {halvesGif, noiseBytes, redIcon}) {
    HBITMAP picture = decodeResource(id);
    if (picture != nullptr) DeleteObject(picture);
    EXPECT_FALSE(comInitialised()) << "after resource " << id;
  }
  // S_OK, not S_FALSE, shows that this is the thread's first initialisation. A decoding that ended
  // COM once too often would now take it away from the caller.
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  for (int id : {halvesGif, noiseBytes}) {
    HBITMAP picture = decodeResource(id);
    if (picture != nullptr) DeleteObject(picture);
    EXPECT_TRUE(comInitialised()) << "after resource " << id;
  }
  // One call must be enough to end COM: a decoding that failed to balance its own start would
  // leave it running here.
  CoUninitialize();
  EXPECT_FALSE(comInitialised());
}

TEST_F(PictureTest, DecodingLeavesComAsItFoundIt) { runOnThreadWithoutInputMethod(expectComLeftAsFound); }

}  // namespace
