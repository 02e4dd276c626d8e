// Feeds arbitrary bytes to quizpack's readers. With the first byte even, the
// rest is a quiz source: parsing never fails hard, and a source that parses
// writes a quiz text that the player reads back whole. With it odd, the rest is
// split (where its next two bytes say) into a quiz text and a codes text that
// dump prints and check judges, as they would for any program's resources.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_printer.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "../../tools/quizpack/quiz_source.h"
#include "../../tools/quizpack/quiz_writer.h"
#include "quiz/quiz_text.h"

namespace {

void parseSource(const uint8_t* data, size_t size) {
  QuizSource source;
  std::vector<SourceError> errors;
  std::vector<SourceError> warnings;
  if (!parseQuizSource(std::string(reinterpret_cast<const char*>(data), size), source, errors, warnings)) return;
  std::string text = writeQuizText(source);
  QuizContent quiz;
  bool complete = parseQuizText(quiz, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!complete || quiz.questionCount != static_cast<int32_t>(source.questions.size())) std::abort();
}

void readProgram(const uint8_t* data, size_t size) {
  if (size < 2) return;
  size_t split = 2 + (static_cast<size_t>(data[0]) << 8 | data[1]) % (size - 1);
  QuizResources resources;
  resources.quizText.found = true;
  resources.quizText.bytes.assign(data + 2, data + split);
  resources.codesText.found = true;
  resources.codesText.bytes.assign(data + split, data + size);
  resources.media[401] = MediaType::jpeg;
  resources.media[10402] = MediaType::mp3;
  resources.mediaNames = parseMediaNames(data, size);
  std::string printed;
  printQuizSource(resources, printed);
  checkQuiz(resources);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    parseSource(data + 1, size - 1);
  } else {
    readProgram(data + 1, size - 1);
  }
  return 0;
}
