#include "media_paths.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string mediaNameFor(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return path;
  fs::path file = fs::u8path(path).lexically_normal();
  fs::path base = fs::u8path(folder).lexically_normal();
  if (file.root_name() != base.root_name() || !file.is_absolute()) return path;
  fs::path relative = file.lexically_relative(base);
  return relative.empty() ? path : relative.generic_u8string();
}

std::string shownMediaName(const std::string& name) {
  std::string shown = name;
  for (char& c : shown) {
    if (c == '/') c = '\\';
  }
  return shown;
}

std::string mediaPathOf(const std::string& name, const std::string& folder) {
  if (name.empty()) return name;
  fs::path path = fs::u8path(name);
  if (path.is_absolute() || folder.empty()) return name;
  return (fs::u8path(folder) / path).lexically_normal().u8string();
}

void moveMediaNames(EditedQuiz& quiz, const std::string& from, const std::string& to) {
  for (EditedQuestion& q : quiz.questions) {
    q.media = mediaNameFor(mediaPathOf(q.media, from), to);
    q.answerPicture = mediaNameFor(mediaPathOf(q.answerPicture, from), to);
  }
}
