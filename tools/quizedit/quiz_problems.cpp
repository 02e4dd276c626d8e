#include "quiz_problems.h"

#include <filesystem>

#include "edited_source.h"
#include "quiz/quiz_rules.h"
#include "quiz_compiler.h"

namespace fs = std::filesystem;

namespace {

fs::path fullPathOf(const std::string& folder, const std::string& name) {
  fs::path path = fs::u8path(name);
  return path.is_relative() ? fs::u8path(folder) / path : path;
}

void addMediaProblems(const EditedQuiz& quiz, const std::string& folder, MediaChecks& media,
                      std::vector<Problem>& problems) {
  for (size_t i = 0; i < quiz.questions.size(); ++i) {
    const EditedQuestion& q = quiz.questions[i];
    int index = static_cast<int>(i);
    if (usesMedia(quiz) && !q.media.empty()) {
      std::string problem = media.problem(folder, q.media, quiz.mediaKind, quiz.red, quiz.green, quiz.blue);
      if (!problem.empty()) problems.push_back({index, Field::media, problem});
    }
    if (usesAnswerPictures(quiz) && !q.answerPicture.empty()) {
      std::string problem = media.problem(folder, q.answerPicture, mediaKindNumber(MediaKind::pictures), quiz.red,
                                          quiz.green, quiz.blue);
      if (!problem.empty()) problems.push_back({index, Field::answerPicture, problem});
    }
  }
}

}  // namespace

std::string mediaStamp(const std::string& folder, const std::string& name, int mediaKind, uint8_t red,
                       uint8_t green, uint8_t blue) {
  const fs::path path = fullPathOf(folder, name);
  std::error_code error;
  auto size = fs::file_size(path, error);
  if (error) return path.u8string() + "|missing";
  auto time = fs::last_write_time(path, error).time_since_epoch().count();
  return path.u8string() + "|" + std::to_string(size) + "/" + std::to_string(time) + "/" + std::to_string(mediaKind) +
         "/" + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue);
}

std::string MediaChecks::problem(const std::string& folder, const std::string& name, int mediaKind, uint8_t red,
                                 uint8_t green, uint8_t blue) {
  std::string key = fullPathOf(folder, name).u8string();
  std::string stamp = mediaStamp(folder, name, mediaKind, red, green, blue);
  auto known = verdicts_.find(key);
  if (known != verdicts_.end() && known->second.stamp == stamp) return known->second.problem;
  std::vector<uint8_t> bytes;
  std::string message;
  PictureRequest pictures{{red, green, blue}, pictureBoxSize, false};
  if (loadMedium(folder, name, mediaKind, pictures, bytes, message)) message.clear();
  verdicts_[key] = {stamp, message};
  return message;
}

std::vector<Problem> findProblems(const EditedQuiz& quiz, const std::string& folder, MediaChecks& media) {
  std::vector<FieldRef> lines;
  std::string text = writeEditedSource(quiz, &lines);
  EditedQuiz parsed;
  std::vector<SourceError> errors;
  readEditedSource(text, parsed, errors);
  std::vector<Problem> problems;
  for (const SourceError& error : errors) {
    FieldRef where = error.line >= 1 && error.line <= static_cast<int>(lines.size()) ? lines[error.line - 1] : FieldRef();
    problems.push_back({where.question, where.field, error.message});
  }
  addMediaProblems(quiz, folder, media, problems);
  return problems;
}
