// Random pairs of texts: verdictFor must answer with one of its ten verdicts,
// leave both texts as they were and stay inside their 260-byte buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "judging/answer_verdict.h"

namespace {

constexpr size_t bufferSize = 260;
constexpr size_t maxTextLength = bufferSize - 1;

// Copies the bytes up to the next zero byte (at most 259) into a fresh heap
// buffer of exactly 260 bytes. The bytes after the terminator are non-zero, so
// a reader that runs past the terminator runs off the end and ASan reports it.
std::unique_ptr<char[]> takeText(const uint8_t*& data, const uint8_t* end) {
  std::unique_ptr<char[]> buffer(new char[bufferSize]);
  std::memset(buffer.get(), 0x5A, bufferSize);
  size_t length = 0;
  while (data < end && *data != 0 && length < maxTextLength) buffer[length++] = static_cast<char>(*data++);
  buffer[length] = '\0';
  while (data < end && *data != 0) ++data;
  if (data < end) ++data;
  return buffer;
}

bool isOneOfTheVerdicts(const char* verdict) {
  const char* all[] = {verdictUnanswered, verdictBravo,   verdictFaux,      verdictAnagramme,
                       verdictQuasiment,  verdictPresque, verdictTropLong,  verdictTropCourt,
                       verdictPasLoin,    verdictIdee};
  for (const char* known : all) {
    if (verdict == known) return true;
  }
  return false;
}

}  // namespace

// The input is the expected text, a zero byte, then the typed text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = data + size;
  std::unique_ptr<char[]> expected = takeText(data, end);
  std::unique_ptr<char[]> typed = takeText(data, end);
  char expectedBefore[bufferSize];
  char typedBefore[bufferSize];
  std::memcpy(expectedBefore, expected.get(), bufferSize);
  std::memcpy(typedBefore, typed.get(), bufferSize);

  // Under every combination of a quiz's judging options.
  for (int bits = 0; bits < 1 << judgingOptionBitCount; ++bits) {
    const char* verdict = verdictFor(expected.get(), typed.get(), judgingOptionsFromBits(bits));
    if (!isOneOfTheVerdicts(verdict)) std::abort();
    if (std::memcmp(expected.get(), expectedBefore, bufferSize) != 0) std::abort();
    if (std::memcmp(typed.get(), typedBefore, bufferSize) != 0) std::abort();
  }
  return 0;
}
