/*
 * Converts media names between full paths and names relative to a quiz's folder, and uses that to
 * move, copy, add and relink media. mediaPathOf and mediaNameFor are the two directions, and the
 * other operations on a quiz build on them. Paths are held as UTF-8 strings and become fs::path
 * for the file system's sake. File errors are reported through error codes and results, as in
 * copyMediaBeside, which names the file that failed.
 */
#include "media_paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

// With folder C:/quiz, C:/quiz/img/a.png becomes img/a.png and C:/pics/a.png becomes
// ../pics/a.png. A file on another drive has no relative form and keeps its full path, as does any
// path when folder is empty.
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

// Goes through the full path, so a name that was already absolute can become relative to the new
// folder too.
void moveMediaNames(EditedQuiz& quiz, const std::string& from, const std::string& to) {
  for (EditedQuestion& q : quiz.questions) {
    q.media = mediaNameFor(mediaPathOf(q.media, from), to);
    q.answerPicture = mediaNameFor(mediaPathOf(q.answerPicture, from), to);
  }
}

namespace {

// Outside means that the name still climbs out with ".." or stayed absolute, as on another drive.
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
  // a.png is tried first, then "a (2).png", "a (3).png" and so on.
  for (int n = 1;; ++n) {
    fs::path name = n == 1 ? file.filename() : fs::path(stem.wstring() + L" (" + std::to_wstring(n) + L")" + extension.wstring());
    fs::path target = media / name;
    bool used = false;
    for (const auto& entry : taken) used = used || entry.second == target;
    if (used) continue;
    std::error_code error;
    if (!fs::exists(target, error)) return target;
    // Files of different sizes differ: a large video is read only to compare it with one of its own size.
    std::error_code unknown;
    // A failed file_size returns the largest value: one failure makes the sizes differ, two leave
    // unknown set, so neither passes for an equal file.
    if (fs::file_size(target, unknown) == fs::file_size(file, unknown) && !unknown && bytesOf(target) == bytesOf(file))
      return target;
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

// A copied file's name becomes the full path of its copy, while other names stay relative to from;
// moveMediaNames from there to folder handles both kinds. The first failure ends the copying, but
// the copies already made are still put into the quiz. failed must be empty on entry, since the
// result is read from it.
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
      // The key must be built just as mediaOutside built the path, or the copy is not found.
      auto copy = copies.find(fs::u8path(mediaPathOf(*name, from)));
      if (copy != copies.end()) *name = copy->second.u8string();
    }
  }
  return failed.empty();
}

std::string mediaFileName(const std::string& name) {
  size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Orders names as people count: "img2.png" comes before "IMG10.png", because letters are compared
// without case and digit runs as numbers. The runs are compared as text, so a long one cannot
// overflow.
bool readsBefore(const std::string& a, const std::string& b) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t endA = i, endB = j;
      while (endA < a.size() && digit(a[endA])) ++endA;
      while (endB < b.size() && digit(b[endB])) ++endB;
      // Leading zeros aside, the longer run is the larger number.
      size_t startA = i, startB = j;
      while (startA + 1 < endA && a[startA] == '0') ++startA;
      while (startB + 1 < endB && b[startB] == '0') ++startB;
      if (endA - startA != endB - startB) return endA - startA < endB - startB;
      int order = a.compare(startA, endA - startA, b, startB, endB - startB);
      if (order != 0) return order < 0;
      i = endA;
      j = endB;
      continue;
    }
    char x = folded(a[i]), y = folded(b[j]);
    // Compared unsigned, so the bytes of accented UTF-8 letters come after ASCII.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    ++i;
    ++j;
  }
  // At least one name is used up here. What is left counts, not the whole length, as skipped zeros
  // may differ: "a01" comes before "a1b".
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // the same but for case or zeros: any fixed order
}

// Returns the index of the first question added, or -1 for no paths.
int addPhotoQuestions(EditedQuiz& quiz, std::vector<std::string> paths, const std::string& folder) {
  if (paths.empty()) return -1;
  std::sort(paths.begin(), paths.end(),
            [](const std::string& a, const std::string& b) { return readsBefore(mediaFileName(a), mediaFileName(b)); });
  if (quiz.mediaKind == 0) quiz.mediaKind = 1;
  const int first = static_cast<int>(quiz.questions.size());
  for (const std::string& path : paths) {
    EditedQuestion question;
    question.media = mediaNameFor(path, folder);
    quiz.questions.push_back(question);
  }
  return first;
}

namespace {

// A blank name is not missing, but a file that cannot be checked is.
bool missing(const std::string& name, const std::string& folder) {
  if (name.find_first_not_of(" \t") == std::string::npos) return false;
  std::error_code error;
  return !fs::exists(fs::u8path(mediaPathOf(name, folder)), error);
}

}  // namespace

int missingMediaCount(const EditedQuiz& quiz, const std::string& folder) {
  int count = 0;
  // Each missing name adds 1, so a file that two questions name counts twice.
  for (const EditedQuestion& q : quiz.questions) count += missing(q.media, folder) + missing(q.answerPicture, folder);
  return count;
}

// Looks for the bare file name directly in newFolder, not in its subfolders. Names not found there
// stay as they are, and the result counts names relinked, not files.
int relinkMissingMedia(EditedQuiz& quiz, const std::string& folder, const std::string& newFolder) {
  int found = 0;
  for (EditedQuestion& q : quiz.questions) {
    for (std::string* name : {&q.media, &q.answerPicture}) {
      if (!missing(*name, folder)) continue;
      fs::path there = fs::u8path(newFolder) / fs::u8path(mediaFileName(*name));
      std::error_code error;
      if (!fs::is_regular_file(there, error)) continue;
      *name = mediaNameFor(there.u8string(), folder);
      ++found;
    }
  }
  return found;
}
