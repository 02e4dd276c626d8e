// Turns decoded pixels upright from their EXIF orientation (1 to 8): mirrored,
// turned by a half, or turned by a quarter either way, with or without a mirror.
#pragma once

#include <cstdint>
#include <vector>

struct Pixels {
  int width = 0;
  int height = 0;
  int channels = 0;           // bytes per pixel
  std::vector<uint8_t> data;  // rows top to bottom, no padding
};

// Orientations 5 to 8 turn the picture by a quarter: width and height swap.
bool swapsSides(int orientation);

// The upright picture; an orientation outside 2 to 8 gives the pixels unchanged.
Pixels orientPixels(const Pixels& stored, int orientation);
