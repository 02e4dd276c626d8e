/*
 * Finds the answers that a pupil's keyboard would spell differently from the teacher. A stored
 * answer is cut into its spellings, each with a hard letter is rewritten in small letters, and the
 * quiz's own judging decides whether the result still earns full marks. The first spelling that
 * does not is returned for the French message.
 */
#include "typing_warning.h"

#include <cstring>

#include "codec/cp1252.h"
#include "quiz/quiz_content.h"

namespace {

// Capital accented letters and the ligatures, in either case.
bool takesEffort(unsigned char byte) {
  if (byte == 0x8C || byte == 0x9C || byte == 0xC6 || byte == 0xE6) return true;
  if (byte == 0x8A || byte == 0x8E || byte == 0x9F) return true;
  return byte >= 0xC0 && byte <= 0xDD && byte != 0xD0 && byte != 0xD7 && byte != 0xD8;
}

char smallLetterOf(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 0x20);
  // Capitals sit 0x20 below their small letters: 0xC9 becomes 0xE9. 0xD7 is the multiplication
  // sign, which has no small form.
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 0x20);
  if (byte == 0x8A || byte == 0x8C || byte == 0x8E) return static_cast<char>(byte + 0x10);
  if (byte == 0x9F) return '\xFF';
  return static_cast<char>(byte);
}

}  // namespace

std::string typedOnAFrenchKeyboard(const std::string& spelling) {
  std::string typed;
  for (char c : spelling) {
    const char small = smallLetterOf(static_cast<unsigned char>(c));
    if (small == '\x9C') {
      typed += "oe";
    } else if (small == '\xE6') {
      typed += "ae";
    } else {
      typed += small;
    }
  }
  return typed;
}

bool findTypingWarning(const std::string& expected, JudgingOptions options, TypingWarning& warning) {
  size_t start = 0;
  while (start <= expected.size()) {
    // With no separator set, the whole answer is one spelling.
    size_t end = options.spellingSeparator != '\0' ? expected.find(options.spellingSeparator, start) : std::string::npos;
    if (end == std::string::npos) end = expected.size();
    const std::string spelling = expected.substr(start, end - start);
    bool hard = false;
    for (char c : spelling) hard = hard || takesEffort(static_cast<unsigned char>(c));
    if (hard) {
      const std::string typed = typedOnAFrenchKeyboard(spelling).substr(0, textSize - 1);
      // Judged against the whole answer, not this spelling, so that another listed spelling can
      // accept the typed form.
      const char* verdict = verdictFor(expected.c_str(), typed.c_str(), options);
      if (std::strcmp(verdict, verdictBravo) != 0) {
        warning = {typed, verdict};
        return true;
      }
    }
    start = end + 1;
  }
  return false;
}

std::string typingWarningText(const TypingWarning& warning) {
  return "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB " + utf8FromCp1252(warning.typed) + " \xC2\xBB aura \xC2\xAB " +
         utf8FromCp1252(warning.verdict) + " \xC2\xBB";
}
