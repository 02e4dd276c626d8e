// Walks a whole JPEG file, every segment and every scan, within its bytes: it
// tells whether the picture's data is all there and sound, before any decoder
// allocates for it, and refuses what stb_image mishandles (a Huffman table of
// more than 256 codes, codes that overflow their length). Huffman-coded
// sequential frames (baseline or extended, 8 bits a sample) are decoded block
// by block; of each block only the DC coefficient is kept, which is the mean
// of its 8 x 8 pixels: that gives the picture at an eighth of its size, with
// memory for an eighth of an eighth of its pixels. Progressive and other
// frames are walked segment by segment up to the end-of-image marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "oriented_pixels.h"

enum class JpegWalkResult {
  complete,
  truncated,  // the file ends before the picture does
  damaged,    // a segment or the coded data is not sound
  tooSmall,   // the frame declares more blocks than its bytes can code
  unsupported,
};

struct JpegWalk {
  JpegWalkResult result = JpegWalkResult::damaged;
  std::string reason;  // for messages, when not complete
  bool sequential = false;  // a Huffman-coded sequential frame, which the walk decoded
  int width = 0;
  int height = 0;
  int components = 0;
};

// With eighth non-null and the frame sequential, also gives the picture at an
// eighth of its size (each side rounded up), as RGBA.
JpegWalk walkJpeg(const uint8_t* bytes, size_t size, Pixels* eighth = nullptr);
