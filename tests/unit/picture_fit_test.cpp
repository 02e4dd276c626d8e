#include <gtest/gtest.h>

#include "quiz/picture_fit.h"

namespace {

struct FitCase {
  int width, height, boxWidth, boxHeight;
  int fittedWidth, fittedHeight;
};

class FittedSize : public testing::TestWithParam<FitCase> {};

TEST_P(FittedSize, KeepsProportionsAndFillsOneSide) {
  const FitCase c = GetParam();
  int width = -1, height = -1;
  fittedSize(c.width, c.height, c.boxWidth, c.boxHeight, width, height);
  EXPECT_EQ(width, c.fittedWidth);
  EXPECT_EQ(height, c.fittedHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FittedSize,
    testing::Values(FitCase{520, 260, 260, 260, 260, 130},    // reduced
                    FitCase{100, 50, 260, 260, 260, 130},     // enlarged
                    FitCase{45, 100, 260, 260, 116, 260},     // 116.99999... truncated
                    FitCase{260, 260, 260, 260, 260, 260},
                    FitCase{7, 7, 260, 260, 260, 260},
                    FitCase{4000, 4000, 260, 260, 260, 260},
                    FitCase{1, 1000, 260, 260, 0, 260},       // too thin to keep a column
                    FitCase{100, 8267, 260, 260, 3, 260},     // 8267 x (260 / 8267) rounds below 260
                    FitCase{300, 100, 260, 130, 260, 86},     // a box that is not square
                    FitCase{100, 300, 260, 130, 43, 130}));

INSTANTIATE_TEST_SUITE_P(
    NothingToFit, FittedSize,
    testing::Values(FitCase{0, 100, 260, 260, 0, 0}, FitCase{100, 0, 260, 260, 0, 0},
                    FitCase{-45, 100, 260, 260, 0, 0}, FitCase{45, -100, 260, 260, 0, 0},
                    FitCase{45, 100, 0, 260, 0, 0}, FitCase{45, 100, 260, -1, 0, 0}));

// Against exact integer arithmetic: the filling side is the box size, and the
// other side is the exact product rounded down, or one less where extended
// precision lands just under a whole number.
TEST(FittedSize, StaysWithinOneOfTheExactProductForEverySmallPicture) {
  const int box = 260;
  for (int w = 1; w <= 600; ++w) {
    for (int h = 1; h <= 600; ++h) {
      int width, height;
      fittedSize(w, h, box, box, width, height);
      const bool widthFills = w >= h;
      const int filling = widthFills ? width : height;
      const int other = widthFills ? height : width;
      const long long exact = widthFills ? 1LL * h * box / w : 1LL * w * box / h;
      ASSERT_EQ(filling, box) << w << "x" << h;
      ASSERT_TRUE(other == exact || other == exact - 1) << w << "x" << h << " gave " << other;
    }
  }
}

}  // namespace
