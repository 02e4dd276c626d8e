/*
 * Turns a quiz's unpacked resources back into source text. printQuizSource scans the quiz text,
 * reads as many codes as there are scanned questions, then prints the header and each question
 * into a body kept apart from the notes. One Oddities record passes by reference through the
 * functions that format values, and they set its flags as they print. noteOddities therefore has
 * to run after the last question. The notes are known last but must stand first, so they are
 * joined in front of the body at the end.
 */
#include "quiz_printer.h"

#include <cstdio>

#include "codec/cp1252.h"
#include "quiz/quiz_content.h"
#include "quiz_scan.h"
#include "quiz_source.h"

namespace {

// What the printed text cannot show as the quiz holds it, noted once each.
struct Oddities {
  // Set when a text holds more non-zero bytes than playerText returns for it.
  bool cutTexts = false;
  bool zeroBytes = false;
  bool escapedBytes = false;
  // Set by choiceValue and numberValue, the two functions that may fall back to a bare number.
  bool numbers = false;
  bool skippedHints = false;
};

// The byte 0x0A becomes the four characters \x0A; with the terminator that takes five of the eight
// bytes.
std::string escapedByte(uint8_t byte) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
  return buffer;
}

// A text as the player reads it, written in UTF-8. Spaces at either end would be
// trimmed by the source parser, so they are escaped too.
std::string sourceValue(const std::string& raw, Oddities& oddities) {
  if (raw.find('\0') != std::string::npos) oddities.zeroBytes = true;
  std::string text = playerText(raw);
  // Zeros are left out of the count, so a text that only loses its zero bytes is not reported as
  // cut too.
  if (lengthWithoutZeros(raw) > text.size()) oddities.cutTexts = true;
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t byte = static_cast<uint8_t>(text[i]);
    uint32_t codePoint = codePointFromCp1252(byte);
    // Only the outer spaces count: " a b " becomes \x20a b\x20, and a text of one space is escaped
    // once.
    bool edgeSpace = byte == ' ' && (i == 0 || i + 1 == text.size());
    // A byte for which codePointFromCp1252 gives 0 is escaped as well, so appendUtf8 never gets
    // code point 0 here.
    if (byte < 0x20 || byte == 0x7F || codePoint == 0 || edgeSpace) {
      value += escapedByte(byte);
      oddities.escapedBytes = true;
    } else {
      appendUtf8(value, codePoint);
    }
  }
  return value;
}

void appendLine(std::string& out, const char* key, const std::string& value) {
  out += key;
  out += ':';
  if (!value.empty()) out += ' ' + value;
  out += '\n';
}

void appendIfSet(std::string& out, const char* key, const std::string& value) {
  if (!value.empty()) appendLine(out, key, value);
}

// value counts from 0. The layout is passed as the kind byte minus one, so a kind byte of 5 gives
// 4, lies outside the four names and prints as "4", not "5".
std::string choiceValue(int value, const char* const* names, int count, Oddities& oddities) {
  if (value >= 0 && value < count) return names[value];
  oddities.numbers = true;
  return std::to_string(value);
}

// The number prints either way; expected only decides whether a note is due.
std::string numberValue(int value, bool expected, Oddities& oddities) {
  if (!expected) oddities.numbers = true;
  return std::to_string(value);
}

// A header text, or what the player keeps in its place when the text ended before it.
std::string headerText(const QuizScan& scan, int index, Oddities& oddities) {
  // With endedAt at 2, texts 0 and 1 come from the scan, while 2, 3 and 4 take the values of a
  // fresh QuizContent.
  if (scan.endedIn == TextPart::headerTexts && index >= scan.endedAt) {
    QuizContent defaults;
    // The order must match that of scan.headerTexts, because one index serves both; callers pass 0
    // to 4.
    const char* kept[5] = {defaults.title, defaults.author, defaults.headline, defaults.answerLabel1,
                           defaults.answerLabel2};
    return sourceValue(kept[index], oddities);
  }
  return sourceValue(scan.headerTexts[index], oddities);
}

void printHeader(std::string& out, const QuizScan& scan, Oddities& oddities) {
  appendLine(out, "title", headerText(scan, 0, oddities));
  appendIfSet(out, "author", headerText(scan, 1, oddities));
  appendIfSet(out, "headline", headerText(scan, 2, oddities));
  appendLine(out, "layout", choiceValue(scan.kindByte - 1, layoutNames, 4, oddities));
  appendLine(out, "answers", numberValue(scan.answersByte, scan.answersByte == 1 || scan.answersByte == 2, oddities));
  appendIfSet(out, "column1", headerText(scan, 3, oddities));
  appendIfSet(out, "column2", headerText(scan, 4, oddities));
  // A hint mode that the scan never reached prints as "none" and counts as no oddity.
  appendLine(out, "hints", hintModeWasRead(scan) ? choiceValue(scan.hintMode, hintModeNames, 5, oddities) : "none");
  appendLine(out, "background",
             std::to_string(scan.red) + " " + std::to_string(scan.green) + " " + std::to_string(scan.blue));
  if (scan.accentedCapitals) appendLine(out, "capitals", capitalsNames[1]);
  if (scan.optionalAccents) appendLine(out, "accents", accentsNames[1]);
  if (scan.alikeApostrophes) appendLine(out, "apostrophes", apostrophesNames[1]);
  // The source's own separator is written here, not the character the quiz uses; answerValue puts
  // the same sign between the spellings.
  if (scan.spellingSeparator != '\0') appendLine(out, "alternatives", std::string(1, sourceSpellingSeparator));
}

// An answer, with its spellings between " | " when the quiz names a separator.
std::string answerValue(const std::string& raw, const QuizScan& scan, Oddities& oddities) {
  if (scan.spellingSeparator == '\0') return sourceValue(raw, oddities);
  const std::string text = playerText(raw);
  // Both checks need the whole raw answer. The pieces given to sourceValue below come from the
  // player's text, already cut, and would no longer show what was lost.
  if (lengthWithoutZeros(raw) > text.size()) oddities.cutTexts = true;
  if (raw.find('\0') != std::string::npos) oddities.zeroBytes = true;
  std::string value;
  size_t start = 0;
  // Each separator ends a piece and the rest after the last one is a piece too, so empty spellings
  // are kept. With ';' as separator, "a; b" prints as "a | \x20b": the space belongs to the second
  // piece and is escaped at its edge.
  while (true) {
    const size_t end = text.find(scan.spellingSeparator, start);
    if (start > 0) value += " | ";
    value += sourceValue(text.substr(start, end == std::string::npos ? std::string::npos : end - start), oddities);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return value;
}

// The recorded file name of a medium, or one made from the question number.
void appendMediaLine(std::string& out, const char* key, const QuizResources& resources, int number,
                     bool answerPicture) {
  // The same id finds both the kind of the picture or sound and its recorded name. Without a
  // resource there is no line, even if a name was recorded.
  int id = answerPicture ? answerPictureResourceId(number) : mediaResourceId(number);
  MediaType type = mediaAt(resources, id);
  if (type == MediaType::none) return;
  auto recorded = resources.mediaNames.find(id);
  appendLine(out, key, recorded != resources.mediaNames.end() ? recorded->second : mediaFileName(number, type, answerPicture));
}

void printQuestion(std::string& out, const QuizResources& resources, const QuizScan& scan, size_t index,
                   const std::vector<std::string>& codes, Oddities& oddities) {
  const ScannedQuestion& question = scan.questions[index];
  // Resource ids and file names count questions from 1, the vector from 0.
  int number = static_cast<int>(index) + 1;
  int mediaKind = scan.kindByte - 1;
  bool hints = hintModeWasRead(scan) && readsHintTexts(scan.hintMode);
  bool answerPictures = hintModeWasRead(scan) && showsAnswerPictures(mediaKind, scan.hintMode);
  out += '\n';
  appendLine(out, "question", sourceValue(question.question, oddities));
  appendLine(out, "answer", answerValue(question.answer1, scan, oddities));
  if (scan.answersByte == 2) appendLine(out, "answer2", answerValue(question.answer2, scan, oddities));
  if (hints) appendIfSet(out, "hint", sourceValue(question.hint, oddities));
  // Noted whether or not this quiz's hint mode prints hints.
  if (!question.skippedHint.empty()) oddities.skippedHints = true;
  // codes may be shorter than the questions, or empty, when the codes text is missing or ends
  // early.
  if (index < codes.size()) appendIfSet(out, "code", sourceValue(codes[index], oddities));
  // A first-layout quiz (kind 0) gets no media line, even if a resource exists under the
  // question's id.
  if (mediaKind >= 1 && mediaKind <= 3) appendMediaLine(out, "media", resources, number, false);
  if (answerPictures) appendMediaLine(out, "answer-picture", resources, number, true);
}

void appendNote(std::string& notes, const std::string& text) { notes += "# " + text + "\n"; }

// Reads the codes the player would read, and notes why some are missing.
std::vector<std::string> readCodes(const QuizResources& resources, size_t count, std::string& notes) {
  // None of the failures below stops the printing: each adds a note, and the codes gathered so far
  // are returned.
  std::vector<std::string> codes;
  const UnpackedText& text = resources.codesText;
  if (!text.found) {
    appendNote(notes, "PATCH 105 (the codes) is missing: no code is shown.");
  } else if (text.result != 0) {
    appendNote(notes, "PATCH 105 (the codes) does not unpack: no code is shown.");
  } else if (!scanCodesText(text.bytes.data(), text.bytes.size(), static_cast<int>(count), codes)) {
    appendNote(notes, "The codes text ends early: only " + std::to_string(codes.size()) + " codes.");
  }
  return codes;
}

void noteOddities(std::string& notes, const Oddities& oddities, const QuizScan& scan) {
  // This note rests on the scan alone; the others repeat flags set during printing.
  if (scan.questions.size() > static_cast<size_t>(maxAuthoredQuestions)) {
    appendNote(notes, std::to_string(scan.questions.size()) + " questions: quizpack builds at most " +
                          std::to_string(maxAuthoredQuestions) + ".");
  }
  if (oddities.numbers) appendNote(notes, "Values written as numbers are outside what the source allows.");
  if (oddities.cutTexts) appendNote(notes, "Texts longer than 259 bytes are cut where the player cuts them.");
  if (oddities.zeroBytes) appendNote(notes, "Zero bytes inside texts are left out, as the player skips them.");
  if (oddities.escapedBytes) appendNote(notes, "Bytes that a source cannot hold are written as \\xNN.");
  if (oddities.skippedHints) appendNote(notes, "The second texts of the hint pairs, which the player skips, are left out.");
}

}  // namespace

std::string mediaFileName(int question, MediaType type, bool answerPicture) {
  char buffer[32];
  // The number has at least two digits: question 7 gives q07, question 100 gives q100.
  std::snprintf(buffer, sizeof buffer, "q%02d%s.%s", question, answerPicture ? "-answer" : "", mediaExtension(type));
  return buffer;
}

bool printQuizSource(const QuizResources& resources, std::string& out) {
  out.clear();
  const UnpackedText& quizText = resources.quizText;
  // Without an unpacked quiz text there is nothing to scan, so the reason goes straight into out
  // as its only content.
  if (!quizText.found || quizText.result != 0) {
    appendNote(out, quizText.found ? "PATCH 104 (the quiz text) does not unpack (LZW result " +
                                         std::to_string(quizText.result) + "): the player shows no quiz."
                                   : "PATCH 104 (the quiz text) is missing: the player shows no quiz.");
    return false;
  }
  QuizScan scan;
  std::string notes;
  // A scan that fails later than the header bytes still leaves usable content, which is printed
  // with a note; only missing header bytes end the work.
  if (!scanQuizText(quizText.bytes.data(), quizText.bytes.size(), scan)) {
    if (scan.endedIn == TextPart::headerBytes) {
      appendNote(out, "The quiz text is shorter than its four header bytes: the player shows no question.");
      return false;
    }
    appendNote(notes, "The quiz text ends early, " + describeTextEnd(scan) + "; this is what the player reads.");
  }
  std::vector<std::string> codes = readCodes(resources, scan.questions.size(), notes);
  Oddities oddities;
  std::string body;
  printHeader(body, scan, oddities);
  for (size_t i = 0; i < scan.questions.size(); ++i) printQuestion(body, resources, scan, i, codes, oddities);
  noteOddities(notes, oddities, scan);
  // An empty line parts the notes from the body; without notes the output starts at the title.
  out = notes.empty() ? body : notes + "\n" + body;
  return true;
}
