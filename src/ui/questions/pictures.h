// Pictures of a picture quiz: an "IMG" resource decoded by the system's OLE
// picture loader and scaled into a box with its proportions kept.
#pragma once

#include <windows.h>

#include <cstdint>

// A new screen-compatible bitmap of the picture in resource "IMG" resourceId,
// fitted into the box; null when the resource is missing or is no bitmap
// picture. The caller owns the bitmap.
HBITMAP loadScaledPicture(int resourceId, int boxWidth, int boxHeight);

// A bitmap of the picture's own size from a whole picture file (BMP, JPEG,
// GIF...), or null. Icons and metafiles give null. The caller owns it.
HBITMAP decodePicture(const uint8_t* bytes, DWORD size);

// A new screen-compatible bitmap of the fitted size, stretched with HALFTONE;
// the given bitmap is left as it is. Null when nothing would be left to draw.
HBITMAP scaleToBox(HBITMAP bitmap, int boxWidth, int boxHeight);
