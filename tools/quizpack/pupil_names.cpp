/*
 * Takes names apart as plain strings, opening no file. The pupil's name is what remains of an
 * answers file's name once its folder, ".txt", copy number and the quiz's own stem with " - " are
 * gone, in that order. Patterns are matched byte by byte. Both ways compare through folded, which
 * maps a-z alone, so the bytes of accented UTF-8 letters must be equal.
 */
#include "pupil_names.h"

#include <cstddef>

namespace {

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameFolded(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i])) return false;
  return true;
}

bool startsWithFolded(const std::string& text, const std::string& start) {
  return text.size() >= start.size() && sameFolded(text.substr(0, start.size()), start);
}

bool endsWithFolded(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && sameFolded(text.substr(text.size() - end.size()), end);
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name without its last extension ("pays.exe" gives "pays").
std::string stemOf(const std::string& name) {
  size_t dot = name.rfind('.');
  // A dot in first place starts the name rather than an extension, so ".exe" stays whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// " (2)", " (3)"...: the copy number the player adds to a file it could not read.
std::string withoutCopyNumber(const std::string& stem) {
  if (stem.size() < 4 || stem.back() != ')') return stem;
  size_t open = stem.rfind(" (");
  // With " ()" nothing stands between the brackets and the stem is kept; "Ana (PC)" is kept by the
  // digit test below.
  if (open == std::string::npos || open + 3 >= stem.size()) return stem;
  for (size_t i = open + 2; i + 1 < stem.size(); ++i)
    if (stem[i] < '0' || stem[i] > '9') return stem;
  return stem.substr(0, open);
}

}  // namespace

std::string pupilNameOf(const std::string& fileName, const std::string& quizProgram) {
  std::string stem = baseName(fileName);
  if (endsWithFolded(stem, ".txt")) stem.resize(stem.size() - 4);
  stem = withoutCopyNumber(stem);
  const std::string quiz = stemOf(baseName(quizProgram));
  if (sameFolded(stem, quiz)) return "";
  const std::string pupilStart = quiz + " - ";
  // "pays - Ana (2).txt" has become "pays - Ana" here and gives "Ana". A bare "pays - " is
  // returned whole, since an empty result means the quiz's own file.
  if (startsWithFolded(stem, pupilStart) && stem.size() > pupilStart.size()) return stem.substr(pupilStart.size());
  return stem;
}

bool matchesFilePattern(const std::string& name, const std::string& pattern) {
  // Greedy matching with one back-tracking point, the last '*' seen.
  size_t n = 0, p = 0, starAt = std::string::npos, starMatch = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starMatch = n;
    } else if (starAt != std::string::npos) {
      // The last '*' takes one more byte and matching resumes after it: "a*bc" on "abbc" fails at
      // the second b, then succeeds with '*' standing for the first.
      p = starAt + 1;
      n = ++starMatch;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool isFilePattern(const std::string& argument) {
  return baseName(argument).find_first_of("*?") != std::string::npos;
}
