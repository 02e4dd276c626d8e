// Feeds arbitrary bytes to what reads a page or a file a pupil hands in: the
// quiz of a page (grade), the page's policy made true of its scripts, base64
// read back, and an answers file looked at and read as the page does. Each
// ends within its bytes; base64 written and read again gives the bytes back;
// a policy once made true stays as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "web/web_player.h"
#include "web_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuizResources resources;
  std::string error;
  readQuizPage(text, resources, error);
  looksLikePage(std::vector<uint8_t>(data, data + size));

  const std::string once = withInlineHashes(text);
  if (withInlineHashes(once) != once) std::abort();

  std::vector<uint8_t> bytes;
  if (bytesOfBase64(base64Of(data, size), bytes) == false || bytes != std::vector<uint8_t>(data, data + size)) {
    std::abort();
  }
  bytesOfBase64(text, bytes);

  const AnswersFileForm form = answersFileForm(data, size);
  if (form.lines < 0 || static_cast<size_t>(form.lines) > size) std::abort();
  WebPlayer player;
  player.readAnswersFile(data, size, form.utf8);
  return 0;
}
