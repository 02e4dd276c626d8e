#include "web/web_player.h"

#include <cstdio>
#include <cstring>

#include "codec/lzw.h"
#include "judging/answer_verdict.h"
#include "judging/results_lines.h"
#include "judging/score_and_rewards.h"
#include "quiz/quiz_text.h"
#include "vocabulary/ids.h"

namespace {

// Unpacks one packed text; on success data holds lzwDecode's buffer, which the
// caller releases with lzwRelease.
bool unpack(const uint8_t* packed, size_t length, uint8_t*& data, int32_t& unpacked) {
  data = nullptr;
  unpacked = 0;
  if (length > 0x7FFFFFFF) return false;
  if (lzwDecode(packed, static_cast<int32_t>(length), &data, &unpacked) == lzwSuccess) return true;
  lzwRelease(data);
  data = nullptr;
  return false;
}

}  // namespace

WebPlayer::WebPlayer() : typed_(), judged_(), bravo_() {
  for (const char*& v : verdicts_) v = verdictUnanswered;
}

WebLoad WebPlayer::load(const uint8_t* quizText, size_t quizLength, const uint8_t* codesText, size_t codesLength) {
  identity_ = quizIdentity(quizText, quizLength, codesText, codesLength);
  uint8_t* data = nullptr;
  int32_t length = 0;
  if (!unpack(quizText, quizLength, data, length)) {
    quiz_.questionCount = 0;
    return WebLoad::quizTextFailed;
  }
  bool complete = parseQuizText(quiz_, data, static_cast<size_t>(length));
  lzwRelease(data);
  settleAnswersPerQuestion(quiz_);
  if (!unpack(codesText, codesLength, data, length)) return WebLoad::codesTextFailed;
  bool codesComplete = parseCodesText(quiz_, data, static_cast<size_t>(length));
  lzwRelease(data);
  if (!complete) return WebLoad::quizTextFailed;
  return codesComplete ? WebLoad::complete : WebLoad::codesTextFailed;
}

void WebPlayer::setTyped(int fieldNumber, const std::string& judged, const std::string& kept) {
  if (fieldNumber < 1 || fieldNumber > fieldCount() || fieldNumber > maxAnswerFieldCount) return;
  // The field's own limit: a zero byte ends the text, as in an edit control.
  copyText(judged_[fieldNumber - 1], judged.c_str());
  copyText(typed_[fieldNumber - 1], kept.c_str());
}

const char* WebPlayer::typed(int fieldNumber) const {
  if (fieldNumber < 1 || fieldNumber > fieldCount() || fieldNumber > maxAnswerFieldCount) return "";
  return typed_[fieldNumber - 1];
}

const char* WebPlayer::verdict(int fieldNumber) const {
  if (fieldNumber < 1 || fieldNumber > fieldCount() || fieldNumber > maxAnswerFieldCount) return "";
  return verdicts_[fieldNumber - 1];
}

Judgement WebPlayer::judge(int fieldNumber) {
  if (fieldNumber < 1 || fieldNumber > fieldCount() || fieldNumber > maxAnswerFieldCount) return Judgement{};
  const int answers = quiz_.answersPerQuestion;
  const int question = fieldOwner(answerFieldBase + fieldNumber, answers).question;
  const int first = fieldIdFor(question, 1, answers) - answerFieldBase;
  FieldReadings readings = {{judged_[first - 1], answers == 2 ? judged_[first] : nullptr}, bravo_};
  Judgement judgement = judgeField(quiz_, answerFieldBase + fieldNumber, readings);
  if (judgement.verdict != nullptr) verdicts_[fieldNumber - 1] = judgement.verdict;
  return judgement;
}

const char* WebPlayer::code() const { return codeForScore(quiz_, score()); }

Judgement WebPlayer::judgeAll() {
  Judgement last = {};
  for (int k = 1; k <= fieldCount(); ++k) last = judge(k);
  return last;
}

std::string WebPlayer::answersFile() const {
  std::string bytes;
  for (int k = 1; k <= fieldCount(); ++k) appendResultsLine(bytes, typed(k));
  return bytes;
}

void WebPlayer::readAnswersFile(const uint8_t* bytes, size_t size) {
  size_t position = 0;
  char line[textSize];
  for (int k = 1; k <= fieldCount() && k <= maxAnswerFieldCount; ++k) {
    readResultsLine(bytes, size, position, line);
    copyText(typed_[k - 1], line);
    copyText(judged_[k - 1], line);
  }
}
