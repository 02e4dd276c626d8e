// What stops the edited quiz from being built, found by quizpack build's own
// checks: the source parser on the text the editor would save, and build's
// reading of every media file. Each problem names its question and field, so
// that the editor can take the teacher there.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "edited_quiz.h"

struct Problem {
  int question = -1;  // -1 for the header
  Field field = Field::title;
  std::string message;  // quizpack's words, without FILE:LINE
};

// What a media file is made from: its full path, size and time, the kind it
// is read as and the background a picture is laid on. Two equal stamps make
// the same stored medium, so that its work is not done again.
std::string mediaStamp(const std::string& folder, const std::string& name, int mediaKind, uint8_t red,
                       uint8_t green, uint8_t blue);

// Build's verdict on media files, remembered while a file stays as it was:
// decoding every picture again at each key press would make typing slow.
class MediaChecks {
 public:
  // Empty when build takes the file for that `mediaKind` and background.
  std::string problem(const std::string& folder, const std::string& name, int mediaKind, uint8_t red, uint8_t green,
                      uint8_t blue);

 private:
  struct Verdict {
    std::string stamp;  // mediaStamp
    std::string problem;
  };
  std::map<std::string, Verdict> verdicts_;  // by full path
};

// folder: where relative media names are taken from (the source's folder, UTF-8).
std::vector<Problem> findProblems(const EditedQuiz& quiz, const std::string& folder, MediaChecks& media);
