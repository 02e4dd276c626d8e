// quizpack grade: an answers file judged exactly as the player judges it when
// it opens with that file beside it. The player's own portable code does the
// work (results_lines reads the lines, field_judgement judges each field as
// the player's panel does, with the score and the code); this only walks the fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quiz/quiz_content.h"

struct FieldVerdict {
  int question;         // from 1
  int answer;           // 1 or 2
  std::string typed;    // code page 1252, as the answer field holds it
  const char* verdict;  // one of the player's ten verdicts
};

struct GradedAnswers {
  int score = 0;
  int questionCount = 0;
  int answersPerQuestion = 1;
  std::string code;  // the code box's text: six spaces at score 0, empty when the codes cannot be read
                     // or the score's line holds no code
  bool codesRead = false;  // the quiz's codes text was read
  std::vector<FieldVerdict> fields;  // none when the quiz's layout shows no question
};

GradedAnswers gradeAnswers(const QuizContent& quiz, const uint8_t* bytes, size_t size);

// What an answer field holds of a results line put into it: the text up to its
// first zero byte. The line itself ends at CR; a line feed before it stays in
// the field (the edit control keeps what it is given, line feeds included).
std::string fieldTextOfLine(const char* line);

// What grade reads of one answers file: its name, its pupil (pupil_names.h),
// its bytes and when it was last written (any clock that orders the files).
struct PupilAnswers {
  std::string name;
  std::string pupil;
  std::vector<uint8_t> bytes;
  int64_t written = 0;
  std::vector<std::string> mergedFrom;  // the files folded into this one
};

// The pupil of a name the player takes while the pupil's own file is in use on
// another computer ("lea (PC-12)" gives "lea"); empty for any other pupil.
std::string pupilOnAnotherComputer(const std::string& pupil);

// One pupil's answers kept in two files: for each field the newer file's
// answer, or the older one's where the newer holds none; one line per field.
std::vector<uint8_t> mergedAnswers(const std::vector<uint8_t>& older, const std::vector<uint8_t>& newer,
                                   int fieldCount);

// Folds each file taken on another computer into its pupil's own file when
// both are given, so that the pupil has one row with the newer answer of each
// field; such a file without its pupil's own stays a row of its own.
void mergeOtherComputers(std::vector<PupilAnswers>& files, int fieldCount);
