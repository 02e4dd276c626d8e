// Turning decoded pixels upright, for each of the eight EXIF orientations.
#include <gtest/gtest.h>

#include <vector>

#include "../../tools/quizpack/oriented_pixels.h"

namespace {

// The stored 3 x 2 picture, one byte a pixel:  0 1 2
//                                               3 4 5
TEST(OrientPixels, EachOrientationPutsEveryPixelInItsPlace) {
  // Six different values, so a pixel in the wrong place shows, and unequal sides, so a forgotten
  // swap of width and height shows too.
  const Pixels stored{3, 2, 1, {0, 1, 2, 3, 4, 5}};
  struct Case {
    int orientation;
    int width;
    int height;
    std::vector<uint8_t> upright;
  };
  // Orientations 5 to 8 swap the sides. For 6 the stored columns, read from the bottom up, become
  // the rows: column 0 holds 0 over 3 and gives 3 0. Values outside 1 to 8, here 0 and 9, leave
  // the picture as stored.
  const std::vector<Case> cases = {
      {1, 3, 2, {0, 1, 2, 3, 4, 5}},  {2, 3, 2, {2, 1, 0, 5, 4, 3}}, {3, 3, 2, {5, 4, 3, 2, 1, 0}},
      {4, 3, 2, {3, 4, 5, 0, 1, 2}},  {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
      {7, 2, 3, {5, 2, 4, 1, 3, 0}},  {8, 2, 3, {2, 5, 1, 4, 0, 3}}, {0, 3, 2, {0, 1, 2, 3, 4, 5}},
      {9, 3, 2, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    Pixels upright = orientPixels(stored, c.orientation);
    EXPECT_EQ(upright.width, c.width);
    EXPECT_EQ(upright.height, c.height);
    EXPECT_EQ(upright.data, c.upright);
  }
}

TEST(OrientPixels, MovesWholePixelsOfSeveralBytes) {
  const Pixels stored{2, 1, 3, {1, 2, 3, 4, 5, 6}};
  // A quarter turn of a single row keeps the order of the bytes and changes just the shape, from 2
  // x 1 to 1 x 2.
  Pixels upright = orientPixels(stored, 6);
  EXPECT_EQ(upright.width, 1);
  EXPECT_EQ(upright.height, 2);
  EXPECT_EQ(upright.data, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  // Mirroring swaps the two pixels but keeps the bytes inside each: 4 5 6 1 2 3, not 6 5 4 3 2 1.
  EXPECT_EQ(orientPixels(stored, 2).data, (std::vector<uint8_t>{4, 5, 6, 1, 2, 3}));
}

}  // namespace
