/*
 * Fills a quiz from its two packed resources, the quiz text first and then the codes. Each is
 * unpacked, parsed and released in turn, and failures are shown in a message box, not returned. If
 * the quiz text cannot be unpacked, the question count becomes 0 and the codes are not tried; if
 * the codes cannot, the questions stay.
 */
#include "quiz/quiz_loader.h"

#include "codec/lzw.h"
#include "quiz/quiz_resources.h"
#include "quiz/quiz_text.h"
#include "system/window_text.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

void showMemoryError() { showMessage(nullptr, memoryError, memoryErrorCaption, MB_OK); }

// Unpacks one PATCH resource. On success data holds the unpacked bytes, which
// the caller releases with lzwRelease.
bool unpackResource(int id, uint8_t*& data, int32_t& length) {
  data = nullptr;
  length = 0;
  const uint8_t* packed = nullptr;
  DWORD packedLength = 0;
  findQuizResource("PATCH", id, packed, packedLength);
  int32_t result = lzwDecode(packed, static_cast<int32_t>(packedLength), &data, &length);
  if (result == 0) return true;
  lzwRelease(data);
  data = nullptr;
  return false;
}

void showLoadError(const char* text) { showMessage(nullptr, text, fobbaCaption, MB_OK); }

}  // namespace

void loadQuiz(Quiz& quiz) {
  lzwOutputAllocationFailed = showMemoryError;
  uint8_t* data = nullptr;
  int32_t length = 0;
  if (!unpackResource(quizTextResource, data, length)) {
    showLoadError(quizTextError);
    quiz.questionCount = 0;
    return;
  }
  bool complete = parseQuizText(quiz, data, static_cast<size_t>(length));
  // The same pointer receives the codes below, so this buffer must be released first.
  lzwRelease(data);
  // Must follow the parsing, as it depends on the media kind and answer count.
  settleAnswersPerQuestion(quiz);
  // The constructor's brush has the default colours; it is deleted before its handle is
  // overwritten, leaving one brush for the destructor.
  DeleteObject(quiz.backgroundBrush);
  quiz.backgroundBrush = CreateSolidBrush(RGB(quiz.backgroundRed, quiz.backgroundGreen, quiz.backgroundBlue));
  if (!complete) showLoadError(quizTextError);  // the codes of the questions kept still count

  if (!unpackResource(codesTextResource, data, length)) {
    showLoadError(codesTextError);
    return;
  }
  complete = parseCodesText(quiz, data, static_cast<size_t>(length));
  lzwRelease(data);
  if (!complete) showLoadError(codesTextError);
}
