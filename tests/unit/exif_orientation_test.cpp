// The JPEG marker walk and the EXIF orientation reader: every orientation in
// both byte orders, and data that is cut, damaged or of another kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../tools/quizpack/exif_orientation.h"
#include "../../tools/quizpack/jpeg_markers.h"
#include "picture_samples.h"

namespace {

// The result is 1, upright, whenever no usable orientation is found, so a caller has no separate
// failure to handle.
int orientationOf(const std::vector<uint8_t>& tiff) { return readExifOrientation(tiff.data(), tiff.size()); }

TEST(ExifOrientation, ReadsEachOrientationInBothByteOrders) {
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE(orientation);
    EXPECT_EQ(orientationOf(samples::orientationTiff(orientation, true)), orientation);
    EXPECT_EQ(orientationOf(samples::orientationTiff(orientation, false)), orientation);
  }
}

// Offsets in the sample block: header 8 bytes, entry count, the resolution
// entry at 10, the orientation entry at 22 (tag, type at 24, count at 26,
// value at 30).
TEST(ExifOrientation, DamagedOrOddDataReadsAsUpright) {
  struct Case {
    const char* name;
    // The bytes overwrite the block from this offset on and its size stays the same, so each case
    // differs from a good block in one field only.
    size_t at;
    std::vector<uint8_t> bytes;
  };
  // The sample is little-endian here, so {9, 0} reads as 9. With the entry count lowered to 1 the
  // walk ends at offset 22, just before the orientation entry. The offset 0xFFFFFFFE lies so near
  // the top of 32 bits that adding the two bytes of the entry count would wrap to 0 and pass a
  // careless bounds check.
  const std::vector<Case> cases = {
      {"orientation 0", 30, {0, 0}},
      {"orientation 9", 30, {9, 0}},
      {"a LONG value", 24, {4, 0}},
      {"two values", 26, {2, 0, 0, 0}},
      {"unknown byte order", 0, {'I', 'M'}},
      {"wrong magic number", 2, {43, 0}},
      {"directory inside the header", 4, {4, 0, 0, 0}},
      {"directory past the end", 4, {0xF0, 0, 0, 0}},
      {"directory offset near 4 GB", 4, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"one entry only: the orientation is not read", 8, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from orientation 6, because a block left at 1 would give the expected answer even if
    // the damage went unnoticed.
    std::vector<uint8_t> tiff = samples::orientationTiff(6);
    std::copy(c.bytes.begin(), c.bytes.end(), tiff.begin() + c.at);
    EXPECT_EQ(orientationOf(tiff), 1);
  }
}

TEST(ExifOrientation, AnEntryCountBeyondTheDataStopsAtTheData) {
  std::vector<uint8_t> tiff = samples::orientationTiff(8);
  // The two bytes make the count 65535, which would need 65535 * 12 = 786420 bytes of entries. The
  // walk has to stop at the end of the data, yet still use the orientation entry, which lies whole
  // within it.
  tiff[8] = 0xFF;
  tiff[9] = 0xFF;
  EXPECT_EQ(orientationOf(tiff), 8);
}

TEST(ExifOrientation, EveryCutOfTheDataIsReadWithinItsBounds) {
  const std::vector<uint8_t> tiff = samples::orientationTiff(3);
  const size_t orientationEnd = 34;  // the entry ends after its value field
  // Runs from no bytes at all to the whole block. Up to 33 bytes the orientation entry is
  // incomplete and the answer is 1; from 34 on it is 3, so whatever follows the entry is not
  // needed.
  for (size_t size = 0; size <= tiff.size(); ++size) {
    SCOPED_TRACE(size);
    // A copy of just that many bytes, so that the sanitizer sees any read beyond.
    std::vector<uint8_t> cut(tiff.begin(), tiff.begin() + size);
    EXPECT_EQ(readExifOrientation(cut.data(), cut.size()), size >= orientationEnd ? 3 : 1);
  }
}

// A JPEG without an EXIF segment and a PNG both give 1. The turned sample uses the other byte
// order, so the order is also checked through the segment and not just on a bare block.
TEST(JpegOrientation, ComesFromTheExifSegmentOfAJpegOnly) {
  std::vector<uint8_t> plain = samples::jpeg(samples::gradient(4, 2, 3));
  EXPECT_EQ(jpegOrientation(plain.data(), plain.size()), 1);
  std::vector<uint8_t> turned = samples::withExif(plain, samples::orientationTiff(6, false));
  EXPECT_EQ(jpegOrientation(turned.data(), turned.size()), 6);
  std::vector<uint8_t> png = samples::png(samples::gradient(4, 2, 3));
  EXPECT_EQ(jpegOrientation(png.data(), png.size()), 1);
}

TEST(JpegMarkers, NameTheFrameKindComponentsAndSize) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint8_t frame;
    int components;
    int width;
    int height;
  };
  // The samples differ in one respect each: the progressive one in its frame marker, the CMYK one
  // in its four components. Width and height are unequal throughout, so that exchanging them would
  // show.
  const std::vector<Case> cases = {
      {"baseline colour", samples::jpeg(samples::gradient(5, 3, 3)), baselineFrameMarker, 3, 5, 3},
      {"progressive", samples::progressiveJpegSample, progressiveFrameMarker, 3, 16, 8},
      {"CMYK", samples::cmykJpegSample, baselineFrameMarker, 4, 16, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JpegMarkers markers = scanJpegMarkers(c.bytes.data(), c.bytes.size());
    EXPECT_TRUE(markers.startsAsJpeg);
    EXPECT_EQ(markers.frameMarker, c.frame);
    EXPECT_EQ(markers.precision, 8);
    EXPECT_EQ(markers.components, c.components);
    EXPECT_EQ(markers.width, c.width);
    EXPECT_EQ(markers.height, c.height);
  }
}

TEST(JpegMarkers, FillBytesAreSkippedAndADamagedHeadEndsTheWalk) {
  std::vector<uint8_t> jpeg = samples::jpeg(samples::gradient(5, 3, 3));
  std::vector<uint8_t> filled = jpeg;
  // Offset 2 is just behind the start-of-image marker. JPEG allows any number of FF bytes before a
  // marker code, so the walk must pass over them to the next segment.
  filled.insert(filled.begin() + 2, {0xFF, 0xFF});
  EXPECT_EQ(scanJpegMarkers(filled.data(), filled.size()).frameMarker, baselineFrameMarker);
  std::vector<uint8_t> damaged = jpeg;
  damaged[2] = 0x00;  // no marker where the first segment should start
  EXPECT_EQ(scanJpegMarkers(damaged.data(), damaged.size()).frameMarker, 0);
  // The frame header of this sample is not complete within its first 23 bytes, so each of these
  // cuts must end the walk with marker 0, meaning that no frame was found.
  for (size_t size = 0; size < 24; ++size) {
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + size);
    EXPECT_EQ(scanJpegMarkers(cut.data(), cut.size()).frameMarker, 0) << size;
  }
  std::vector<uint8_t> gif = samples::transparentGif;
  EXPECT_FALSE(scanJpegMarkers(gif.data(), gif.size()).startsAsJpeg);
}

}  // namespace
