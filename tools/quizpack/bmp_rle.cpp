/*
 * Recognises BMPs whose pixels are run-length coded and turns them into RGBA. Both entry points
 * use the same header reader, so a file that is not recognised is not decoded either. The decoder
 * checks depth, size, palette and data offset, then walks the codes and passes pixels, skips and
 * line ends to a canvas, which keeps the writing position and clips. A failed decode leaves the
 * picture empty and the reason in error.
 */
#include "bmp_rle.h"

#include <vector>

#include "byte_order.h"

namespace {

constexpr size_t fileHeaderSize = 14;
constexpr uint32_t infoHeaderSize = 40;
constexpr uint32_t rle8 = 1;
constexpr uint32_t rle4 = 2;
constexpr size_t paletteEntrySize = 4;
constexpr uint8_t escape = 0;
constexpr uint8_t endOfLine = 0;
constexpr uint8_t endOfBitmap = 1;
constexpr uint8_t delta = 2;

struct RunLengthHeader {
  uint32_t dataOffset = 0;
  uint32_t headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;
  int bitsPerPixel = 0;
  uint32_t compression = 0;
  uint32_t coloursUsed = 0;
};

bool readHeader(const uint8_t* bytes, size_t size, RunLengthHeader& header) {
  // The last field read below ends at byte 50, inside the 54 bytes asked for here.
  if (size < fileHeaderSize + infoHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return false;
  header.dataOffset = littleEndian32(bytes + 10);
  header.headerSize = littleEndian32(bytes + 14);
  if (header.headerSize < infoHeaderSize) return false;
  header.width = static_cast<int32_t>(littleEndian32(bytes + 18));
  header.height = static_cast<int32_t>(littleEndian32(bytes + 22));
  header.bitsPerPixel = littleEndian16(bytes + 28);
  header.compression = littleEndian32(bytes + 30);
  header.coloursUsed = littleEndian32(bytes + 46);
  return header.compression == rle8 || header.compression == rle4;
}

// Writes the pixels of the runs into the picture, bottom row first as the
// file stores them; anything past a row's end or the top row is dropped.
class Canvas {
 public:
  Canvas(Pixels& rgba, const std::vector<uint32_t>& palette) : rgba_(rgba), palette_(palette) {}

  void put(int index) {
    if (x_ < rgba_.width && y_ < rgba_.height) {
      // An index beyond the palette gives colour 0, which comes out as opaque black, not as a
      // skipped pixel.
      uint32_t colour = index < static_cast<int>(palette_.size()) ? palette_[index] : 0;
      // With a height of 3, y_ 0 goes to row 2 of the picture and y_ 2 to row 0.
      uint8_t* pixel = &rgba_.data[(static_cast<size_t>(rgba_.height - 1 - y_) * rgba_.width + x_) * 4];
      pixel[0] = static_cast<uint8_t>(colour >> 16);  // stored blue, green, red
      pixel[1] = static_cast<uint8_t>(colour >> 8);
      pixel[2] = static_cast<uint8_t>(colour);
      pixel[3] = 255;
    }
    // x_ stops at the width, so the rest of a long run is dropped and does not spill into the next
    // row.
    if (x_ < rgba_.width) ++x_;
  }
  void newLine() {
    x_ = 0;
    if (y_ < rgba_.height) ++y_;
  }
  void move(int dx, int dy) {
    x_ = x_ + dx > rgba_.width ? rgba_.width : x_ + dx;
    y_ = y_ + dy > rgba_.height ? rgba_.height : y_ + dy;
  }
  bool full() const { return y_ >= rgba_.height; }

 private:
  Pixels& rgba_;
  const std::vector<uint32_t>& palette_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace

bool isRunLengthBmp(const uint8_t* bytes, size_t size) {
  RunLengthHeader header;
  return readHeader(bytes, size, header);
}

bool decodeRunLengthBmp(const uint8_t* bytes, size_t size, Pixels& rgba, std::string& error) {
  rgba = Pixels();
  RunLengthHeader header;
  if (!readHeader(bytes, size, header)) {
    error = "not a BMP compressed with run lengths";
    return false;
  }
  bool four = header.compression == rle4;
  if (header.bitsPerPixel != (four ? 4 : 8)) {
    error = "damaged BMP: run lengths of " + std::to_string(header.bitsPerPixel) + " bits a pixel";
    return false;
  }
  // Run-length BMPs are stored bottom row first, never top-down.
  if (header.width <= 0 || header.height <= 0) {
    error = "damaged BMP: a size of " + std::to_string(header.width) + " x " + std::to_string(header.height);
    return false;
  }
  size_t paletteOffset = fileHeaderSize + header.headerSize;
  // A count of 0, or one too big for the depth, means the full palette: at 8 bits, 300 gives 256
  // colours and 16 stays 16.
  size_t colours = header.coloursUsed != 0 && header.coloursUsed < (1u << header.bitsPerPixel)
                       ? header.coloursUsed
                       : (1u << header.bitsPerPixel);
  // paletteOffset is compared first so that the subtraction after it cannot wrap below zero.
  if (paletteOffset > size || (size - paletteOffset) / paletteEntrySize < colours || header.dataOffset > size) {
    error = "the file ends before the picture does";
    return false;
  }
  std::vector<uint32_t> palette(colours);
  for (size_t i = 0; i < colours; ++i) palette[i] = littleEndian32(bytes + paletteOffset + i * paletteEntrySize);

  rgba.width = header.width;
  rgba.height = header.height;
  rgba.channels = 4;
  rgba.data.assign(static_cast<size_t>(rgba.width) * rgba.height * 4, 0);
  Canvas canvas(rgba, palette);
  size_t at = header.dataOffset;
  // Every turn reads at least two bytes, so the loop ends within size turns.
  while (at + 2 <= size) {
    uint8_t count = bytes[at];
    uint8_t value = bytes[at + 1];
    at += 2;
    if (count != escape) {
      // At 4 bits the two halves of value take turns, high half first: count 3 with value 0x5A
      // puts 5, 10, 5.
      for (int i = 0; i < count; ++i) canvas.put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == endOfBitmap) return true;
    if (value == endOfLine) {
      canvas.newLine();
      continue;
    }
    if (value == delta) {
      // A cut-off code leaves the loop instead of failing at once, since the rows may all have
      // come already.
      if (at + 2 > size) break;
      canvas.move(bytes[at], bytes[at + 1]);
      at += 2;
      continue;
    }
    // Absolute mode: value pixels given one by one, padded to a 16-bit boundary.
    size_t dataBytes = four ? (value + 1u) / 2 : value;
    size_t padded = (dataBytes + 1) & ~static_cast<size_t>(1);
    if (padded > size - at) break;
    for (int i = 0; i < value; ++i) {
      canvas.put(four ? ((i & 1) ? bytes[at + i / 2] & 0x0F : bytes[at + i / 2] >> 4) : bytes[at + i]);
    }
    at += padded;
  }
  // Without its end-of-bitmap mark, the picture is whole only if every row came.
  if (canvas.full()) return true;
  error = "the file ends before the picture does";
  rgba = Pixels();
  return false;
}
