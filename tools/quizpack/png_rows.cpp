/*
 * Decodes a PNG row by row and shrinks it on the way. decodePngReduced first walks the chunks,
 * noting the header, palette, transparency and where the image data lies, then feeds that data to
 * zlib, which fills a buffer of one row. Each full row is unfiltered against the one before and
 * added to the Reducer's sums, which become a row of averages every factor rows. Rows must
 * therefore come in order from 0, and take is called after the last.
 */
#include "png_rows.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

uint32_t bigEndian32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

struct Header {
  uint32_t width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
  int channels = 0;  // samples a pixel: 1 grey or palette, 2 grey and alpha, 3 RGB, 4 RGBA
};

// Must pass before any row is read: sample divides by the depth, so a depth of 0 would divide by
// zero.
bool validForm(const Header& h) {
  switch (h.colourType) {
    case 0: return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8 || h.depth == 16;
    case 3: return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8;
    case 2: case 4: case 6: return h.depth == 8 || h.depth == 16;
    default: return false;
  }
}

int channelsOf(int colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

// Picks whichever of left, above and corner is nearest to a + b - c. For 10, 20, 12 that is 18,
// with distances 8, 2, 6, so 20 is used. Ties go to a, then b, as the format lays down; another
// order would spoil the rest of the picture.
uint8_t paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter in place, against the row above (zeros for the first).
bool unfilter(uint8_t filter, uint8_t* row, const uint8_t* above, size_t length, size_t step) {
  // Going forwards in place matters: row[i - step] must already be undone when row[i] needs it.
  // Sums wrap at 256, so 200 + 100 gives 44.
  switch (filter) {
    case 0: return true;
    case 1:
      // Starts at step because the first pixel has nothing to its left and stands as it is.
      for (size_t i = step; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
      return true;
    case 2:
      for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
      return true;
    case 3:
      for (size_t i = 0; i < length; ++i) {
        int left = i >= step ? row[i - step] : 0;
        // Added as ints, so that 255 + 255 halves to 255 instead of wrapping first.
        row[i] = static_cast<uint8_t>(row[i] + ((left + above[i]) >> 1));
      }
      return true;
    case 4:
      for (size_t i = 0; i < length; ++i) {
        int left = i >= step ? row[i - step] : 0, corner = i >= step ? above[i - step] : 0;
        row[i] = static_cast<uint8_t>(row[i] + paeth(left, above[i], corner));
      }
      return true;
    default: return false;
  }
}

// The rows, reduced as they come.
class Reducer {
 public:
  Reducer(const Header& header, int factor, const std::vector<uint8_t>& palette, const std::vector<uint8_t>& alphas,
          const uint16_t* transparent)
      : h_(header), factor_(factor), palette_(palette), alphas_(alphas), transparent_(transparent),
        outWidth_((header.width + factor - 1) / factor), sums_(static_cast<size_t>(outWidth_) * 4, 0) {
    // Rounded up, so a partial square at the right or bottom edge gets its own pixel: 1000 x 700
    // by 3 becomes 334 x 234.
    out_.width = static_cast<int>(outWidth_);
    out_.height = static_cast<int>((header.height + factor - 1) / factor);
    out_.channels = 4;
    out_.data.reserve(static_cast<size_t>(out_.width) * out_.height * 4);
  }

  void addRow(const uint8_t* row, uint32_t y) {
    for (uint32_t x = 0; x < h_.width; ++x) {
      uint8_t rgba[4];
      pixel(row, x, rgba);
      uint32_t* sum = &sums_[(x / factor_) * 4];
      for (int c = 0; c < 4; ++c) sum[c] += rgba[c];
    }
    // Ten rows by 3 are sent out after y = 2, 5 and 8 with three rows each, and after y = 9 with
    // one, so that the last average divides by what was really added.
    if ((y + 1) % factor_ == 0 || y + 1 == h_.height) emitRow(y % factor_ + 1);
  }

  Pixels take() { return std::move(out_); }

 private:
  // One sample of the row, scaled to 0..255.
  int sample(const uint8_t* row, size_t index) const {
    // The high byte comes first and is enough for an 8-bit result.
    if (h_.depth == 16) return row[index * 2];
    if (h_.depth == 8) return row[index];
    const int perByte = 8 / h_.depth;
    // The first sample sits in the highest bits. Depth 2, index 5: four to a byte, so byte 1, and
    // shift 8 - 2 * 2 = 4. The value returned is unscaled, 0 to 3 here, because a palette index
    // must stay as it is.
    const int shift = 8 - h_.depth * (1 + static_cast<int>(index % perByte));
    return (row[index / perByte] >> shift) & ((1 << h_.depth) - 1);
  }

  int sample16(const uint8_t* row, size_t index) const {
    // The transparent colour is compared at full depth; by the high byte alone, near shades would
    // turn transparent too.
    return h_.depth == 16 ? (row[index * 2] << 8) | row[index * 2 + 1] : sample(row, index);
  }

  void pixel(const uint8_t* row, uint32_t x, uint8_t* rgba) const {
    const size_t first = static_cast<size_t>(x) * h_.channels;
    // Exact for each small depth: 255, 85 and 17 for 1, 2 and 4 bits, so a 2-bit grey of 2 becomes
    // 170 and the highest value 255.
    const int scale = h_.depth < 8 ? 255 / ((1 << h_.depth) - 1) : 1;
    switch (h_.colourType) {
      case 3: {
        const size_t entry = static_cast<size_t>(sample(row, first));
        // An index past the palette gives black, and one past the alphas is opaque, since tRNS may
        // list fewer entries than the palette.
        for (int c = 0; c < 3; ++c) rgba[c] = entry * 3 + c < palette_.size() ? palette_[entry * 3 + c] : 0;
        rgba[3] = entry < alphas_.size() ? alphas_[entry] : 255;
        return;
      }
      case 0: {
        const uint8_t grey = static_cast<uint8_t>(sample(row, first) * scale);
        rgba[0] = rgba[1] = rgba[2] = grey;
        rgba[3] = transparent_ != nullptr && sample16(row, first) == transparent_[0] ? 0 : 255;
        return;
      }
      case 4:
        rgba[0] = rgba[1] = rgba[2] = static_cast<uint8_t>(sample(row, first));
        rgba[3] = static_cast<uint8_t>(sample(row, first + 1));
        return;
      default:
        for (int c = 0; c < 3; ++c) rgba[c] = static_cast<uint8_t>(sample(row, first + c));
        rgba[3] = h_.colourType == 6 ? static_cast<uint8_t>(sample(row, first + 3)) : 255;
        if (h_.colourType == 2 && transparent_ != nullptr && sample16(row, first) == transparent_[0] &&
            sample16(row, first + 1) == transparent_[1] && sample16(row, first + 2) == transparent_[2]) {
          rgba[3] = 0;
        }
        return;
    }
  }

  void emitRow(uint32_t rows) {
    for (uint32_t x = 0; x < outWidth_; ++x) {
      // The last square may be narrower: at width 1000 and factor 3, x = 333 has 1000 - 999 = 1
      // column.
      const uint32_t columns = x + 1 < outWidth_ ? factor_ : h_.width - x * factor_;
      const uint32_t count = columns * rows;
      for (int c = 0; c < 4; ++c) {
        // Half the count is added to round to the nearest: a sum of 1205 over 9 pixels gives 1209
        // / 9 = 134. The sum is then cleared for the next square.
        out_.data.push_back(static_cast<uint8_t>((sums_[x * 4 + c] + count / 2) / count));
        sums_[x * 4 + c] = 0;
      }
    }
  }

  // The header, palette, alphas and transparent colour are borrowed, so they must outlive the
  // Reducer.
  const Header& h_;
  const uint32_t factor_;
  const std::vector<uint8_t>& palette_;
  const std::vector<uint8_t>& alphas_;
  const uint16_t* transparent_;
  // Must stay declared before sums_, whose size is computed from it: members are initialised in
  // the order of declaration.
  const uint32_t outWidth_;
  std::vector<uint32_t> sums_;
  Pixels out_;
};

}  // namespace

bool decodePngReduced(const uint8_t* bytes, size_t size, int factor, Pixels& rgba, bool& interlaced,
                      std::string& error) {
  rgba = Pixels();
  interlaced = false;
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 25 bytes are a whole IHDR chunk, 13 of data and 12 around them. A factor below 1 is refused
  // here because the Reducer divides by it.
  if (factor < 1 || size < 8 + 25 || std::memcmp(bytes, signature, 8) != 0) {
    error = "not a PNG picture";
    return false;
  }
  // The chunks before the image data: the header, the palette, transparency.
  Header header;
  std::vector<uint8_t> palette, alphas;
  uint16_t transparent[3] = {0, 0, 0};
  bool hasTransparent = false, seenHeader = false;
  std::vector<std::pair<size_t, size_t>> data;  // the image data chunks: offset and length
  // The condition also keeps size - at - 12 below from wrapping.
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = bigEndian32(bytes + at);
    if (length > size - at - 12) {
      error = "a chunk runs past the end of the file";
      return false;
    }
    const uint8_t* type = bytes + at + 4;
    const uint8_t* body = bytes + at + 8;
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      header.width = bigEndian32(body);
      header.height = bigEndian32(body + 4);
      header.depth = body[8];
      header.colourType = body[9];
      header.interlace = body[12];
      header.channels = channelsOf(header.colourType);
      seenHeader = true;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      palette.assign(body, body + length);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      // What tRNS means depends on the colour type, so the header must have been read by now: an
      // alpha for each palette entry, one 16-bit grey, or three 16-bit values for RGB.
      if (header.colourType == 3) alphas.assign(body, body + length);
      for (uint32_t i = 0; header.colourType != 3 && i < 3 && i * 2 + 1 < length; ++i) {
        transparent[i] = static_cast<uint16_t>((body[i * 2] << 8) | body[i * 2 + 1]);
      }
      hasTransparent = header.colourType == 0 ? length >= 2 : header.colourType == 2 && length >= 6;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The data may be split anywhere, even inside a row, so the pieces are only noted here and
      // inflated later as one stream.
      data.emplace_back(at + 8, length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + static_cast<size_t>(length);
  }
  if (!seenHeader || header.width == 0 || header.height == 0 || !validForm(header) || header.interlace > 1) {
    error = "its header is damaged";
    return false;
  }
  if (header.interlace == 1) {
    interlaced = true;
    error = "an interlaced PNG this large cannot be reduced within memory";
    return false;
  }
  if (header.colourType == 3 && palette.empty()) {
    error = "its palette is missing";
    return false;
  }
  if (data.empty()) {
    error = "it has no image data";
    return false;
  }
  const uint64_t bits = static_cast<uint64_t>(header.width) * header.channels * header.depth;
  const size_t rowLength = static_cast<size_t>((bits + 7) / 8);
  // Whole bytes to the same sample of the pixel on the left, at least one: 3 for 8-bit RGB, 1 for
  // 1-bit grey, 8 for 16-bit RGBA.
  const size_t step = static_cast<size_t>(header.depth * header.channels + 7) / 8;
  // row has one byte more for the filter type in front; above holds pixels only, and its zeros
  // serve as the row before the first.
  std::vector<uint8_t> row(rowLength + 1), above(rowLength, 0);
  Reducer reducer(header, factor, palette, alphas, hasTransparent ? transparent : nullptr);

  z_stream stream = {};
  if (inflateInit(&stream) != Z_OK) {
    error = "the decoder could not start";
    return false;
  }
  size_t chunk = 0;
  uint32_t y = 0;
  bool ended = false, failed = false;
  stream.next_out = row.data();
  stream.avail_out = static_cast<uInt>(row.size());
  while (y < header.height && !failed) {
    if (stream.avail_in == 0 && !ended) {
      // Out of chunks with rows still missing: y stays below the height, which is reported after
      // the loop as an early end.
      if (chunk == data.size()) break;
      stream.next_in = const_cast<Bytef*>(bytes + data[chunk].first);
      stream.avail_in = static_cast<uInt>(data[chunk].second);
      ++chunk;
    }
    int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) ended = true;
    else if (result == Z_BUF_ERROR && stream.avail_in == 0) continue;  // wants the next chunk
    else if (result != Z_OK) failed = true;
    // Only a full buffer is a row. When a chunk ends midway, next_out stays where it is and the
    // next chunk goes on filling.
    if (stream.avail_out == 0) {
      if (!unfilter(row[0], row.data() + 1, above.data(), rowLength, step)) {
        error = "a row has an unknown filter";
        inflateEnd(&stream);
        return false;
      }
      reducer.addRow(row.data() + 1, y);
      // Copied after unfiltering, because the next row's filter refers to finished bytes, not to
      // the stored ones.
      std::memcpy(above.data(), row.data() + 1, rowLength);
      ++y;
      stream.next_out = row.data();
      stream.avail_out = static_cast<uInt>(row.size());
    } else if (ended) {
      break;
    }
  }
  inflateEnd(&stream);
  if (failed || y < header.height) {
    error = failed ? "its image data is damaged" : "its image data ends early";
    return false;
  }
  rgba = reducer.take();
  return true;
}
