/*
 * Walks a quiz text once with a single position that the readers move forward, in the fixed order
 * of the format: header bytes, header texts, questions, hint mode, hints, colour, options. The
 * first part that runs out of bytes is recorded through stop and ends the walk, so later parts
 * keep their defaults. Fields are stored raw, and playerText reduces a raw text to what the player
 * keeps. The codes text has its own walk, built on the same raw reader with CR as the delimiter.
 */
#include "quiz_scan.h"

#include "quiz/quiz_content.h"

const char* const headerTextNames[5] = {"title", "author", "headline", "column1", "column2"};

namespace {

// Leaves position on the delimiter, not past it. When the data ends first, the result is false and
// out holds the partial field.
bool readRaw(const uint8_t* text, size_t length, size_t& position, uint8_t delimiter, std::string& out) {
  out.clear();
  while (position < length && text[position] != delimiter) out += static_cast<char>(text[position++]);
  return position < length;
}

// The last field needs its closing '|' too: in "ab|cd" the second call returns false.
bool readRawField(const uint8_t* text, size_t length, size_t& position, std::string& out) {
  if (!readRaw(text, length, position, '|', out)) return false;
  ++position;
  return true;
}

bool stop(QuizScan& scan, TextPart part, int index) {
  scan.endedIn = part;
  scan.endedAt = index;
  return false;
}

// The answers stand before the question in the text. A group cut partway is dropped whole, since
// the caller stores it only after true.
bool readQuestion(const uint8_t* text, size_t length, size_t& position, bool twoAnswers, ScannedQuestion& question) {
  if (!readRawField(text, length, position, question.answer1)) return false;
  if (twoAnswers && !readRawField(text, length, position, question.answer2)) return false;
  return readRawField(text, length, position, question.question);
}

// The hints follow after all the questions, in the same order, so each is matched to its question
// by index.
bool readHints(const uint8_t* text, size_t length, size_t& position, QuizScan& scan) {
  const int fields = hintFieldsPerQuestion(scan.hintMode);
  if (fields == 0) return true;
  std::string field;
  for (size_t j = 0; j < scan.questions.size(); ++j) {
    if (!readRawField(text, length, position, field)) return stop(scan, TextPart::hints, static_cast<int>(j));
    scan.questions[j].hint = field;
    if (fields == 2 && !readRawField(text, length, position, field))
      return stop(scan, TextPart::hints, static_cast<int>(j));
    if (fields == 2) scan.questions[j].skippedHint = field;
  }
  return true;
}

// As the player reads them: a field cut by the end is no option.
void readOptions(const uint8_t* text, size_t length, size_t position, QuizScan& scan) {
  std::string field;
  while (position < length && readRawField(text, length, position, field)) {
    const std::string option = playerText(field);
    if (option == accentedCapitalsOption) scan.accentedCapitals = true;
    if (option == optionalAccentsOption) scan.optionalAccents = true;
    if (option == alikeApostrophesOption) scan.alikeApostrophes = true;
    const std::string prefix = alternativesOptionPrefix;
    // Exactly one byte must follow the prefix; with none or two the separator stays as it was.
    if (option.size() == prefix.size() + 1 && option.compare(0, prefix.size(), prefix) == 0)
      scan.spellingSeparator = option.back();
  }
}

}  // namespace

bool scanQuizText(const uint8_t* text, size_t length, QuizScan& scan) {
  scan = QuizScan();
  if (length < 4) return stop(scan, TextPart::headerBytes, 0);
  scan.kindByte = text[1];
  scan.countByte = text[2];
  scan.answersByte = text[3];
  size_t position = 4;
  std::string field;
  for (int i = 0; i < 5; ++i) {
    if (!readRawField(text, length, position, field)) return stop(scan, TextPart::headerTexts, i);
    scan.headerTexts[i] = field;
  }
  for (int i = 0; i < scan.countByte; ++i) {
    ScannedQuestion question;
    if (!readQuestion(text, length, position, scan.answersByte == 2, question)) {
      return stop(scan, TextPart::questions, i);
    }
    scan.questions.push_back(question);
  }
  if (position >= length) return stop(scan, TextPart::hintMode, 0);
  scan.hintMode = text[position++];
  if (!readHints(text, length, position, scan)) return false;
  // position never passes length, so this subtraction cannot wrap around.
  if (length - position < 3) return stop(scan, TextPart::colour, 0);
  scan.red = text[position];
  scan.green = text[position + 1];
  scan.blue = text[position + 2];
  readOptions(text, length, position + 3, scan);
  return true;
}

bool scanCodesText(const uint8_t* text, size_t length, int count, std::vector<std::string>& codes) {
  codes.clear();
  size_t position = 0;
  std::string line;
  for (int k = 0; k < count; ++k) {
    if (!readRaw(text, length, position, '\r', line)) return false;
    codes.push_back(line);
    // Steps over CR and the byte after it, whatever that is. With CR as the last of 5 bytes, 4 + 2
    // is past the end, so position becomes 5 and a further line fails.
    position = position + 2 <= length ? position + 2 : length;
  }
  return true;
}

// A hintMode of 0 may be read or just the default, so only the part where the walk ended can tell.
bool hintModeWasRead(const QuizScan& scan) {
  return scan.endedIn == TextPart::none || scan.endedIn == TextPart::hints || scan.endedIn == TextPart::colour;
}

std::string describeTextEnd(const QuizScan& scan) {
  std::string number = std::to_string(scan.endedAt + 1);
  switch (scan.endedIn) {
    case TextPart::headerBytes: return "in its first four bytes";
    case TextPart::headerTexts: return std::string("in the ") + headerTextNames[scan.endedAt];
    case TextPart::questions: return "in question " + number;
    case TextPart::hintMode: return "before the hint mode";
    case TextPart::hints: return "in the hint of question " + number;
    case TextPart::colour: return "in the background colour";
    case TextPart::none: break;
  }
  return "";
}

std::string playerText(const std::string& raw) {
  std::string text;
  for (char c : raw) {
    // The limit counts kept bytes, so skipped zeros take no room.
    if (c != '\0' && text.size() < static_cast<size_t>(textSize - 1)) text += c;
  }
  return text;
}

size_t lengthWithoutZeros(const std::string& raw) {
  size_t length = 0;
  for (char c : raw) {
    if (c != '\0') ++length;
  }
  return length;
}
