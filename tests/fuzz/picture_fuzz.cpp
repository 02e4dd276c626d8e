// Feeds arbitrary bytes to the picture pipeline as quizpack build runs it:
// the declared size checked, the whole file walked, decoded (whole, at an
// eighth, or from run lengths), turned upright, laid on the background and
// reduced to the player's box. Every read stays within the bytes (the
// sanitizers see any other), a picture that is accepted has a size inside the
// box, no picture is accepted that declares more pixels than its bytes could
// hold (a bomb: LZW, the most generous, codes about 2800 pixels a byte), and
// the reasons for a refusal are said.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "media_type.h"
#include "picture_preparation.h"
#include "picture_structure.h"
#include "quiz/quiz_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly size bytes, so that a read past the end is caught.
  std::vector<uint8_t> bytes(data, data + size);
  PictureRequest request{{90, 95, 150}, pictureBoxSize};
  PreparedPicture prepared;
  std::string error;
  if (preparePicture(bytes.data(), bytes.size(), request, prepared, error)) {
    if (prepared.bytes.empty()) std::abort();
    DeclaredPicture declared = declaredPicture(sniffMediaType(bytes.data(), size), bytes.data(), size);
    uint64_t pixels = static_cast<uint64_t>(declared.width) * static_cast<uint64_t>(declared.height);
    if (!declared.known || pixels > 2800 * static_cast<uint64_t>(size) + 4096) std::abort();
    if (!prepared.kept && (prepared.width < 1 || prepared.height < 1 || prepared.width > pictureBoxSize ||
                           prepared.height > pictureBoxSize)) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
