// What stops the edited quiz from being built, found by quizpack build's own
// checks: the source parser on the text the editor would save, and build's
// reading of every media file. Each problem names its question and field, so
// that the editor can take the teacher there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "edited_quiz.h"

class PreparedMedia;

struct Problem {
  int question = -1;  // -1 for the header
  Field field = Field::title;
  std::string message;  // quizpack's words, without FILE:LINE
  bool warning = false;  // what may not be meant, though the quiz builds: creating goes on
};

// Whether any of the problems stops the quiz from being created.
bool anyBlocking(const std::vector<Problem>& problems);

// What a media file is made from: its full path, size and time, the kind it
// is read as and the background a picture is laid on. Two equal stamps make
// the same stored medium, so that its work is not done again.
std::string mediaStamp(const std::string& folder, const std::string& name, int mediaKind, uint8_t red,
                       uint8_t green, uint8_t blue);

// One media file as build reads it: the folder its name starts from, the
// kind it is read as, and the background a picture is laid on.
struct MediaRequest {
  std::string folder;
  std::string name;
  int mediaKind = 0;
  uint8_t red = 0, green = 0, blue = 0;
  std::string stamp;  // mediaStamp of all that
};

// Build's own verdict on a media file: empty when build takes it. What build
// makes of the file is kept in prepared, when given, for the next build.
std::string checkMedium(const MediaRequest& request, PreparedMedia* prepared = nullptr);

// Build's verdict on media files, remembered while a file stays as it was:
// decoding every picture again at each key press would make typing slow.
class MediaChecks {
 public:
  // A phone photo takes half a second to decode: with a checker, a file not
  // yet checked is handed to it (once per stamp) instead of being read here,
  // and counts as pending until its verdict is recorded.
  using Checker = std::function<void(const MediaRequest&)>;
  void checkElsewhere(Checker checker) { checker_ = std::move(checker); }
  void record(const MediaRequest& request, const std::string& problem);

  // Empty when build takes the file for that `mediaKind` and background, or
  // while its check is pending.
  std::string problem(const std::string& folder, const std::string& name, int mediaKind, uint8_t red, uint8_t green,
                      uint8_t blue);
  // Files whose verdict the last findProblems still waited for.
  int pending() const { return pending_; }
  void startCount() { pending_ = 0; }

 private:
  struct Verdict {
    std::string stamp;  // mediaStamp
    std::string problem;
  };
  std::map<std::string, Verdict> verdicts_;  // by full path
  std::set<std::string> handedOver_;          // stamps given to the checker
  Checker checker_;
  int pending_ = 0;
};

// folder: where relative media names are taken from (the source's folder, UTF-8).
std::vector<Problem> findProblems(const EditedQuiz& quiz, const std::string& folder, MediaChecks& media);

// The quiz as Essayer builds it while problems remain: a media file that build
// refuses is left out (the question plays without it) and an empty answer
// becomes "?", so that an unfinished question plays as an empty row. Other
// problems stay, and build says them.
EditedQuiz quizForTrial(const EditedQuiz& quiz, const std::vector<Problem>& problems);
// What a built quiz was made from: its source text, where its media start and
// each media file's size and time. Equal stamps build the same quiz.
std::string buildStamp(const EditedQuiz& quiz, const std::string& folder);
