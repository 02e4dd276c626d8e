/*
 * Turns an edited quiz into a list of problems and warnings, and derives from that list a copy
 * that can be tried. findProblems writes the quiz as source text, parses it again for errors, then
 * adds its own checks on the quiz, its media, comment marks and duplicates. Media verdicts live in
 * a MediaChecks that the caller keeps between calls; a file is looked at again only when its stamp
 * changes. With a checker set, verdicts arrive later through record, so findProblems has to be
 * called again to see them.
 */
#include "quiz_problems.h"

#include <filesystem>

#include "edited_source.h"
#include "quiz/quiz_rules.h"
#include "prepared_media.h"
#include "quiz_compiler.h"

namespace fs = std::filesystem;

namespace {

fs::path fullPathOf(const std::string& folder, const std::string& name) {
  fs::path path = fs::u8path(name);
  // An absolute name is kept as it is, so only relative names depend on the folder.
  return path.is_relative() ? fs::u8path(folder) / path : path;
}

// The source leaves out a value of spaces only, as if it were empty.
bool blank(const std::string& value) { return value.find_first_not_of(" \t") == std::string::npos; }

// A blank name is skipped here, since addQuizProblems reports a missing medium. An answer picture
// is checked as a picture whatever the quiz's own media kind.
void addMediaProblems(const EditedQuiz& quiz, const std::string& folder, MediaChecks& media,
                      std::vector<Problem>& problems) {
  for (size_t i = 0; i < quiz.questions.size(); ++i) {
    const EditedQuestion& q = quiz.questions[i];
    int index = static_cast<int>(i);
    if (usesMedia(quiz) && !blank(q.media)) {
      std::string problem = media.problem(folder, q.media, quiz.mediaKind, quiz.red, quiz.green, quiz.blue);
      if (!problem.empty()) problems.push_back({index, Field::media, problem});
    }
    if (usesAnswerPictures(quiz) && !blank(q.answerPicture)) {
      std::string problem = media.problem(folder, q.answerPicture, mediaKindNumber(MediaKind::pictures), quiz.red,
                                          quiz.green, quiz.blue);
      if (!problem.empty()) problems.push_back({index, Field::answerPicture, problem});
    }
  }
}

// What the source parser lets through but the pupil would meet as broken: a
// quiz with no title or no question, a tile or a player without its file.
void addQuizProblems(const EditedQuiz& quiz, std::vector<Problem>& problems) {
  if (blank(quiz.title)) problems.push_back({-1, Field::title, "the title is empty"});
  if (quiz.questions.empty()) problems.push_back({-1, Field::questions, "the quiz has no question"});
  const char* missing = nullptr;
  switch (mediaKindOf(quiz.mediaKind)) {
    case MediaKind::pictures: missing = "the question has no picture"; break;
    case MediaKind::sound: missing = "the question has no sound"; break;
    case MediaKind::video: missing = "the question has no video"; break;
    default: break;
  }
  // Still null when the quiz's kind needs no file, so a blank media name is then no problem.
  if (missing == nullptr) return;
  for (size_t i = 0; i < quiz.questions.size(); ++i) {
    if (blank(quiz.questions[i].media))
      problems.push_back({static_cast<int>(i), Field::media, missing});
  }
}

// A source's comment starts a line; after a field's first letter " #" is
// text, and a teacher who meant a comment would find it in the answer.
void addCommentWarnings(const EditedQuiz& quiz, std::vector<Problem>& problems) {
  // The member pointer lets one loop read a different text field for each row of the table.
  struct Checked {
    Field field;
    std::string EditedQuestion::*member;
    const char* message;
  };
  static const Checked checked[] = {
      {Field::question, &EditedQuestion::question, "the text after ' #' is part of the question"},
      {Field::answer, &EditedQuestion::answer, "the text after ' #' is part of the answer"},
      {Field::answer2, &EditedQuestion::answer2, "the text after ' #' is part of the answer"},
      {Field::code, &EditedQuestion::code, "the text after ' #' is part of the code"},
  };
  for (size_t i = 0; i < quiz.questions.size(); ++i) {
    for (const Checked& c : checked) {
      if (!usesField(quiz, c.field)) continue;
      const std::string& text = quiz.questions[i].*c.member;
      // Only a # after a space or tab counts: "3 # 4" gives a warning, "C#" does not.
      if (text.find(" #") != std::string::npos || text.find("\t#") != std::string::npos) {
        problems.push_back({static_cast<int>(i), c.field, c.message, true});
      }
    }
  }
}

// Second answers and media count only when the quiz uses them, so leftovers in unused fields don't
// make two questions differ.
bool sameQuestion(const EditedQuiz& quiz, const EditedQuestion& a, const EditedQuestion& b) {
  return a.question == b.question && a.answer == b.answer && (!usesAnswer2(quiz) || a.answer2 == b.answer2) &&
         (!usesMedia(quiz) || a.media == b.media);
}

// A question copied and not yet changed: the pupil would answer it twice.
void addDuplicateWarnings(const EditedQuiz& quiz, std::vector<Problem>& problems) {
  for (size_t i = 1; i < quiz.questions.size(); ++i) {
    const EditedQuestion& q = quiz.questions[i];
    if (blank(q.question) && blank(q.answer) && blank(q.media)) continue;  // a new question says so already
    for (size_t j = 0; j < i; ++j) {
      if (!sameQuestion(quiz, q, quiz.questions[j])) continue;
      problems.push_back({static_cast<int>(i), Field::question,
                          "the question is the same as question " + std::to_string(j + 1) + " (text, answers, picture)",
                          true});
      // One warning per question, naming the earliest match: if questions 1, 2 and 3 are equal, 2
      // and 3 both point to question 1.
      break;
    }
  }
}

}  // namespace

bool anyBlocking(const std::vector<Problem>& problems) {
  for (const Problem& problem : problems) {
    if (!problem.warning) return true;
  }
  return false;
}

std::string mediaStamp(const std::string& folder, const std::string& name, int mediaKind, uint8_t red,
                       uint8_t green, uint8_t blue) {
  const fs::path path = fullPathOf(folder, name);
  std::error_code error;
  auto size = fs::file_size(path, error);
  // A missing file has a steady stamp too, so its verdict is remembered until the file appears and
  // the stamp changes.
  if (error) return path.u8string() + "|missing";
  auto time = fs::last_write_time(path, error).time_since_epoch().count();
  return path.u8string() + "|" + std::to_string(size) + "/" + std::to_string(time) + "/" + std::to_string(mediaKind) +
         "/" + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue);
}

std::string checkMedium(const MediaRequest& request, PreparedMedia* prepared) {
  std::vector<uint8_t> bytes;
  std::string message;
  PictureRequest pictures{{request.red, request.green, request.blue}, pictureBoxSize, false};
  bool stored = prepared != nullptr
                    ? prepared->load(request.folder, request.name, request.mediaKind, pictures, bytes, message)
                    : loadMedium(request.folder, request.name, request.mediaKind, pictures, bytes, message);
  // An empty result means the file was accepted, so any text left by a successful load must not
  // come back as a problem.
  if (stored) message.clear();
  return message;
}

// The verdict is kept with the stamp of the request, not of the file as it is now. If the file
// changed meanwhile, the next call to problem sees another stamp and asks again. Erasing the stamp
// lets the same state be handed over once more if needed.
void MediaChecks::record(const MediaRequest& request, const std::string& problem) {
  verdicts_[fullPathOf(request.folder, request.name).u8string()] = {request.stamp, problem};
  handedOver_.erase(request.stamp);
}

std::string MediaChecks::problem(const std::string& folder, const std::string& name, int mediaKind, uint8_t red,
                                 uint8_t green, uint8_t blue) {
  std::string key = fullPathOf(folder, name).u8string();
  MediaRequest request{folder, name, mediaKind, red, green, blue, mediaStamp(folder, name, mediaKind, red, green, blue)};
  auto known = verdicts_.find(key);
  if (known != verdicts_.end() && known->second.stamp == request.stamp) return known->second.problem;
  if (checker_) {
    // Counts each use still waiting: two questions sharing one unchecked picture add 2, though the
    // insert below hands it over once.
    ++pending_;
    if (handedOver_.insert(request.stamp).second) checker_(request);
    // Empty here means not known yet, so a caller must also look at pending() before taking the
    // quiz as free of problems.
    return "";
  }
  std::string message = checkMedium(request);
  verdicts_[key] = {request.stamp, message};
  return message;
}

std::vector<Problem> findProblems(const EditedQuiz& quiz, const std::string& folder, MediaChecks& media) {
  media.startCount();
  std::vector<FieldRef> lines;
  // Fills lines with the question and field behind each line written, which is how a parser error
  // finds its way back to the editor.
  std::string text = writeEditedSource(quiz, &lines);
  EditedQuiz parsed;
  std::vector<SourceError> errors;
  readEditedSource(text, parsed, errors);
  std::vector<Problem> problems;
  for (const SourceError& error : errors) {
    FieldRef where = error.line >= 1 && error.line <= static_cast<int>(lines.size()) ? lines[error.line - 1] : FieldRef();
    problems.push_back({where.question, where.field, error.message});
  }
  addQuizProblems(quiz, problems);
  addMediaProblems(quiz, folder, media, problems);
  addCommentWarnings(quiz, problems);
  addDuplicateWarnings(quiz, problems);
  return problems;
}

// The problems must come from this same quiz, as their indexes are used on the copy. Header
// problems carry -1 and are skipped.
EditedQuiz quizForTrial(const EditedQuiz& quiz, const std::vector<Problem>& problems) {
  EditedQuiz trial = quiz;
  for (const Problem& problem : problems) {
    if (problem.question < 0 || problem.question >= static_cast<int>(trial.questions.size())) continue;
    EditedQuestion& q = trial.questions[problem.question];
    if (problem.field == Field::media) q.media.clear();
    if (problem.field == Field::answerPicture) q.answerPicture.clear();
  }
  for (EditedQuestion& q : trial.questions) {
    if (blank(q.answer)) q.answer = "?";
    if (usesAnswer2(trial) && blank(q.answer2)) q.answer2 = "?";
  }
  return trial;
}

// The folder is part of the stamp because the same relative names lead to other files from another
// folder.
std::string buildStamp(const EditedQuiz& quiz, const std::string& folder) {
  std::string stamp = writeEditedSource(quiz) + "\n" + folder;
  for (const EditedQuestion& q : quiz.questions) {
    for (const std::string* name : {&q.media, &q.answerPicture}) {
      if (!blank(*name)) stamp += "\n" + mediaStamp(folder, *name, quiz.mediaKind, quiz.red, quiz.green, quiz.blue);
    }
  }
  return stamp;
}
