#include "web_page.h"

#include "media_type.h"
#include "vocabulary/ids.h"

namespace {

// Where the page without a quiz holds its quiz: "null" between these two.
constexpr const char* quizElementStart = "<script id=\"fobba-quiz\" type=\"application/json\">";
constexpr const char* quizElementEnd = "</script>";

std::string jsonQuoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string base64Of(const uint8_t* bytes, size_t size) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += alphabet[v >> 18];
    out += alphabet[v >> 12 & 63];
    out += alphabet[v >> 6 & 63];
    out += alphabet[v & 63];
  }
  if (size - i == 1) {
    uint32_t v = bytes[i] << 16;
    out += alphabet[v >> 18];
    out += alphabet[v >> 12 & 63];
    out += "==";
  } else if (size - i == 2) {
    uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8;
    out += alphabet[v >> 18];
    out += alphabet[v >> 12 & 63];
    out += alphabet[v >> 6 & 63];
    out += '=';
  }
  return out;
}

const char* browserTypeOf(const std::vector<uint8_t>& bytes) {
  switch (sniffMediaType(bytes.data(), bytes.size())) {
    case MediaType::bmp: return "image/bmp";
    case MediaType::gif: return "image/gif";
    case MediaType::jpeg: return "image/jpeg";
    case MediaType::png: return "image/png";
    case MediaType::mp3: return "audio/mpeg";
    case MediaType::avi: return "video/x-msvideo";
    case MediaType::mp4: return "video/mp4";
    default: return "application/octet-stream";
  }
}

bool makeWebPage(const std::string& pageTemplate, const CompiledQuiz& quiz, std::string& page, std::string& error,
                 std::vector<std::string>& warnings) {
  const std::string start = quizElementStart;
  const std::string empty = start + "null" + quizElementEnd;
  const size_t at = pageTemplate.find(empty);
  if (at == std::string::npos || pageTemplate.find(empty, at + 1) != std::string::npos) {
    error = "not a Fobba page without a quiz (fobba-web.html)";
    return false;
  }
  std::string json = "{\"quizText\":" + jsonQuoted(base64Of(quiz.quizText.data(), quiz.quizText.size())) +
                     ",\"codesText\":" + jsonQuoted(base64Of(quiz.codesText.data(), quiz.codesText.size())) +
                     ",\"media\":{";
  bool first = true;
  for (const ImageResource& medium : quiz.media) {
    const char* type = browserTypeOf(medium.bytes);
    // Browsers do not play AVI: the page names the video's form only, to say
    // where it plays, and stays as small as the rest of the quiz makes it.
    const bool avi = std::string(type) == "video/x-msvideo";
    if (avi) {
      warnings.push_back("warning: question " + std::to_string(medium.id - mediaResourceBase) +
                         ": its AVI video plays in the Windows quiz only; an MP4 (H.264/AAC) video plays in both");
    }
    if (!first) json += ",";
    first = false;
    json += "\"" + std::to_string(medium.id) + "\":{\"type\":" + jsonQuoted(type);
    if (!avi) json += ",\"data\":" + jsonQuoted(base64Of(medium.bytes.data(), medium.bytes.size()));
    json += "}";
  }
  json += "}}";
  page = pageTemplate.substr(0, at) + start + json + quizElementEnd + pageTemplate.substr(at + empty.size());
  return true;
}
