#include "quiz/quiz_text.h"

#include <cstring>

namespace {

constexpr uint8_t fieldEnd = '|';
constexpr uint8_t carriageReturn = '\r';

// Collects the bytes from position up to the delimiter into out. Zero bytes add
// nothing, and bytes beyond the 259th are passed over so that the delimiter is
// still found. On return position is at the delimiter, or at length without one.
bool readUntil(const uint8_t* text, size_t length, size_t& position, char* out, uint8_t delimiter) {
  size_t kept = 0;
  while (position < length && text[position] != delimiter) {
    uint8_t byte = text[position++];
    if (byte != 0 && kept < textSize - 1) out[kept++] = static_cast<char>(byte);
  }
  out[kept] = '\0';
  return position < length;
}

struct QuestionGroup {
  char answer1[textSize];
  char answer2[textSize];
  char question[textSize];
};

bool readQuestionGroup(const uint8_t* text, size_t length, size_t& position, bool twoAnswers,
                       QuestionGroup& group) {
  if (!readField(text, length, position, group.answer1)) return false;
  group.answer2[0] = '\0';
  if (twoAnswers && !readField(text, length, position, group.answer2)) return false;
  return readField(text, length, position, group.question);
}

// The header texts are taken one by one, each only once its "|" has been seen.
bool readHeaderTexts(QuizContent& quiz, const uint8_t* text, size_t length, size_t& position) {
  char* const targets[] = {quiz.title, quiz.author, quiz.headline, quiz.answerLabel1, quiz.answerLabel2};
  char field[textSize];
  for (char* target : targets) {
    if (!readField(text, length, position, field)) return false;
    std::memcpy(target, field, textSize);
  }
  return true;
}

bool readHints(QuizContent& quiz, const uint8_t* text, size_t length, size_t& position) {
  const int fields = hintFieldsPerQuestion(quiz.hintMode);
  if (fields == 0) return true;
  char field[textSize];
  for (QuizItem* item = quiz.firstItem; item != nullptr; item = item->next) {
    if (!readField(text, length, position, field)) return false;
    std::memcpy(item->hint, field, textSize);
    if (fields == 2 && !readField(text, length, position, field)) return false;
  }
  return true;
}

// The separator that an "alternatives=" field names: its one byte after the
// prefix. Any other field leaves the separator as it was.
char separatorNamedBy(const char* field, char separator) {
  const size_t prefix = sizeof alternativesOptionPrefix - 1;
  if (std::strncmp(field, alternativesOptionPrefix, prefix) != 0 || std::strlen(field) != prefix + 1) return separator;
  return field[prefix];
}

// The option fields after the colour bytes. A field cut by the end of the text
// is not an option; nothing here makes the text incomplete.
void readOptions(QuizContent& quiz, const uint8_t* text, size_t length, size_t position) {
  char field[textSize];
  while (position < length && readField(text, length, position, field)) {
    if (std::strcmp(field, accentedCapitalsOption) == 0) quiz.accentedCapitals = true;
    if (std::strcmp(field, optionalAccentsOption) == 0) quiz.optionalAccents = true;
    if (std::strcmp(field, alikeApostrophesOption) == 0) quiz.alikeApostrophes = true;
    quiz.spellingSeparator = separatorNamedBy(field, quiz.spellingSeparator);
  }
}

}  // namespace

bool readField(const uint8_t* text, size_t length, size_t& position, char* out) {
  if (!readUntil(text, length, position, out, fieldEnd)) return false;
  ++position;
  return true;
}

bool readCodeLine(const uint8_t* text, size_t length, size_t& position, char* out) {
  if (!readUntil(text, length, position, out, carriageReturn)) return false;
  // A CR that is the very last byte still ends a complete line.
  position = position + 2 <= length ? position + 2 : length;
  return true;
}

bool parseQuizText(QuizContent& quiz, const uint8_t* text, size_t length) {
  quiz.questionCount = 0;
  if (length < 4) return false;
  quiz.mediaKind = static_cast<int32_t>(text[1]) - 1;
  int32_t declaredCount = text[2];
  quiz.answersPerQuestion = text[3];
  size_t position = 4;

  if (!readHeaderTexts(quiz, text, length, position)) return false;

  bool twoAnswers = quiz.answersPerQuestion == 2;
  QuestionGroup group;
  for (int32_t i = 0; i < declaredCount; ++i) {
    if (!readQuestionGroup(text, length, position, twoAnswers, group)) return false;
    appendItem(quiz, group.answer1, group.answer2, group.question);
    ++quiz.questionCount;
  }

  if (position >= length) return false;
  quiz.hintMode = text[position++];
  if (!readHints(quiz, text, length, position)) return false;

  if (length - position < 3) return false;
  quiz.backgroundRed = text[position];
  quiz.backgroundGreen = text[position + 1];
  quiz.backgroundBlue = text[position + 2];
  readOptions(quiz, text, length, position + 3);
  return true;
}

bool parseCodesText(QuizContent& quiz, const uint8_t* text, size_t length) {
  quiz.codesLoaded = true;
  size_t position = 0;
  for (int32_t k = 0; k < quiz.questionCount && k < maxQuestionCount; ++k) {
    if (!readCodeLine(text, length, position, quiz.codes[k])) {
      quiz.codes[k][0] = '\0';
      return false;
    }
  }
  return true;
}
