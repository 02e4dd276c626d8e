/*
 * Finds the orientation value in Exif data, either given directly or located inside a JPEG by the
 * marker scan. It reads the byte order, the TIFF magic number and the first directory, then looks
 * for the orientation entry. Whatever is missing, malformed or out of range gives the upright
 * orientation, so callers get no separate error.
 */
#include "exif_orientation.h"

#include "jpeg_markers.h"

namespace {

constexpr size_t tiffHeaderSize = 8;
constexpr size_t directoryEntrySize = 12;
constexpr uint16_t tiffMagic = 42;
constexpr uint16_t orientationTag = 0x0112;
constexpr uint16_t shortType = 3;

// The byte order that the TIFF header names: "II" little-endian, "MM" big-endian.
struct TiffReader {
  const uint8_t* bytes;
  size_t size;
  bool littleEndian;

  // Neither read checks size; the caller must know that the bytes are there.
  uint16_t read16(size_t offset) const {
    uint16_t a = bytes[offset], b = bytes[offset + 1];
    return static_cast<uint16_t>(littleEndian ? a | (b << 8) : (a << 8) | b);
  }
  uint32_t read32(size_t offset) const {
    // In little-endian data the low half comes first: 08 00 00 00 has low 8 and high 0, which
    // gives 8.
    uint32_t high = read16(offset + (littleEndian ? 2 : 0));
    uint32_t low = read16(offset + (littleEndian ? 0 : 2));
    return (high << 16) | low;
  }
};

bool readByteOrder(const uint8_t* tiff, size_t size, bool& littleEndian) {
  if (size < tiffHeaderSize) return false;
  if (tiff[0] == 'I' && tiff[1] == 'I') {
    littleEndian = true;
  } else if (tiff[0] == 'M' && tiff[1] == 'M') {
    littleEndian = false;
  } else {
    return false;
  }
  return true;
}

int orientationOf(const TiffReader& reader, size_t entry) {
  // An entry holds its tag at 0, type at 2, count at 4 and value at 8.
  if (reader.read16(entry + 2) != shortType || reader.read32(entry + 4) != 1) return uprightOrientation;
  int value = reader.read16(entry + 8);  // a single SHORT sits at the start of the value field
  return value >= uprightOrientation && value <= highestOrientation ? value : uprightOrientation;
}

}  // namespace

int readExifOrientation(const uint8_t* tiff, size_t size) {
  bool littleEndian = false;
  if (tiff == nullptr || !readByteOrder(tiff, size, littleEndian)) return uprightOrientation;
  TiffReader reader{tiff, size, littleEndian};
  if (reader.read16(2) != tiffMagic) return uprightOrientation;
  size_t directory = reader.read32(4);
  // size is at least 8 here, so size - 2 cannot wrap, and the two bytes of the entry count are
  // sure to be inside.
  if (directory < tiffHeaderSize || directory > size - 2) return uprightOrientation;
  size_t count = reader.read16(directory);
  size_t entries = directory + 2;
  // At most as many entries as fit in the data.
  size_t fitting = (size - entries) / directoryEntrySize;
  if (count > fitting) count = fitting;
  for (size_t i = 0; i < count; ++i) {
    size_t entry = entries + i * directoryEntrySize;
    // The first orientation entry decides, even when its value turns out to be unusable.
    if (reader.read16(entry) == orientationTag) return orientationOf(reader, entry);
  }
  return uprightOrientation;
}

int jpegOrientation(const uint8_t* bytes, size_t size) {
  JpegMarkers markers = scanJpegMarkers(bytes, size);
  // A size of 0 means the scan gave no Exif data to read.
  if (markers.exifSize == 0) return uprightOrientation;
  return readExifOrientation(bytes + markers.exifOffset, markers.exifSize);
}
