// The plain content of the one quiz of the process: texts, questions, layout
// switches and colour bytes. No window or GDI object lives here, so the loader
// and the rules that read the quiz build and run without Windows.
#pragma once

#include <cstdint>

#include "codec/cp1252.h"
#include "quiz/quiz_rules.h"


struct QuizItem {
  char answer1[textSize];
  char answer2[textSize];
  char question[textSize];
  char hint[textSize];
  QuizItem* previous;
  QuizItem* next;
};

struct QuizContent {
  QuizContent();
  ~QuizContent();
  QuizContent(const QuizContent&) = delete;
  QuizContent& operator=(const QuizContent&) = delete;

  int32_t mediaKind;  // 0 text, 1 pictures, 2 sound, 3 video; others build no question
  char title[textSize];
  char author[textSize];
  char headline[textSize];
  char answerLabel1[textSize];
  char answerLabel2[textSize];
  int32_t questionCount;
  int32_t answersPerQuestion;
  char codes[maxQuestionCount][textSize];  // entry k-1 is the code earned at score k
  bool codesLoaded;                        // false while the codes text could not be read
  int32_t hintMode;
  int32_t hintRevealed;
  uint8_t backgroundRed;
  uint8_t backgroundBlue;
  uint8_t backgroundGreen;
  // How answers are judged, each stated by an option field of the quiz text
  // (quiz_rules.h); a quiz without them judges as every quiz before them.
  bool accentedCapitals;   // accented letters are folded to their capitals too
  bool optionalAccents;    // accented letters count as plain ones, ligatures as two letters
  bool alikeApostrophes;   // ' and the typographic apostrophes are one letter
  char spellingSeparator;  // between an answer's accepted spellings; '\0': one spelling
  QuizItem* firstItem;
  QuizItem* lastItem;
};

// Appends a question at the end of the list; its hint starts empty.
void appendItem(QuizContent& quiz, const char* answer1, const char* answer2, const char* question);

// The item at 0-based position index (question index + 1); null past the end.
QuizItem* itemAt(const QuizContent& quiz, int index);

// Two answers per question exist only in the grid layouts; a text quiz, or an
// answer count other than 1 or 2, plays with one answer per question, so that
// fields, results lines, judging and score agree on one numbering.
void settleAnswersPerQuestion(QuizContent& quiz);

// The number of answer fields: one per question and answer, numbered from 4001.
inline int answerFieldCount(const QuizContent& quiz) { return quiz.questionCount * quiz.answersPerQuestion; }

// Copies at most textSize - 1 bytes of source into a textSize buffer, always terminated.
void copyText(char* target, const char* source);
