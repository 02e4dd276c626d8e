/*
 * Works from a picture's raw bytes, without decoding pixels, and answers three questions: what
 * size the header gives, whether the data runs to the picture's end, and whether so few bytes
 * could hold that size. declaredPicture comes first, because couldHoldDeclared takes its result;
 * holdsWholePicture stands apart and hands BMP, GIF and PNG to a checker each. The GIF and PNG
 * checkers walk block by block, weighing lengths against the bytes left. Nothing is kept between
 * calls, and a refusal is false with a reason.
 */
#include "picture_structure.h"

#include <cstring>
#include <string>

#include "byte_order.h"
#include "jpeg_markers.h"

namespace {

constexpr size_t bmpFileHeaderSize = 14;
constexpr uint32_t bmpCoreHeaderSize = 12;
constexpr uint32_t bmpInfoHeaderSize = 40;
constexpr uint32_t bmpUncompressed = 0;
constexpr uint32_t bmpBitFields = 3;
constexpr uint32_t bmpAlphaBitFields = 6;
constexpr size_t gifScreenEnd = 13;  // signature and logical screen descriptor
constexpr size_t pngSignatureSize = 8;
constexpr uint8_t gifExtension = 0x21;
constexpr uint8_t gifImage = 0x2C;
constexpr uint8_t gifTrailer = 0x3B;
constexpr uint64_t pngMostRatio = 1100;
constexpr uint64_t gifMostPixelsPerByte = 2800;
// 255 pixels for two bytes is 127.5 for one, rounded up so that a file right at the limit still
// passes.
constexpr uint64_t runLengthMostPixelsPerByte = 128;
constexpr char truncatedReason[] = "the file ends before the picture does";

// Only the top byte needs the cast: a byte of 0x80 or more shifted by 24 would not fit the int it
// is promoted to, while the lower shifts do fit.
uint32_t bigEndian32(const uint8_t* bytes) {
  return (static_cast<uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
}

// A signed 32-bit size as a side: negative heights are top-down BMPs.
int side(int64_t value) {
  // Held in 64 bits so that -2147483648 can be negated; the result, like a PNG side above
  // INT32_MAX, is then cut to 2147483647.
  if (value < 0) value = -value;
  return value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

DeclaredPicture bmpDeclared(const uint8_t* bytes, size_t size) {
  DeclaredPicture declared;
  if (size < bmpFileHeaderSize + 4) return declared;
  // The header's own size, right after the file header, picks the layout: 12 means 16-bit sides at
  // 18 and 20, 40 or more means signed 32-bit sides at 18 and 22. Anything else leaves known
  // false.
  uint32_t headerSize = littleEndian32(bytes + bmpFileHeaderSize);
  if (headerSize == bmpCoreHeaderSize && size >= bmpFileHeaderSize + bmpCoreHeaderSize) {
    declared = {true, littleEndian16(bytes + 18), littleEndian16(bytes + 20)};
  } else if (headerSize >= bmpInfoHeaderSize && size >= bmpFileHeaderSize + bmpInfoHeaderSize) {
    declared = {true, side(static_cast<int32_t>(littleEndian32(bytes + 18))),
                side(static_cast<int32_t>(littleEndian32(bytes + 22)))};
  }
  return declared;
}

bool bmpWhole(const uint8_t* bytes, size_t size, std::string& reason) {
  if (size < bmpFileHeaderSize + 4) {
    reason = truncatedReason;
    return false;
  }
  uint32_t headerSize = littleEndian32(bytes + bmpFileHeaderSize);
  uint64_t width = 0, height = 0, bits = 0;
  uint32_t compression = bmpUncompressed;
  if (headerSize == bmpCoreHeaderSize && size >= bmpFileHeaderSize + bmpCoreHeaderSize) {
    width = littleEndian16(bytes + 18);
    height = littleEndian16(bytes + 20);
    bits = littleEndian16(bytes + 24);
  } else if (headerSize >= bmpInfoHeaderSize && size >= bmpFileHeaderSize + bmpInfoHeaderSize) {
    width = static_cast<uint64_t>(side(static_cast<int32_t>(littleEndian32(bytes + 18))));
    height = static_cast<uint64_t>(side(static_cast<int32_t>(littleEndian32(bytes + 22))));
    bits = littleEndian16(bytes + 28);
    compression = littleEndian32(bytes + 30);
  } else {
    // A file under 54 bytes counts as cut short whatever its header says; only a longer one with,
    // say, a header size of 20 is called unknown.
    reason = size < bmpFileHeaderSize + bmpInfoHeaderSize ? truncatedReason : "damaged BMP: an unknown header";
    return false;
  }
  // Run lengths have their own decoder and never come here; stb_image would
  // take any other compression (JPEG or PNG inside, or a damaged field) for
  // rows as they are, and make a picture of zeros past the file's end.
  if (compression != bmpUncompressed && compression != bmpBitFields && compression != bmpAlphaBitFields) {
    reason = "damaged BMP: its rows are compressed in a way (" + std::to_string(compression) +
             ") that quizpack does not read";
    return false;
  }
  // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 * 4 = 32
  // bytes for 30 of colour.
  uint64_t rowBytes = (width * bits + 31) / 32 * 4;
  // Bytes 10 to 13 hold where the rows start, so a palette or gap before them is counted too.
  uint64_t needed = static_cast<uint64_t>(littleEndian32(bytes + 10)) + rowBytes * height;
  if (needed > size) {
    reason = truncatedReason;
    return false;
  }
  return true;
}

// Sub-blocks up to the zero length that ends them; false when the bytes end first.
bool skipSubBlocks(const uint8_t* bytes, size_t size, size_t& at) {
  while (at < size) {
    uint8_t length = bytes[at++];
    if (length == 0) return true;
    // After the length byte is read at is at most size, so the subtraction cannot wrap; writing at
    // + length > size instead would work only while the sum fits.
    if (length > size - at) return false;
    at += length;
  }
  return false;
}

// The top bit says that a table follows, the low three bits n that it has 2^(n+1) colours of three
// bytes: 0xF7 gives 3 * 256 = 768 bytes, 0x80 gives 6.
size_t colourTableSize(uint8_t flags) { return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0; }

bool gifWhole(const uint8_t* bytes, size_t size, std::string& reason) {
  // Set ahead, so that a bare return false below means the bytes ended early; the other faults
  // overwrite it. It is still set on success, which is why holdsWholePicture copies it only on
  // failure.
  reason = truncatedReason;
  if (size < gifScreenEnd) return false;
  // This may land past the end; the loop is then skipped and the file counts as cut short.
  size_t at = gifScreenEnd + colourTableSize(bytes[10]);
  bool image = false;
  while (at < size) {
    uint8_t block = bytes[at++];
    if (block == gifTrailer) {
      if (image) return true;
      reason = "damaged GIF: no image";
      return false;
    }
    if (block == gifExtension) {
      if (at >= size) return false;
      ++at;  // the label
      if (!skipSubBlocks(bytes, size, at)) return false;
    } else if (block == gifImage) {
      // Nine bytes of position, size and flags; the last, at offset 8, tells whether the image
      // brings its own colour table.
      if (size - at < 9) return false;
      size_t table = colourTableSize(bytes[at + 8]);
      at += 9;
      if (table > size - at) return false;
      at += table;
      if (at >= size) return false;
      ++at;  // the smallest code size
      if (!skipSubBlocks(bytes, size, at)) return false;
      image = true;
    } else {
      reason = "damaged GIF: an unknown block";
      return false;
    }
  }
  return false;
}

bool pngWhole(const uint8_t* bytes, size_t size, std::string& reason) {
  reason = truncatedReason;
  size_t at = pngSignatureSize;
  // Twelve bytes are a chunk's length, type and checksum. size >= at is tested first, since a file
  // shorter than the signature would make size - at wrap to a huge number.
  while (size >= at && size - at >= 12) {
    uint32_t length = bigEndian32(bytes + at);
    const uint8_t* type = bytes + at + 4;
    // Tested before the type, so even IEND counts only when its checksum bytes are there.
    if (length > size - at - 12) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += 12 + static_cast<size_t>(length);
  }
  return false;
}

}  // namespace

DeclaredPicture declaredPicture(MediaType type, const uint8_t* bytes, size_t size) {
  switch (type) {
    case MediaType::bmp: return bmpDeclared(bytes, size);
    case MediaType::gif:
      if (size < gifScreenEnd) return {};
      // The logical screen's size, not that of any image block.
      return {true, littleEndian16(bytes + 6), littleEndian16(bytes + 8)};
    case MediaType::png:
      // IHDR has to be the first chunk: its type is at 12, after the signature and the length, and
      // the sides follow at 16 and 20.
      if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return {};
      return {true, side(static_cast<int64_t>(bigEndian32(bytes + 16))), side(static_cast<int64_t>(bigEndian32(bytes + 20)))};
    case MediaType::jpeg: {
      JpegMarkers markers = scanJpegMarkers(bytes, size);
      if (markers.frameMarker == 0) return {};
      return {true, markers.width, markers.height};
    }
    default: return {};
  }
}

bool holdsWholePicture(MediaType type, const uint8_t* bytes, size_t size, std::string& reason) {
  std::string found;
  bool whole = true;
  switch (type) {
    case MediaType::bmp: whole = bmpWhole(bytes, size, found); break;
    case MediaType::gif: whole = gifWhole(bytes, size, found); break;
    case MediaType::png: whole = pngWhole(bytes, size, found); break;
    default: break;
  }
  if (!whole) reason = found;
  return whole;
}

bool couldHoldDeclared(MediaType type, const uint8_t* bytes, size_t size, const DeclaredPicture& declared,
                       std::string& reason) {
  uint64_t pixels = static_cast<uint64_t>(declared.width) * static_cast<uint64_t>(declared.height);
  // Stays the limit for JPEG and other types without a bound here, so they pass.
  uint64_t most = UINT64_MAX;
  if (type == MediaType::png && size >= 26) {
    static const int channelsOf[7] = {1, 0, 3, 1, 2, 0, 4};
    int depth = bytes[24], colourType = bytes[25];
    int channels = colourType <= 6 ? channelsOf[colourType] : 0;
    // Colour types the format lacks count as one channel, which keeps the estimate low; refusing
    // them is left to the decoder.
    if (channels == 0) channels = 1;
    // The extra byte is the row's filter. 1000 RGB pixels of 8 bits make 3001 bytes a row, so a
    // 100-byte file, allowed 110000, may declare 36 rows but not 37.
    uint64_t rowBytes = 1 + (static_cast<uint64_t>(declared.width) * channels * depth + 7) / 8;
    // Compared in bytes of raw rows, not pixels.
    if (rowBytes * declared.height > static_cast<uint64_t>(size) * pngMostRatio) {
      reason = "declares " + std::to_string(declared.width) + " x " + std::to_string(declared.height) +
               " pixels, more than its " + std::to_string(size) + " bytes can hold";
      return false;
    }
    return true;
  }
  if (type == MediaType::gif) most = static_cast<uint64_t>(size) * gifMostPixelsPerByte;
  if (type == MediaType::bmp) most = static_cast<uint64_t>(size) * runLengthMostPixelsPerByte;
  if (pixels > most) {
    reason = "declares " + std::to_string(declared.width) + " x " + std::to_string(declared.height) +
             " pixels, more than its " + std::to_string(size) + " bytes can hold";
    return false;
  }
  return true;
}
