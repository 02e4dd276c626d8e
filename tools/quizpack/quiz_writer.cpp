/*
 * Lays a parsed quiz out as two byte strings, appended strictly in order: numbers as bare single
 * bytes, texts closed by '|'. No field carries a length or a name, so position alone gives it
 * meaning, and moving one append shifts everything after it. Both functions walk the questions in
 * the same order, which pairs the nth code line with the nth question.
 */
#include "quiz_writer.h"

namespace {

// The field goes in unescaped, so it must hold no '|' of its own. An empty field still leaves its
// '|', which keeps later fields in place.
void appendField(std::string& text, const std::string& field) {
  text += field;
  text += '|';
}

// Only the low eight bits survive: 300 would be stored as 44.
void appendByte(std::string& text, int value) { text += static_cast<char>(value); }

}  // namespace

std::string writeQuizText(const QuizSource& source) {
  std::string text;
  appendByte(text, 0);
  appendByte(text, source.mediaKind + 1);
  appendByte(text, static_cast<int>(source.questions.size()));
  appendByte(text, source.answersPerQuestion);
  for (const std::string* field : {&source.title, &source.author, &source.headline, &source.column1, &source.column2}) {
    appendField(text, *field);
  }
  for (const SourceQuestion& question : source.questions) {
    appendField(text, question.answer1);
    if (source.answersPerQuestion == 2) appendField(text, question.answer2);
    appendField(text, question.question);
  }
  appendByte(text, source.hintMode);
  const int hintFields = hintFieldsPerQuestion(source.hintMode);
  for (const SourceQuestion& question : source.questions) {
    if (hintFields >= 1) appendField(text, question.hint);
    if (hintFields == 2) appendField(text, "");
  }
  appendByte(text, source.backgroundRed);
  appendByte(text, source.backgroundGreen);
  appendByte(text, source.backgroundBlue);
  // A quiz with none of these options ends at the blue byte.
  if (source.accentedCapitals) appendField(text, accentedCapitalsOption);
  if (source.optionalAccents) appendField(text, optionalAccentsOption);
  if (source.alikeApostrophes) appendField(text, alikeApostrophesOption);
  if (source.alternatives) appendField(text, std::string(alternativesOptionPrefix) + storedSpellingSeparator);
  return text;
}

std::string writeCodesText(const QuizSource& source) {
  // A stream always holds at least one byte, so a quiz without questions gets
  // one empty line, which the player does not read.
  if (source.questions.empty()) return "\r\n";
  std::string text;
  for (const SourceQuestion& question : source.questions) {
    text += question.code;
    text += "\r\n";
  }
  return text;
}
