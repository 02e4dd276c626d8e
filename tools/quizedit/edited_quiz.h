// The quiz as the editor holds it while the teacher works on it: every text in
// UTF-8, as typed, and the media names as the source will say them (relative
// to the source's folder, or full while the quiz has no folder of its own).
// What the player can hold is not decided here: the problems list asks
// quizpack's own checks (quiz_problems.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every field that a problem can point at, header fields first.
enum class Field {
  title, author, headline, layout, answers, column1, column2, hints, background, capitals, accents, apostrophes,
  alternatives, questions,
  question, answer, answer2, hint, code, media, answerPicture
};

struct EditedQuestion {
  std::string question;
  std::string answer;
  std::string answer2;
  std::string hint;
  std::string code;
  std::string media;
  std::string answerPicture;
};

struct EditedQuiz {
  std::string title;
  std::string author;
  std::string headline;
  int mediaKind = 0;  // as quiz_source.h numbers it: 0 text, 1 pictures, 2 sound, 3 video
  int answersPerQuestion = 1;
  std::string column1;
  std::string column2;
  int hintMode = 0;   // 0 none, 1 picture, 2 text, 3 both, 4 all
  uint8_t red = 90;
  uint8_t green = 95;
  uint8_t blue = 150;
  // A new quiz takes \xC9 for the capital of \xE9 when judging; a source that
  // does not say so ("capitals: accents") keeps the a-to-z judging it was made for.
  bool accentedCapitals = true;
  // A new quiz grades accents (a dictation grades them), takes the typographic
  // apostrophes as ' and takes several spellings of an answer between "|"; a
  // source that does not say so keeps the judging it was made for.
  bool optionalAccents = false;
  bool alikeApostrophes = true;
  bool alternatives = true;
  std::vector<EditedQuestion> questions;
};

bool operator==(const EditedQuestion& a, const EditedQuestion& b);

// Whether the source says "alternatives: |": as the quiz was made, or once an
// answer gives several spellings (a "|" that no answer could hold before).
bool statesAlternatives(const EditedQuiz& quiz);

// The warning of an answer that a French keyboard types only with effort and
// that the quiz's rules do not take as typed (typing_warning.h), in UTF-8 ("un
// \xC3\xA9l\xC3\xA8ve qui tape ..."), or "" when there is none; answer is the
// UTF-8 text as typed in the editor.
std::string typingWarningFor(const EditedQuiz& quiz, const std::string& answer);
bool operator==(const EditedQuiz& a, const EditedQuiz& b);
inline bool operator!=(const EditedQuiz& a, const EditedQuiz& b) { return !(a == b); }

// Which fields the quiz's layout and hint mode give a meaning to: the others
// keep what was typed but are neither shown as usable nor saved.
bool usesAnswer2(const EditedQuiz& quiz);
bool usesColumns(const EditedQuiz& quiz);
bool usesHints(const EditedQuiz& quiz);
bool usesMedia(const EditedQuiz& quiz);
bool usesAnswerPictures(const EditedQuiz& quiz);
// The same for any field of a question: those four by the rules above, every
// other one always.
bool usesField(const EditedQuiz& quiz, Field field);

// The list's edits. Each returns the index of the question selected after it
// (-1 when none is left), and does nothing out of range.
// addQuestion puts an empty question before the one at `before`, or at the
// end when `before` is out of range (-1: Ajouter).
int addQuestion(EditedQuiz& quiz, int before);
int removeQuestion(EditedQuiz& quiz, int index);
int moveQuestion(EditedQuiz& quiz, int index, int by);
// The question at from taken out and put at to, the others between moving
// up or down one (a row dragged in the list).
int moveQuestionTo(EditedQuiz& quiz, int from, int to);
// A copy of the question at index, just after it.
int duplicateQuestion(EditedQuiz& quiz, int index);

// A deleted question and the place it had, so that it can be given back.
struct RemovedQuestion {
  int index;
  EditedQuestion question;
};
// Puts it back at its place (at the end when the list has become shorter).
int restoreQuestion(EditedQuiz& quiz, const RemovedQuestion& removed);
