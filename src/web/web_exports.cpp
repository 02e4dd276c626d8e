// The WebAssembly module's exports: the page's script calls these with numbers
// only. Texts cross as UTF-16 code units (a script's own strings) and become
// code page 1252 bytes here, with the player's replacements for what the code
// page cannot hold; files cross as bytes. Every input goes through one buffer
// that the module owns, every output through another.
#include <cstdint>
#include <string>
#include <vector>

#include "codec/cp1252.h"
#include "judging/answer_verdict.h"
#include "vocabulary/ids.h"
#include "web/web_player.h"

#define FOBBA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

WebPlayer* player = nullptr;
std::vector<uint8_t> input;
std::u16string outputText;
std::string outputBytes;

enum TextKind {
  textTitle, textAuthor, textHeadline, textAnswerLabel1, textAnswerLabel2,
  textQuestion, textHint, textTyped, textVerdict, textScoreLabel, textCode, textIdentity,
};

enum NumberKind {
  numberMediaKind, numberQuestionCount, numberAnswersPerQuestion, numberHintMode,
  numberRed, numberGreen, numberBlue, numberScore, numberFieldCount, numberCodesLoaded, numberLabelColour,
};

// Bits of a judgement's summary.
constexpr int judgedBit = 1, hintShowBit = 2, hintHideBit = 4, answerPictureBit = 8, allHintsBit = 16;

const char* itemText(int question, bool hint) {
  const QuizItem* item = itemAt(player->quiz(), question - 1);
  if (item == nullptr) return "";
  return hint ? item->hint : item->question;
}

std::string textOf(int kind, int index) {
  const QuizContent& quiz = player->quiz();
  switch (kind) {
    case textTitle: return quiz.title;
    case textAuthor: return quiz.author;
    case textHeadline: return quiz.headline;
    case textAnswerLabel1: return quiz.answerLabel1;
    case textAnswerLabel2: return quiz.answerLabel2;
    case textQuestion: return itemText(index, false);
    case textHint: return itemText(index, true);
    case textTyped: return player->typed(index);
    case textVerdict: return player->verdict(index);
    case textScoreLabel: {
      char label[scoreLabelSize];
      formatScoreLabel(label, player->score(), quiz.questionCount);
      return label;
    }
    case textCode: return player->code();
    case textIdentity: return player->identity();
    default: return "";
  }
}

}  // namespace

// A buffer of size bytes for the next input; its address.
FOBBA_EXPORT(fobba_input) uint8_t* fobbaInput(uint32_t size) {
  input.assign(size, 0);
  return input.data();
}

FOBBA_EXPORT(fobba_output_text) const char16_t* fobbaOutputText() { return outputText.data(); }
FOBBA_EXPORT(fobba_output_bytes) const char* fobbaOutputBytes() { return outputBytes.data(); }

// The input holds the packed quiz text and then the packed codes text. Returns
// 0 when all was read, 1 when the quiz text could not be, 2 when the codes text could not be.
FOBBA_EXPORT(fobba_load) int fobbaLoad(uint32_t quizLength, uint32_t codesLength) {
  delete player;
  player = new WebPlayer();
  if (static_cast<uint64_t>(quizLength) + codesLength > input.size()) return 1;
  const uint8_t* codes = input.data() + quizLength;
  return static_cast<int>(player->load(input.data(), quizLength, codes, codesLength));
}

// The text of a kind into the output text; its length in code units.
FOBBA_EXPORT(fobba_text) uint32_t fobbaText(int kind, int index) {
  outputText = player != nullptr ? utf16FromCp1252(textOf(kind, index)) : std::u16string();
  return static_cast<uint32_t>(outputText.size());
}

FOBBA_EXPORT(fobba_number) int fobbaNumber(int kind) {
  if (player == nullptr) return 0;
  const QuizContent& quiz = player->quiz();
  switch (kind) {
    case numberMediaKind: return quiz.mediaKind;
    case numberQuestionCount: return quiz.questionCount;
    case numberAnswersPerQuestion: return quiz.answersPerQuestion;
    case numberHintMode: return quiz.hintMode;
    case numberRed: return quiz.backgroundRed;
    case numberGreen: return quiz.backgroundGreen;
    case numberBlue: return quiz.backgroundBlue;
    case numberScore: return player->score();
    case numberFieldCount: return player->fieldCount();
    case numberCodesLoaded: return quiz.codesLoaded ? 1 : 0;
    case numberLabelColour: return static_cast<int>(player->labelColour());
    default: return 0;
  }
}

// The input holds units UTF-16 code units: the text typed in field (from 1).
FOBBA_EXPORT(fobba_set_typed) void fobbaSetTyped(int field, uint32_t units) {
  if (player == nullptr || static_cast<uint64_t>(units) * 2 > input.size()) return;
  std::u16string text(units, u'\0');
  for (uint32_t i = 0; i < units; ++i) text[i] = static_cast<char16_t>(input[2 * i] | input[2 * i + 1] << 8);
  player->setTyped(field, cp1252FromUtf16(text, unmatchableCharacter), cp1252FromUtf16(text, savedReplacement));
}

// Judges field (from 1); returns the bits above, 0 for a field of no question.
FOBBA_EXPORT(fobba_judge) int fobbaJudge(int field) {
  if (player == nullptr) return 0;
  Judgement judgement = player->judge(field);
  if (judgement.verdict == nullptr) return 0;
  int bits = judgedBit;
  if (judgement.hint == HintChange::show) bits |= hintShowBit;
  if (judgement.hint == HintChange::hide) bits |= hintHideBit;
  if (judgement.answerPicture) bits |= answerPictureBit;
  if (judgement.allHints) bits |= allHintsBit;
  return bits;
}

// The question (from 1) of field.
FOBBA_EXPORT(fobba_question_of) int fobbaQuestionOf(int field) {
  if (player == nullptr) return 0;
  return fieldOwner(answerFieldBase + field, player->quiz().answersPerQuestion).question;
}

// The colour of field's box: 0 the page's own, 1 green, 2 red, 3 orange, 4 amber.
FOBBA_EXPORT(fobba_colour) int fobbaColour(int field) {
  if (player == nullptr) return 0;
  return static_cast<int>(player->colour(field));
}

// The answers file into the output bytes; its length.
FOBBA_EXPORT(fobba_answers_file) uint32_t fobbaAnswersFile() {
  outputBytes = player != nullptr ? player->answersFile() : std::string();
  return static_cast<uint32_t>(outputBytes.size());
}

// The input holds size bytes of an answers file: the fields take its lines.
FOBBA_EXPORT(fobba_read_answers) void fobbaReadAnswers(uint32_t size) {
  if (player == nullptr || size > input.size()) return;
  player->readAnswersFile(input.data(), size);
}

// The input holds size bytes of a file offered as answers: its number of
// lines times 2, plus 1 when it is UTF-8.
FOBBA_EXPORT(fobba_answers_form) int fobbaAnswersForm(uint32_t size) {
  if (size > input.size()) return 0;
  AnswersFileForm form = answersFileForm(input.data(), size);
  return form.lines * 2 + (form.utf8 ? 1 : 0);
}

// Like fobba_read_answers, reading a UTF-8 file as UTF-8 when utf8 is not 0.
FOBBA_EXPORT(fobba_read_answers_as) void fobbaReadAnswersAs(uint32_t size, int utf8) {
  if (player == nullptr || size > input.size()) return;
  player->readAnswersFile(input.data(), size, utf8 != 0);
}

// 1 when field's box reads "BRAVO".
FOBBA_EXPORT(fobba_is_right) int fobbaIsRight(int field) {
  return player != nullptr && field >= 1 && field <= player->fieldCount() && !player->takesFill(field) ? 1 : 0;
}

// 1 when F1 pressed in any field gives field its text, 0 when field keeps its own.
FOBBA_EXPORT(fobba_takes_fill) int fobbaTakesFill(int field) {
  return player != nullptr && player->takesFill(field) ? 1 : 0;
}

// The input holds pageUnits UTF-16 code units of the page's file name, then
// pupilUnits of the pupil's name: the name of the answers file it downloads
// into the output text; its length.
FOBBA_EXPORT(fobba_answers_file_name) uint32_t fobbaAnswersFileName(uint32_t pageUnits, uint32_t pupilUnits) {
  outputText.clear();
  if ((static_cast<uint64_t>(pageUnits) + pupilUnits) * 2 > input.size()) return 0;
  std::u16string units(pageUnits + pupilUnits, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(input[2 * i] | input[2 * i + 1] << 8);
  outputText = webAnswersFileName(units.substr(0, pageUnits), units.substr(pageUnits));
  return static_cast<uint32_t>(outputText.size());
}

// Judges the pair (expected, typed) of code page 1252 bytes in the input, the
// expected text first, each followed by a zero byte, with the judging options
// of a quiz given as bits (judgingOptionsFromBits); for the tests that hold
// the module's verdicts against the native ones.
FOBBA_EXPORT(fobba_verdict_of_pair)
uint32_t fobbaVerdictOfPair(uint32_t expectedLength, uint32_t typedLength, int optionBits) {
  outputBytes.clear();
  if (static_cast<uint64_t>(expectedLength) + typedLength + 2 > input.size()) return 0;
  std::string expected(reinterpret_cast<const char*>(input.data()), expectedLength);
  std::string typed(reinterpret_cast<const char*>(input.data()) + expectedLength + 1, typedLength);
  char e[textSize], t[textSize];
  copyText(e, expected.c_str());
  copyText(t, typed.c_str());
  outputBytes = verdictFor(e, t, judgingOptionsFromBits(optionBits));
  return static_cast<uint32_t>(outputBytes.size());
}
