/*
 * Builds a quiz's web page and reads one back. makeWebPage turns the packed texts, the media and a
 * readable preview into one JSON object, puts it where the template says null, and passes the
 * finished page to withInlineHashes, which rewrites the content policy from the scripts and styles
 * it finds. readQuizPage goes the other way: it finds the same element, picks the two packed texts
 * out of the JSON by plain search, decodes their base64 and unpacks them. The two directions
 * therefore share the element's exact opening tag, the member names and the compact JSON layout,
 * and must change together.
 */
#include "web_page.h"

#include <algorithm>
#include <memory>

#include "codec/cp1252.h"
#include "media_type.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_text.h"
#include "sha256.h"
#include "vocabulary/ids.h"

namespace {

// Where the page without a quiz holds its quiz: "null" between these two.
constexpr const char* quizElementStart = "<script id=\"fobba-quiz\" type=\"application/json\">";
constexpr const char* quizElementEnd = "</script>";

// Escapes nothing, so it suits just text without quotes, backslashes or control characters, such
// as base64 and media types; quiz texts go through jsonText.
std::string jsonQuoted(const std::string& text) { return "\"" + text + "\""; }

// A code page 1252 text as a JSON string that no HTML parser reads as markup:
// <, > and & are escaped too, so that "</script>" in a quiz's text cannot end
// the element that holds it.
std::string jsonText(const char* cp1252) {
  const std::string utf8 = utf8FromCp1252(cp1252);
  std::string out = "\"";
  static constexpr char hex[] = "0123456789abcdef";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The texts a browser without WebAssembly shows: what the player would show
// of the quiz, as readable text. Empty when the quiz text does not unpack.
std::string previewJson(const std::vector<uint8_t>& packedQuizText) {
  UnpackedText unpacked;
  unpackText(packedQuizText.data(), packedQuizText.size(), unpacked);
  // An empty result still leaves valid JSON, since the fragment brings its own leading comma and
  // makeWebPage puts it just before the last brace.
  if (unpacked.result != 0) return "";
  auto quiz = std::make_unique<QuizContent>();
  parseQuizText(*quiz, unpacked.bytes.data(), unpacked.bytes.size());
  std::string json = ",\"preview\":{\"title\":" + jsonText(quiz->title) + ",\"headline\":" + jsonText(quiz->headline) +
                     ",\"author\":" + jsonText(quiz->author) + ",\"questions\":[";
  for (int n = 0; n < quiz->questionCount; ++n) {
    const QuizItem* item = itemAt(*quiz, n);
    if (item == nullptr) break;
    json += (n > 0 ? "," : "") + jsonText(item->question);
  }
  return json + "]}";
}

// The value of a JSON string member "name":"..." in json; false when absent.
bool jsonMember(const std::string& json, const std::string& name, std::string& value) {
  // This is a search, not a parser: no space may stand around the colon, and the value ends at the
  // next quote, with no escapes undone. That is enough for base64, which holds neither quotes nor
  // backslashes.
  const std::string key = "\"" + name + "\":\"";
  const size_t at = json.find(key);
  if (at == std::string::npos) return false;
  const size_t start = at + key.size();
  const size_t end = json.find('"', start);
  if (end == std::string::npos) return false;
  value = json.substr(start, end - start);
  return true;
}

// Whether the attributes of a <script> tag make it code that runs: no type, or
// a JavaScript one.
bool scriptRuns(const std::string& attributes) {
  const size_t type = attributes.find("type=");
  if (type == std::string::npos) return true;
  const size_t start = type + 5;
  const char quote = start < attributes.size() ? attributes[start] : ' ';
  // A quoted value runs to the same kind of quote, an unquoted one to a space or >. So
  // type="application/json" gives application/json, which is data and gets no hash.
  const size_t valueStart = quote == '"' || quote == '\'' ? start + 1 : start;
  size_t valueEnd = attributes.find_first_of(quote == '"' || quote == '\'' ? std::string(1, quote) : " >", valueStart);
  if (valueEnd == std::string::npos) valueEnd = attributes.size();
  const std::string value = attributes.substr(valueStart, valueEnd - valueStart);
  return value.empty() || value == "text/javascript" || value == "module" || value == "application/javascript";
}

// The 'sha256-...' sources of every element named tag (script or style) that
// the policy must allow: those after it, since a policy of the page's own
// rules only what follows it. Nothing the policy says can then change them.
std::vector<std::string> inlineHashes(const std::string& page, const std::string& tag, size_t from) {
  std::vector<std::string> hashes;
  const std::string open = "<" + tag, close = "</" + tag + ">";
  for (size_t at = page.find(open, from); at != std::string::npos; at = page.find(open, at + 1)) {
    const size_t after = at + open.size();
    // The name must end here, or a longer tag name that begins with the same letters would match
    // too.
    if (after >= page.size() || (page[after] != '>' && page[after] != ' ')) continue;
    const size_t tagEnd = page.find('>', after);
    if (tagEnd == std::string::npos) break;
    const size_t end = page.find(close, tagEnd + 1);
    if (end == std::string::npos) break;
    if (tag == "script" && !scriptRuns(page.substr(after, tagEnd - after))) continue;
    // The browser hashes the exact text between the tags, so line breaks and spaces count: nothing
    // may be trimmed here, and a later change to the text makes the hash wrong.
    const std::array<uint8_t, 32> digest = sha256Of(page.substr(tagEnd + 1, end - tagEnd - 1));
    const std::string source = "'sha256-" + base64Of(digest.data(), digest.size()) + "'";
    bool known = false;
    for (const std::string& hash : hashes) known = known || hash == source;
    if (!known) hashes.push_back(source);
  }
  return hashes;
}

// The policy with directive's hash sources replaced by hashes: its other
// sources stay; a directive left with no source says 'none'. Directives are
// the policy's ";"-separated parts, each named by its first word.
std::string withDirectiveHashes(const std::string& policy, const std::string& directive,
                                const std::vector<std::string>& hashes) {
  std::string out;
  size_t partStart = 0;
  while (true) {
    // The last directive may have no semicolon after it; find then gives npos, which min turns
    // into the policy's length.
    const size_t partEnd = std::min(policy.find(';', partStart), policy.size());
    const std::string part = policy.substr(partStart, partEnd - partStart);
    std::vector<std::string> words;
    for (size_t at = 0; at < part.size();) {
      while (at < part.size() && part[at] == ' ') ++at;
      size_t next = at;
      while (next < part.size() && part[next] != ' ') ++next;
      if (next > at) words.push_back(part.substr(at, next - at));
      at = next;
    }
    if (!words.empty() && words[0] == directive) {
      std::string rebuilt = (partStart > 0 ? " " : "") + directive;
      size_t sources = 0;
      for (size_t i = 1; i < words.size(); ++i) {
        // Old hashes go, so that running this again on a finished page does not pile them up.
        // 'none' goes because it has no meaning beside other sources. For example, script-src
        // 'self' 'sha256-A' with the one new hash B becomes script-src 'self' 'sha256-B'.
        if (words[i].rfind("'sha256-", 0) == 0 || words[i] == "'none'") continue;
        rebuilt += " " + words[i];
        ++sources;
      }
      for (const std::string& hash : hashes) rebuilt += " " + hash;
      if (sources + hashes.size() == 0) rebuilt += " 'none'";
      out += rebuilt;
    } else {
      out += part;
    }
    if (partEnd >= policy.size()) break;
    out += ';';
    partStart = partEnd + 1;
  }
  return out;
}

}  // namespace

std::string withInlineHashes(const std::string& page) {
  const std::string marker = "http-equiv=\"Content-Security-Policy\" content=\"";
  const size_t at = page.find(marker);
  // A page without a policy written in exactly this form comes back unchanged.
  if (at == std::string::npos) return page;
  const size_t start = at + marker.size();
  const size_t end = page.find('"', start);
  if (end == std::string::npos) return page;
  std::string policy = page.substr(start, end - start);
  // Both searches run on the untouched page, so end stays a valid position although the policy
  // grows. The sources contain single quotes but no double quote, so they cannot close the content
  // attribute.
  policy = withDirectiveHashes(policy, "script-src", inlineHashes(page, "script", end));
  policy = withDirectiveHashes(policy, "style-src", inlineHashes(page, "style", end));
  return page.substr(0, start) + policy + page.substr(end);
}

std::string base64Of(const uint8_t* bytes, size_t size) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes takes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // Three bytes make 24 bits, cut into four groups of six: "Man" is 0x4D616E, whose top six bits
    // are 19, the letter T, and the whole gives TWFu.
    uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += alphabet[v >> 18];
    out += alphabet[v >> 12 & 63];
    out += alphabet[v >> 6 & 63];
    out += alphabet[v & 63];
  }
  // The missing low bits are zero and = fills the group to four characters: "M" gives TQ== and
  // "Ma" gives TWE=.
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

bool bytesOfBase64(const std::string& text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint32_t bits = 0;
  int count = 0;
  size_t padding = 0;
  for (char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    if (c == '=') {
      ++padding;
      continue;
    }
    // Once padding has begun, no further character may follow. On failure, bytes may already hold
    // the groups decoded so far.
    if (value < 0 || padding > 0) return false;
    bits = bits << 6 | static_cast<uint32_t>(value);
    if (++count == 4) {
      bytes.push_back(static_cast<uint8_t>(bits >> 16));
      bytes.push_back(static_cast<uint8_t>(bits >> 8));
      bytes.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // A single leftover character carries six bits, too few for a byte.
  if (count == 1 || padding > 2) return false;
  // Two characters carry 12 bits, of which the low four are filler: TQ is 19 and 16, so 19 * 64 +
  // 16 = 1232, and 1232 >> 4 is 77, the letter M. Three characters carry 18 bits, with two of
  // filler.
  if (count == 2) bytes.push_back(static_cast<uint8_t>(bits >> 4));
  if (count == 3) {
    bytes.push_back(static_cast<uint8_t>(bits >> 10));
    bytes.push_back(static_cast<uint8_t>(bits >> 2));
  }
  return true;
}

bool looksLikePage(const std::vector<uint8_t>& bytes) {
  size_t at = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  std::string start;
  // 14 characters are the length of "<!doctype html", the longer of the two openings; lowering the
  // letters lets any mix of capitals match.
  for (size_t i = at; i < bytes.size() && start.size() < 14; ++i) {
    const char c = static_cast<char>(bytes[i]);
    start += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return start.rfind("<!doctype html", 0) == 0 || start.rfind("<html", 0) == 0;
}

bool readQuizPage(const std::string& page, QuizResources& resources, std::string& error) {
  const size_t at = page.find(quizElementStart);
  if (at == std::string::npos) {
    error = "not a quiz's page (no quiz in it)";
    return false;
  }
  const size_t start = at + std::string(quizElementStart).size();
  // The first closing tag is the element's own: base64 has no < and jsonText escapes it in the
  // preview.
  const size_t end = page.find(quizElementEnd, start);
  if (end == std::string::npos) {
    error = "damaged or truncated page: its quiz is cut";
    return false;
  }
  const std::string json = page.substr(start, end - start);
  if (json == "null") {
    error = "a page without a quiz (fobba-web.html)";
    return false;
  }
  std::string quizText, codesText;
  std::vector<uint8_t> quizBytes, codesBytes;
  if (!jsonMember(json, "quizText", quizText) || !jsonMember(json, "codesText", codesText) ||
      !bytesOfBase64(quizText, quizBytes) || !bytesOfBase64(codesText, codesBytes)) {
    error = "damaged or truncated page: its quiz texts cannot be read";
    return false;
  }
  // From here the function returns true whatever unpacking gives; its outcome is left in resources
  // for the caller to look at.
  unpackText(quizBytes.data(), quizBytes.size(), resources.quizText);
  unpackText(codesBytes.data(), codesBytes.size(), resources.codesText);
  return true;
}

const char* browserTypeOf(const std::vector<uint8_t>& bytes) {
  switch (sniffMediaType(bytes.data(), bytes.size())) {
    case MediaType::bmp: return "image/bmp";
    case MediaType::gif: return "image/gif";
    case MediaType::jpeg: return "image/jpeg";
    case MediaType::png: return "image/png";
    case MediaType::mp3: return "audio/mpeg";
    // makeWebPage recognises an AVI by this very string, so the two must stay alike.
    case MediaType::avi: return "video/x-msvideo";
    case MediaType::mp4: return "video/mp4";
    default: return "application/octet-stream";
  }
}

bool makeWebPage(const std::string& pageTemplate, const CompiledQuiz& quiz, std::string& page, std::string& error,
                 std::vector<std::string>& warnings) {
  const std::string start = quizElementStart;
  const std::string empty = start + "null" + quizElementEnd;
  // The empty element must occur exactly once. A page already filled has its JSON in place of
  // null, so it is refused as a template. On refusal, page and warnings are left as they were.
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
      // A medium's id is mediaResourceBase plus its question's number, so the subtraction gives
      // the number to show. Lines are added to warnings; those already there stay.
      warnings.push_back("warning: question " + std::to_string(medium.id - mediaResourceBase) +
                         ": its AVI video plays in the Windows quiz only; an MP4 (H.264/AAC) video plays in both");
    }
    if (!first) json += ",";
    first = false;
    json += "\"" + std::to_string(medium.id) + "\":{\"type\":" + jsonQuoted(type);
    if (!avi) json += ",\"data\":" + jsonQuoted(base64Of(medium.bytes.data(), medium.bytes.size()));
    json += "}";
  }
  // The first brace closes media, the last one the whole object.
  json += "}" + previewJson(quiz.quizText) + "}";
  // The hashes come last, over the assembled page, since they must match the scripts and styles as
  // the browser receives them. The quiz element itself is application/json and gets none.
  page = withInlineHashes(pageTemplate.substr(0, at) + start + json + quizElementEnd +
                          pageTemplate.substr(at + empty.size()));
  return true;
}
