// Enregistrer over any source that reads: saved unchanged it is the same
// bytes, and saved after an edit (the first question's answer, a question
// added, the hints turned off) it still reads, as the edited quiz.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "edited_source.h"
#include "kept_source.h"

namespace {

bool readsAs(const std::string& text, const EditedQuiz& expected) {
  EditedQuiz again, fixed;
  std::vector<SourceError> errors;
  if (!readEditedSource(writeEditedSource(expected), fixed, errors)) return true;  // the edit itself is refused
  if (!readEditedSource(text, again, errors)) return false;
  // Keys the fixed form leaves out (a column caption of a one-answer quiz) may stay.
  return writeEditedSource(again) == writeEditedSource(fixed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  EditedQuiz quiz;
  std::vector<SourceError> errors;
  if (!readEditedSource(text, quiz, errors)) return 0;
  if (keptSourceText(text, quiz) != text) std::abort();
  EditedQuiz edited = quiz;
  if (!edited.questions.empty()) edited.questions[0].answer = "EDITED";
  edited.questions.push_back({"added", "ADDED", "", "", "", "", ""});
  edited.hintMode = 0;
  if (edited.questions.size() <= 200 && !readsAs(keptSourceText(text, edited), edited)) std::abort();
  return 0;
}
