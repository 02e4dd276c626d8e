// What a picture file declares and whether its bytes hold all of it, read from
// its own structure before any decoder allocates for it: the size in its
// header, and for GIF (blocks up to the trailer), PNG (chunks up to IEND) and
// uncompressed BMP (every row inside the file) that the data reaches the end
// of the picture. JPEG is walked by jpeg_walk.h, run-length BMP by bmp_rle.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "media_type.h"

struct DeclaredPicture {
  bool known = false;  // the header is there and gives a size
  int width = 0;
  int height = 0;
};

// For BMP, GIF, JPEG (its first frame header) and PNG.
DeclaredPicture declaredPicture(MediaType type, const uint8_t* bytes, size_t size);

// For GIF, PNG and BMP; true for other types. reason tells what is wrong.
bool holdsWholePicture(MediaType type, const uint8_t* bytes, size_t size, std::string& reason);

// Whether the bytes could hold as many pixels as the header declares, for
// formats whose compression has a bound: deflate (PNG) gives at most about
// 1032 bytes for one, LZW (GIF) at most about 2730 pixels for a byte, run
// lengths (BMP) 255 pixels for two bytes. A bomb declares more; reason says so.
bool couldHoldDeclared(MediaType type, const uint8_t* bytes, size_t size, const DeclaredPicture& declared,
                       std::string& reason);
