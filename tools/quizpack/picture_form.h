// What a picture file is, seen from the player: its size, its EXIF orientation,
// and whether Windows' own picture loader (OleLoadPicture) shows it. Windows
// shows baseline JPEG in grey or colour, GIF, and BMP with the common 40-byte
// header; Wine also shows PNG and progressive JPEG, Windows does not.
#pragma once

#include <cstddef>
#include <cstdint>

#include "media_type.h"

enum class PictureForm {
  shownByWindows,
  png,
  progressiveJpeg,
  cmykJpeg,
  otherJpeg,   // extended, lossless, arithmetic-coded or not 8 bits a sample
  unusualBmp,  // a header other than the 40-byte BITMAPINFOHEADER
  notPicture,
};

struct PictureFacts {
  MediaType type = MediaType::none;
  PictureForm form = PictureForm::notPicture;
  bool sizeKnown = false;  // the header gave a size; decoding may still fail
  int width = 0;           // as stored, before any orientation
  int height = 0;
  int orientation = 1;  // EXIF, JPEG only
};

PictureFacts inspectPicture(const uint8_t* bytes, size_t size);

// For messages: "a PNG picture", "a progressive JPEG", ...
const char* describePictureForm(PictureForm form);
