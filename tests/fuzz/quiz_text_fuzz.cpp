// Feeds arbitrary bytes to the quiz text and codes text parsers. The first two
// bytes choose where the input splits into the quiz text and the codes text.
// Besides the sanitizers' checks, the parse must leave a consistent quiz: as many
// items as questionCount, and every text terminated inside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "quiz/quiz_text.h"

namespace {

void requireTerminated(const char* text) {
  if (std::memchr(text, '\0', textSize) == nullptr) std::abort();
}

void checkQuiz(const QuizContent& quiz) {
  int count = 0;
  for (const QuizItem* item = quiz.firstItem; item != nullptr; item = item->next) {
    requireTerminated(item->answer1);
    requireTerminated(item->answer2);
    requireTerminated(item->question);
    requireTerminated(item->hint);
    ++count;
  }
  if (count != quiz.questionCount || count > maxQuestionCount) std::abort();
  requireTerminated(quiz.title);
  requireTerminated(quiz.author);
  requireTerminated(quiz.headline);
  requireTerminated(quiz.answerLabel1);
  requireTerminated(quiz.answerLabel2);
  for (int k = 0; k < quiz.questionCount; ++k) requireTerminated(quiz.codes[k]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t split = (static_cast<size_t>(data[0]) << 8 | data[1]) % (size - 1);
  const uint8_t* text = data + 2;
  size_t length = size - 2;
  if (split > length) split = length;

  QuizContent quiz;
  parseQuizText(quiz, text, split);
  parseCodesText(quiz, text + split, length - split);
  checkQuiz(quiz);
  return 0;
}
