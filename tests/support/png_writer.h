// PNG files of any size and form for the tests, written a row at a time with
// zlib so that a scanned page of 35 megapixels needs no more memory than a
// row: the rows come from a function, each with its filter byte 0.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pngs {

inline void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  put32(out, static_cast<uint32_t>(body.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

struct Form {
  uint32_t width = 0, height = 0;
  int depth = 8;
  int colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int interlace = 0;
  std::vector<uint8_t> palette;       // PLTE, for colour type 3
  std::vector<uint8_t> transparency;  // tRNS, when not empty
};

// row(y, bytes) fills the row's bytes (without the filter byte).
inline std::vector<uint8_t> write(const Form& form, const std::function<void(uint32_t, std::vector<uint8_t>&)>& row) {
  const int channels = form.colourType == 2 ? 3 : form.colourType == 4 ? 2 : form.colourType == 6 ? 4 : 1;
  const size_t rowBytes = (static_cast<size_t>(form.width) * channels * form.depth + 7) / 8;
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, form.width);
  put32(header, form.height);
  header.insert(header.end(), {static_cast<uint8_t>(form.depth), static_cast<uint8_t>(form.colourType), 0, 0,
                               static_cast<uint8_t>(form.interlace)});
  chunk(out, "IHDR", header);
  if (!form.palette.empty()) chunk(out, "PLTE", form.palette);
  if (!form.transparency.empty()) chunk(out, "tRNS", form.transparency);
  z_stream stream = {};
  deflateInit(&stream, 1);
  std::vector<uint8_t> line(rowBytes + 1), packed(1 << 16), data;
  for (uint32_t y = 0; y <= form.height; ++y) {
    const bool last = y == form.height;
    if (!last) {
      std::vector<uint8_t> bytes(rowBytes, 0);
      row(y, bytes);
      line[0] = 0;
      std::copy(bytes.begin(), bytes.end(), line.begin() + 1);
      stream.next_in = line.data();
      stream.avail_in = static_cast<uInt>(line.size());
    }
    do {
      stream.next_out = packed.data();
      stream.avail_out = static_cast<uInt>(packed.size());
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      data.insert(data.end(), packed.data(), packed.data() + (packed.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  // Image data in chunks of 64 KB, as encoders write it.
  for (size_t at = 0; at < data.size(); at += 65536) {
    size_t end = at + 65536 < data.size() ? at + 65536 : data.size();
    chunk(out, "IDAT", std::vector<uint8_t>(data.begin() + at, data.begin() + end));
  }
  chunk(out, "IEND", {});
  return out;
}

}  // namespace pngs
