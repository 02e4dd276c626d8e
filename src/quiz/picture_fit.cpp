#include "quiz/picture_fit.h"

void fittedSize(int width, int height, int boxWidth, int boxHeight, int& fittedWidth, int& fittedHeight) {
  fittedWidth = 0;
  fittedHeight = 0;
  if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return;
  const long double widthRatio = static_cast<long double>(boxWidth) / width;
  const long double heightRatio = static_cast<long double>(boxHeight) / height;
  // The filling side is set to the box size outright: the product height x
  // (boxHeight / height) rounds below boxHeight for a few heights (8267 in a
  // 260 box), and truncation would then leave a one-pixel gap.
  if (widthRatio <= heightRatio) {
    fittedWidth = boxWidth;
    fittedHeight = widthRatio == heightRatio ? boxHeight : static_cast<int>(height * widthRatio);
  } else {
    fittedHeight = boxHeight;
    fittedWidth = static_cast<int>(width * heightRatio);
  }
}
