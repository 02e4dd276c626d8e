#include "table_text.h"

#include <cstdio>

#include "codec/cp1252.h"

namespace {

const std::string utf8Mark = "\xEF\xBB\xBF";

int lineAt(const std::string& text, size_t position) {
  int line = 1;
  for (size_t i = 0; i < position; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  }
  return line;
}

// The position of the first byte that is not valid UTF-8, or npos.
size_t firstInvalidUtf8(const std::string& text) {
  size_t position = 0;
  uint32_t codePoint = 0;
  while (position < text.size()) {
    if (!decodeUtf8(text, position, codePoint)) return position;
  }
  return std::string::npos;
}

// Whether the text holds at least one character of more than one byte that is
// well-formed UTF-8: Windows-1252 text (accented letters followed by ASCII)
// almost never does, so a file that holds one and also bytes that are not
// UTF-8 is mixed, as one edited in two programs.
bool holdsUtf8Sequence(const std::string& text) {
  size_t position = 0;
  uint32_t codePoint = 0;
  while (position < text.size()) {
    size_t start = position;
    if (!decodeUtf8(text, position, codePoint)) {
      position = start + 1;
      continue;
    }
    if (position - start > 1) return true;
  }
  return false;
}

bool fromCp1252(const std::string& bytes, std::string& text, CsvError& error) {
  text.clear();
  for (size_t i = 0; i < bytes.size(); ++i) {
    uint8_t byte = static_cast<uint8_t>(bytes[i]);
    uint32_t codePoint = codePointFromCp1252(byte);
    if (codePoint == 0 && byte != 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", byte);
      error = {lineAt(bytes, i), std::string("byte ") + hex + " is neither UTF-8 nor a character of Windows-1252"};
      return false;
    }
    appendUtf8(text, codePoint);
  }
  return true;
}

}  // namespace

bool decodeTableText(const std::vector<uint8_t>& bytes, std::string& text, CsvError& error) {
  std::string raw(bytes.begin(), bytes.end());
  if (raw.compare(0, 2, "\xFF\xFE") == 0 || raw.compare(0, 2, "\xFE\xFF") == 0) {
    error = {1, "the table is UTF-16 text: save it as CSV (UTF-8 or Windows-1252)"};
    return false;
  }
  bool marked = raw.compare(0, utf8Mark.size(), utf8Mark) == 0;
  if (marked) raw.erase(0, utf8Mark.size());
  size_t invalid = firstInvalidUtf8(raw);
  if (invalid == std::string::npos) {
    text = raw;
    return true;
  }
  if (marked) {
    error = {lineAt(raw, invalid), "the table says it is UTF-8 but this line is not"};
    return false;
  }
  // Never guessed: read as Windows-1252, its UTF-8 letters would become answers
  // that no pupil can type.
  if (holdsUtf8Sequence(raw)) {
    error = {lineAt(raw, invalid),
             "the table mixes UTF-8 and Windows-1252: this is the first line that is not UTF-8; save the table "
             "again as CSV UTF-8"};
    return false;
  }
  return fromCp1252(raw, text, error);
}
