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
