/*
 * Plays one quiz without a window: it unpacks and parses the quiz, keeps what was typed in each
 * field, and judges it. load comes first, since the other methods depend on the quiz it fills in.
 * setTyped and readAnswersFile store the texts, judge turns them into a verdict and a colour, and
 * the getters read those back. Field numbers count from 1 and the arrays from 0. The free
 * functions at the end examine a file offered as answers and name the one to download.
 */
#include "web/web_player.h"

#include <cstdio>
#include <cstring>

#include "codec/cp1252.h"
#include "codec/lzw.h"
#include "judging/answer_verdict.h"
#include "judging/results_lines.h"
#include "judging/results_names.h"
#include "judging/score_and_rewards.h"
#include "quiz/quiz_text.h"
#include "vocabulary/ids.h"

namespace {

// Unpacks one packed text; on success data holds lzwDecode's buffer, which the
// caller releases with lzwRelease.
bool unpack(const uint8_t* packed, size_t length, uint8_t*& data, int32_t& unpacked) {
  data = nullptr;
  unpacked = 0;
  // The decoder takes a signed 32-bit length, so a larger size would turn negative in the cast.
  if (length > 0x7FFFFFFF) return false;
  if (lzwDecode(packed, static_cast<int32_t>(length), &data, &unpacked) == lzwSuccess) return true;
  lzwRelease(data);
  data = nullptr;
  return false;
}

}  // namespace

WebPlayer::WebPlayer() : typed_(), judged_(), colours_(), bravo_() {
  for (const char*& v : verdicts_) v = verdictUnanswered;
}

WebLoad WebPlayer::load(const uint8_t* quizText, size_t quizLength, const uint8_t* codesText, size_t codesLength) {
  // Taken from the packed bytes before anything can fail, so a quiz that does not load still has
  // its identity.
  identity_ = quizIdentity(quizText, quizLength, codesText, codesLength);
  uint8_t* data = nullptr;
  int32_t length = 0;
  if (!unpack(quizText, quizLength, data, length)) {
    quiz_.questionCount = 0;
    return WebLoad::quizTextFailed;
  }
  // An incomplete quiz text does not stop the loading: the codes are still read, and the failure
  // is reported after them.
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
  // The second upper bound protects the fixed arrays should the quiz have more fields than they
  // hold.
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

FeedbackColour WebPlayer::colour(int fieldNumber) const {
  // A number of no field has the colour of its empty verdict.
  if (fieldNumber < 1 || fieldNumber > fieldCount() || fieldNumber > maxAnswerFieldCount)
    return feedbackColourFor(verdict(fieldNumber));
  return colours_[fieldNumber - 1];
}

Judgement WebPlayer::judge(int fieldNumber) {
  if (fieldNumber < 1 || fieldNumber > fieldCount() || fieldNumber > maxAnswerFieldCount) return Judgement{};
  const int answers = quiz_.answersPerQuestion;
  const int question = fieldOwner(answerFieldBase + fieldNumber, answers).question;
  const int first = fieldIdFor(question, 1, answers) - answerFieldBase;
  // Both fields of a two-answer question are handed over, whichever one is judged: with first 3
  // they are judged_[2] and judged_[3]. With one answer the second is null.
  FieldReadings readings = {{judged_[first - 1], answers == 2 ? judged_[first] : nullptr}, bravo_};
  Judgement judgement = judgeField(quiz_, answerFieldBase + fieldNumber, readings);
  // Without a verdict the field keeps its earlier verdict and colour.
  if (judgement.verdict != nullptr) {
    verdicts_[fieldNumber - 1] = judgement.verdict;
    colours_[fieldNumber - 1] = judgement.colour;
  }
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
  // Line k belongs to field k, empty ones included, because readAnswersFile assigns lines by
  // position alone.
  for (int k = 1; k <= fieldCount(); ++k) appendResultsLine(bytes, typed(k));
  return bytes;
}

bool WebPlayer::takesFill(int fieldNumber) const {
  if (fieldNumber < 1 || fieldNumber > fieldCount() || fieldNumber > maxAnswerFieldCount) return false;
  return !bravo_[fieldNumber - 1];
}

uint32_t WebPlayer::labelColour() const {
  return labelsAreBlack(quiz_.backgroundRed, quiz_.backgroundGreen) ? 0x000000u : 0xFFFFFFu;
}

AnswersFileForm answersFileForm(const uint8_t* bytes, size_t size) {
  AnswersFileForm form = {0, false};
  char line[textSize];
  for (size_t position = 0; position < size; ++form.lines) readResultsLine(bytes, size, position, line);
  // The byte order mark settles it; the rest is not checked.
  if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    form.utf8 = true;
    return form;
  }
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  bool aboveAscii = false;
  for (size_t position = 0; position < size;) {
    if (bytes[position] < 0x80) {
      ++position;
      continue;
    }
    uint32_t codePoint = 0;
    if (!decodeUtf8(text, position, codePoint)) return form;
    aboveAscii = true;
  }
  // Plain ASCII reads the same in both encodings, so it is not reported as UTF-8. C3 A9 makes this
  // true, while a lone E9 before a line break has already returned false.
  form.utf8 = aboveAscii;
  return form;
}

std::u16string webAnswersFileName(const std::u16string& pageName, const std::u16string& pupil) {
  std::u16string stem = pageName;
  const size_t dot = stem.find_last_of(u'.');
  // Only the last extension goes: "quiz.v2.html" gives "quiz.v2". A name whose only dot comes
  // first stays whole.
  if (dot != std::u16string::npos && dot > 0) stem.erase(dot);
  if (stem.empty()) stem = u"fobba";
  const std::u16string name = stem + u".txt";
  size_t first = pupil.find_first_not_of(u' ');
  if (first == std::u16string::npos) return name;
  size_t last = pupil.find_last_not_of(u' ');
  return pupilResultsName(name, fileNamePart(pupil.substr(first, last - first + 1)));
}

void WebPlayer::readAnswersFile(const uint8_t* bytes, size_t size, bool utf8) {
  std::string converted;
  if (utf8) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    size_t position = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (position < size) {
      uint32_t codePoint = 0;
      if (!decodeUtf8(text, position, codePoint)) {
        // A byte that cannot be decoded becomes '?' and is stepped over singly, so reading resumes
        // at the next byte.
        codePoint = bytes[position] < 0x80 ? bytes[position] : '?';
        ++position;
      }
      const int byte = cp1252FromCodePoint(codePoint);
      converted += byte < 0 ? savedReplacement : static_cast<char>(byte);
    }
    // bytes now points into converted, which is declared outside the block to outlive the reading
    // below.
    bytes = reinterpret_cast<const uint8_t*>(converted.data());
    size = converted.size();
  }
  size_t position = 0;
  char line[textSize];
  for (int k = 1; k <= fieldCount() && k <= maxAnswerFieldCount; ++k) {
    readResultsLine(bytes, size, position, line);
    copyText(typed_[k - 1], line);
    // Both copies get the same line; verdicts and colours stay as they were until judge runs.
    copyText(judged_[k - 1], line);
  }
}
