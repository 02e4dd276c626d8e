/*
 * Unpacks the packed texts and converts the record of media file names to and from its lines.
 * Parsing judges each line alone: it is kept only when its id lies in a media range and its name
 * could stand in a source line.
 */
#include "quiz_program_contents.h"

#include "codec/lzw.h"
#include "codec/cp1252.h"
#include "quiz/quiz_rules.h"

namespace {

// Both bases are excluded because questions count from 1: the first valid id is base + 1.
bool isMediaId(int id) {
  return (id > mediaResourceBase && id <= mediaResourceBase + maxQuestionCount) ||
         (id > answerPictureResourceBase && id <= answerPictureResourceBase + maxQuestionCount);
}

// A name that a source line can hold: valid UTF-8, no control character, no
// space at either end.
bool isSourceName(const std::string& name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  size_t position = 0;
  while (position < name.size()) {
    uint32_t codePoint = 0;
    if (!decodeUtf8(name, position, codePoint)) return false;
    // U+0080 to U+009F are control characters too, although they are valid UTF-8.
    if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) return false;
  }
  return true;
}

// The file name without its folders, as Windows and Unix write them: the
// teacher's folders (and user name) stay out of every quiz.
std::string baseName(const std::string& name) {
  // The colon covers a drive without a slash: "C:a.jpg" gives "a.jpg".
  size_t separator = name.find_last_of("/\\:");
  return separator == std::string::npos ? name : name.substr(separator + 1);
}

bool parseId(const std::string& digits, int& id) {
  // Five digits reach 99999 at most, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 5) return false;
  id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    id = id * 10 + (c - '0');
  }
  return isMediaId(id);
}

}  // namespace

void unpackText(const uint8_t* packed, size_t size, UnpackedText& text) {
  text.found = true;
  text.bytes.clear();
  text.packed.assign(packed, packed + size);
  // lzwDecode takes a signed 32-bit size; a larger one would be changed by the cast.
  if (size > INT32_MAX) {
    text.result = lzwMalformedStream;
    return;
  }
  uint8_t* output = nullptr;
  int32_t decoded = 0;
  text.result = lzwDecode(packed, static_cast<int32_t>(size), &output, &decoded);
  // After a failure bytes stays empty, while packed still holds the input.
  if (text.result == lzwSuccess && output != nullptr && decoded > 0) text.bytes.assign(output, output + decoded);
  lzwRelease(output);
}

MediaType mediaAt(const QuizResources& resources, int id) {
  auto found = resources.media.find(id);
  return found == resources.media.end() ? MediaType::none : found->second;
}

std::string writeMediaNames(const std::map<int, std::string>& names) {
  std::string text;
  for (const auto& [id, name] : names) text += std::to_string(id) + " " + baseName(name) + "\n";
  return text;
}

std::map<int, std::string> parseMediaNames(const uint8_t* bytes, size_t size) {
  std::map<int, std::string> names;
  std::string text(reinterpret_cast<const char*>(bytes), size);
  size_t position = 0;
  while (position < text.size()) {
    size_t end = text.find('\n', position);
    // The last line may lack its newline.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(position, end - position);
    position = end + 1;
    size_t space = line.find(' ');
    int id = 0;
    if (space == std::string::npos || !parseId(line.substr(0, space), id)) continue;
    std::string name = line.substr(space + 1);
    if (isSourceName(name)) names[id] = name;
  }
  return names;
}
