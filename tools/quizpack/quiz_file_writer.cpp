/*
 * Lays out a quiz as a list of numbered resources and writes them as one quiz file. CompiledQuiz
 * is the common form: it comes from a build, or from compiledQuizOf for a quiz that already
 * exists, and writeQuizFileTo passes it through quizFileResources.
 */
#include "quiz_file_writer.h"

#include "file_output.h"
#include "quiz_program_contents.h"
#include "quiz/quiz_rules.h"
#include "vocabulary/ids.h"

namespace {

// Whether path ends in extension (lower case, with its dot), in any case, after a name.
bool endsWith(const std::string& path, const char* extension) {
  const size_t length = std::char_traits<char>::length(extension);
  // A path that is nothing but the extension is refused: ".exe" has length 4, not more than 4. For
  // "a.EXE" the comparison starts at index 1.
  if (path.size() <= length) return false;
  for (size_t i = 0; i < length; ++i) {
    char c = path[path.size() - length + i];
    // Only A to Z are folded, by hand, so the result does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != extension[i]) return false;
  }
  return true;
}

}  // namespace

bool namesQuizFile(const std::string& path) { return endsWith(path, ".fobba"); }

bool namesMadeQuiz(const std::string& path) { return namesQuizFile(path) || endsWith(path, ".exe"); }

CompiledQuiz compiledQuizOf(const QuizResources& resources) {
  CompiledQuiz quiz;
  // The packed bytes are taken over as they are, with no unpacking or packing again.
  quiz.quizText = resources.quizText.packed;
  quiz.codesText = resources.codesText.packed;
  // In question order, each question's medium before its answer picture, as build lists them.
  for (int question = 1; question <= maxQuestionCount; ++question) {
    for (int id : {mediaResourceId(question), answerPictureResourceId(question)}) {
      const auto medium = resources.mediaBytes.find(id);
      if (medium != resources.mediaBytes.end()) quiz.media.push_back({id, medium->second});
    }
  }
  quiz.mediaNames = resources.mediaNames;
  return quiz;
}

std::vector<QuizFileResource> quizFileResources(const CompiledQuiz& quiz) {
  std::vector<QuizFileResource> resources;
  resources.push_back({QuizFileType::patch, static_cast<uint16_t>(quizTextResource), quiz.quizText});
  resources.push_back({QuizFileType::patch, static_cast<uint16_t>(codesTextResource), quiz.codesText});
  for (const ImageResource& medium : quiz.media) {
    // The format holds ids in 16 bits; 10400 + n fits as long as n is at most 55135.
    resources.push_back({QuizFileType::img, static_cast<uint16_t>(medium.id), medium.bytes});
  }
  // A quiz without recorded names gets no names resource at all, rather than an empty one.
  if (!quiz.mediaNames.empty()) {
    const std::string names = writeMediaNames(quiz.mediaNames);
    resources.push_back({QuizFileType::quizpack, static_cast<uint16_t>(mediaNamesId),
                         std::vector<uint8_t>(names.begin(), names.end())});
  }
  return resources;
}

bool writeQuizFileTo(const std::string& output, const CompiledQuiz& quiz, std::string& error) {
  std::vector<uint8_t> file;
  // The file is built whole in memory first, so a quiz that is too large fails before output is
  // touched.
  if (!writeQuizFile(quizFileResources(quiz), file)) {
    error = output + ": the quiz is too large for a quiz file";
    return false;
  }
  if (!writeWholeFile(output, reinterpret_cast<const char*>(file.data()), file.size())) {
    error = output + ": cannot be written";
    return false;
  }
  return true;
}
