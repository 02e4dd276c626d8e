// Arbitrary inputs of up to 20000 bytes: lzwEncode gives a stream that
// lzwDecode turns back into the input, or fills its whole stream buffer and
// says so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codec/lzw.h"

namespace {

constexpr size_t maxInputLength = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > maxInputLength) size = maxInputLength;
  int32_t length = static_cast<int32_t>(size);
  uint8_t* stream = nullptr;
  int32_t streamLength = -1;
  int32_t encoded = lzwEncode(data, length, &stream, &streamLength);
  if (stream == nullptr || streamLength < 0 || streamLength > lzwEncodeBufferSize) std::abort();
  if (size == 0) {
    if (encoded != lzwEmptyInput || streamLength != 0) std::abort();
    lzwRelease(stream);
    return 0;
  }
  if (encoded == lzwOutputFull) {
    if (streamLength != lzwEncodeBufferSize) std::abort();
    lzwRelease(stream);
    return 0;
  }
  if (encoded != lzwSuccess) std::abort();

  uint8_t* decoded = nullptr;
  int32_t decodedLength = -1;
  int32_t result = lzwDecode(stream, streamLength, &decoded, &decodedLength);
  if (result != lzwSuccess || decodedLength != length) std::abort();
  if (std::memcmp(decoded, data, size) != 0) std::abort();
  lzwRelease(decoded);
  lzwRelease(stream);
  return 0;
}
