#include "oriented_pixels.h"

#include <cstring>

namespace {

struct Point {
  int x;
  int y;
};

// Where upright pixel (x, y) is stored, for a stored picture of width w and
// height h. Each case follows the tag's meaning: which side of the upright
// picture the stored first row and first column are.
Point storedPoint(int orientation, int x, int y, int w, int h) {
  switch (orientation) {
    case 2: return {w - 1 - x, y};          // mirrored left to right
    case 3: return {w - 1 - x, h - 1 - y};  // turned by a half
    case 4: return {x, h - 1 - y};          // mirrored top to bottom
    case 5: return {y, x};                  // first row on the left, first column on top
    case 6: return {y, h - 1 - x};          // first row on the right: turn a quarter clockwise
    case 7: return {w - 1 - y, h - 1 - x};  // first row on the right, first column at the bottom
    case 8: return {w - 1 - y, x};          // first row on the left: turn a quarter anticlockwise
    default: return {x, y};
  }
}

}  // namespace

bool swapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

Pixels orientPixels(const Pixels& stored, int orientation) {
  if (orientation < 2 || orientation > 8) return stored;
  Pixels upright;
  upright.channels = stored.channels;
  upright.width = swapsSides(orientation) ? stored.height : stored.width;
  upright.height = swapsSides(orientation) ? stored.width : stored.height;
  upright.data.resize(stored.data.size());
  const size_t pixelSize = static_cast<size_t>(stored.channels);
  for (int y = 0; y < upright.height; ++y) {
    for (int x = 0; x < upright.width; ++x) {
      Point from = storedPoint(orientation, x, y, stored.width, stored.height);
      size_t source = (static_cast<size_t>(from.y) * stored.width + from.x) * pixelSize;
      size_t target = (static_cast<size_t>(y) * upright.width + x) * pixelSize;
      std::memcpy(&upright.data[target], &stored.data[source], pixelSize);
    }
  }
  return upright;
}
