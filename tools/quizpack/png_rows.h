// A PNG too large to decode whole (a scanned page of 35 megapixels, say),
// read a few rows at a time: its image data inflated by zlib as it goes, each
// row unfiltered against the one before it, and every square of factor x
// factor pixels averaged into one. What it holds is two rows and a row of
// sums, whatever the picture's size. Interlaced PNG is not read this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "oriented_pixels.h"

// RGBA pixels of ceil(width / factor) x ceil(height / factor). False, with the
// reason, for a PNG this cannot read: damaged data, an interlaced picture
// (interlaced set), a form the format does not have.
bool decodePngReduced(const uint8_t* bytes, size_t size, int factor, Pixels& rgba, bool& interlaced,
                      std::string& error);
