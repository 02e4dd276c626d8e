// Reads the orientation tag of a picture's EXIF data: how the camera held the
// picture, so that it can be turned upright. Small and bounded: only the first
// directory (IFD0), which holds the tag, is read.
#pragma once

#include <cstddef>
#include <cstdint>

// The eight orientations of the EXIF standard; 1 is upright as stored.
constexpr int uprightOrientation = 1;
constexpr int highestOrientation = 8;

// tiff is the TIFF data that follows "Exif\0\0" in the APP1 segment. Returns
// the orientation, 1 to 8, or 1 when the data is damaged, holds no
// orientation, or names one outside 1 to 8.
int readExifOrientation(const uint8_t* tiff, size_t size);

// The orientation of a JPEG file (from its EXIF data); 1 for any other file.
int jpegOrientation(const uint8_t* bytes, size_t size);
