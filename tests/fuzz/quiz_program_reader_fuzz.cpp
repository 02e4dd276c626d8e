// Feeds arbitrary bytes to the quiz program reader as a program file: every
// read stays within the bytes (the sanitizers see any other), and a refusal
// always says why. Inputs run to 300 KB (-max_len, in native.cmake), enough
// for directories of thousands of entries (the seed name-bomb.bin: 4,097
// entries naming one long name); each must be read at once and without a
// large allocation (-timeout, -malloc_limit_mb).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "quiz_program_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  QuizResources resources;
  std::string error;
  if (!readQuizProgramBytes(bytes.data(), bytes.size(), resources, error) && error.empty()) std::abort();
  return 0;
}
