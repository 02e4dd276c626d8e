// BMPs compressed with run lengths (BI_RLE8 and BI_RLE4), which Windows shows
// and stb_image does not read: decoded here, every read and write bounded.
// Pixels that the runs skip (a delta, or a line ended early) are transparent,
// so that they show the quiz's background.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "oriented_pixels.h"

// Whether the file is a BMP with a 40-byte or longer header that says RLE8 or RLE4.
bool isRunLengthBmp(const uint8_t* bytes, size_t size);

// RGBA, top row first. false with the reason when the header is not sound or
// the runs end before the picture does. The caller has checked the declared
// size against its bounds.
bool decodeRunLengthBmp(const uint8_t* bytes, size_t size, Pixels& rgba, std::string& error);
