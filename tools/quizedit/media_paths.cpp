#include "media_paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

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

namespace {

bool reachedOutside(const std::string& path, const std::string& folder) {
  std::string name = mediaNameFor(path, folder);
  fs::path relative = fs::u8path(name);
  return relative.is_absolute() || relative.empty() || *relative.begin() == "..";
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first name in the media folder that is free, or that already holds the
// same bytes, and that no other file of this copy has taken.
fs::path copyTarget(const fs::path& file, const fs::path& media, const std::map<fs::path, fs::path>& taken) {
  const fs::path stem = file.stem(), extension = file.extension();
  for (int n = 1;; ++n) {
    fs::path name = n == 1 ? file.filename() : fs::path(stem.wstring() + L" (" + std::to_wstring(n) + L")" + extension.wstring());
    fs::path target = media / name;
    bool used = false;
    for (const auto& entry : taken) used = used || entry.second == target;
    if (used) continue;
    std::error_code error;
    if (!fs::exists(target, error) || bytesOf(target) == bytesOf(file)) return target;
  }
}

}  // namespace

std::vector<std::string> mediaOutside(const EditedQuiz& quiz, const std::string& from, const std::string& folder) {
  std::vector<std::string> outside;
  for (const EditedQuestion& q : quiz.questions) {
    for (const std::string* name : {&q.media, &q.answerPicture}) {
      if (name->empty()) continue;
      std::string path = mediaPathOf(*name, from);
      if (!reachedOutside(path, folder)) continue;
      bool listed = false;
      for (const std::string& known : outside) listed = listed || known == path;
      if (!listed) outside.push_back(path);
    }
  }
  return outside;
}

bool copyMediaBeside(EditedQuiz& quiz, const std::string& from, const std::string& folder,
                     const std::string& subfolder, std::string& failed) {
  const fs::path media = fs::u8path(folder) / fs::u8path(subfolder);
  std::map<fs::path, fs::path> copies;  // file -> its copy
  std::error_code error;
  for (const std::string& path : mediaOutside(quiz, from, folder)) {
    const fs::path file = fs::u8path(path);
    fs::create_directories(media, error);
    const fs::path target = copyTarget(file, media, copies);
    if (!fs::exists(target, error) && !fs::copy_file(file, target, error)) {
      failed = path;
      break;
    }
    copies[file] = target;
  }
  for (EditedQuestion& q : quiz.questions) {
    for (std::string* name : {&q.media, &q.answerPicture}) {
      if (name->empty()) continue;
      auto copy = copies.find(fs::u8path(mediaPathOf(*name, from)));
      if (copy != copies.end()) *name = copy->second.u8string();
    }
  }
  return failed.empty();
}
