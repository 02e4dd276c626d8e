// Walks the marker segments at the head of a JPEG file, up to the start of its
// first scan, and notes what decides whether Windows' picture loader shows it:
// the kind of frame, its number of colour components, and where the EXIF data
// (an APP1 segment) lies. Every read is bounded by the given size.
#pragma once

#include <cstddef>
#include <cstdint>

// The start-of-frame markers: baseline is the only kind that every picture
// loader reads; progressive is what web pictures often are.
constexpr uint8_t baselineFrameMarker = 0xC0;
constexpr uint8_t progressiveFrameMarker = 0xC2;

struct JpegMarkers {
  bool startsAsJpeg = false;  // the file opens with the SOI marker
  uint8_t frameMarker = 0;    // 0 when no start-of-frame segment came before the scan
  int precision = 0;          // bits per sample
  int width = 0;
  int height = 0;
  int components = 0;  // 1 grey, 3 colour, 4 CMYK or YCCK
  size_t exifOffset = 0;  // the TIFF data of the first "Exif" APP1 segment
  size_t exifSize = 0;    // 0 when there is none
};

JpegMarkers scanJpegMarkers(const uint8_t* bytes, size_t size);
