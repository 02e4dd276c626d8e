// Feeds arbitrary bytes to the quiz program reader as a program file or a
// quiz file (.fobba; a seed of each): every read stays within the bytes (the
// sanitizers see any other), and a refusal always says why. Inputs run to 300
// KB (-max_len, in native.cmake), enough for directories of thousands of
// entries (the seed name-bomb.bin: 4,097 entries naming one long name); each
// must be read at once and without a large allocation (-timeout,
// -malloc_limit_mb). A mutated quiz file almost never keeps its checksums, so
// each one is read a second time with the checksums its table's entries would
// need, to reach what is read after them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "quiz/quiz_file_format.h"
#include "quiz_program_reader.h"

namespace {

void readOnce(const std::vector<uint8_t>& bytes) {
  QuizResources resources;
  std::string error;
  if (!readQuizProgramBytes(bytes.data(), bytes.size(), resources, error) && error.empty()) std::abort();
}

uint32_t read32(const uint8_t* b) { return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24); }

// The same bytes with each entry's checksum made to match, where the entry
// lies inside them.
std::vector<uint8_t> withChecksumsMatching(std::vector<uint8_t> bytes) {
  if (bytes.size() < quizFileHeaderSize) return bytes;
  const size_t count = bytes[10] | (bytes[11] << 8);
  for (size_t i = 0; i < count && i < largestQuizFileEntryCount; ++i) {
    const size_t entry = quizFileHeaderSize + i * quizFileEntrySize;
    if (entry + quizFileEntrySize > bytes.size()) break;
    const uint64_t offset = read32(&bytes[entry + 4]);
    const uint64_t size = read32(&bytes[entry + 8]);
    if (offset + size > bytes.size()) continue;
    const uint32_t crc = crc32Of(bytes.data() + offset, static_cast<size_t>(size));
    for (int b = 0; b < 4; ++b) bytes[entry + 12 + b] = static_cast<uint8_t>(crc >> (8 * b));
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  readOnce(bytes);
  if (startsAsQuizFile(bytes.data(), bytes.size())) readOnce(withChecksumsMatching(bytes));
  return 0;
}
