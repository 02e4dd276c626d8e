// Feeds arbitrary bytes to the picture pipeline as quizpack build runs it:
// the declared size checked, the whole file walked, decoded (whole, at an
// eighth, or from run lengths), turned upright, laid on the background and
// reduced to the player's box. Every read stays within the bytes (the
// sanitizers see any other), a picture that is accepted has a size inside the
// box, and the reasons for a refusal are said.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture_preparation.h"
#include "quiz/quiz_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly size bytes, so that a read past the end is caught.
  std::vector<uint8_t> bytes(data, data + size);
  PictureRequest request{{90, 95, 150}, pictureBoxSize};
  PreparedPicture prepared;
  std::string error;
  if (preparePicture(bytes.data(), bytes.size(), request, prepared, error)) {
    if (prepared.bytes.empty()) std::abort();
    if (!prepared.kept && (prepared.width < 1 || prepared.height < 1 || prepared.width > pictureBoxSize ||
                           prepared.height > pictureBoxSize)) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
