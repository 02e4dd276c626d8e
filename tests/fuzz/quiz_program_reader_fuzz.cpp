// Feeds arbitrary bytes to the quiz program reader as a program file: every
// read stays within the bytes (the sanitizers see any other), and a refusal
// always says why.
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
