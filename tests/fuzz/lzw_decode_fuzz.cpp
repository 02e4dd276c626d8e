// Arbitrary bytes as a code stream: lzwDecode must stay inside its buffer and
// its dictionary, hand the buffer over, and agree with a decoder that keeps
// every dictionary string as a std::string, in its result and in every byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codec/lzw.h"

namespace {

struct Decoded {
  int32_t result;
  std::string data;
};

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t bit;

  bool read(int width, uint64_t& code) {
    if (bit + width > size * 8) return false;
    code = 0;
    for (int i = 0; i < width; ++i, ++bit) code = (code << 1) | ((data[bit / 8] >> (7 - bit % 8)) & 1);
    return true;
  }
};

// Whole strings only: one that no longer fits ends the run with lzwOutputFull.
bool append(std::string& output, const std::string& w) {
  if (output.size() + w.size() > static_cast<size_t>(lzwDecodeBufferSize)) return false;
  output += w;
  return true;
}

Decoded decodeWithStrings(const uint8_t* data, size_t size) {
  Reader reader{data, size, 0};
  std::vector<std::string> dictionary(4096);
  for (int byte = 0; byte < 256; ++byte) dictionary[byte] = std::string(1, static_cast<char>(byte));
  uint64_t nextFreeCode = 259;
  int width = 9;
  Decoded decoded{lzwSuccess, {}};
  uint64_t code = 0;
  if (!reader.read(width, code)) return Decoded{lzwEmptyInput, {}};
  std::string w = dictionary[code & 0xFF];
  for (;;) {
    if (width > 32 || !reader.read(width, code)) return Decoded{lzwMalformedStream, decoded.data};
    if (code == 256) {
      if (!append(decoded.data, w)) decoded.result = lzwOutputFull;
      return decoded;
    }
    if (code == 258) {
      nextFreeCode = 259;
      width = 9;
      continue;
    }
    if (code == 257) {
      ++width;
      continue;
    }
    if (code > nextFreeCode || nextFreeCode >= 4096) return Decoded{lzwMalformedStream, decoded.data};
    char last = code == nextFreeCode ? w[0] : dictionary[code][0];
    dictionary[nextFreeCode++] = w + last;
    if (!append(decoded.data, w)) return Decoded{lzwOutputFull, decoded.data};
    w = dictionary[code];
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1000000) return 0;
  uint8_t* output = nullptr;
  int32_t decodedLength = -1;
  int32_t result = lzwDecode(data, static_cast<int32_t>(size), &output, &decodedLength);
  if (output == nullptr) std::abort();
  if (decodedLength < 0 || decodedLength > lzwDecodeBufferSize) std::abort();

  Decoded expected = decodeWithStrings(data, size);
  if (result != expected.result) std::abort();
  if (static_cast<size_t>(decodedLength) != expected.data.size()) std::abort();
  if (std::memcmp(output, expected.data.data(), expected.data.size()) != 0) std::abort();
  lzwRelease(output);
  return 0;
}
