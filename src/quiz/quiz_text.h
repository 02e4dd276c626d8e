// Parsing of the two unpacked quiz resources: the quiz text ("|"-delimited
// fields after four header bytes) and the codes text (CR LF lines). Every read
// is bounded by the length of the unpacked data. quizpack walks the same texts
// in tools/quizpack/quiz_scan.h, keeping every byte; the test
// QuizpackScan.AgreesWithThePlayerOnEveryPrefix keeps the two in step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quiz/quiz_content.h"

// Reads the field at position (the bytes up to the next "|") into out, a textSize
// buffer, and moves position past the "|". Zero bytes are skipped and a field
// longer than 259 bytes keeps its first 259. Returns false, with out holding what
// was read, when the data ends before the "|".
bool readField(const uint8_t* text, size_t length, size_t& position, char* out);

// Reads the bytes up to the next CR into out and moves position over the CR and
// the byte after it (the LF). Returns false when the data ends before the CR.
bool readCodeLine(const uint8_t* text, size_t length, size_t& position, char* out);

// Fills quiz from the unpacked quiz text, with the option fields that may follow
// the colour bytes (quiz_rules.h). Returns false when the text ends early:
// the quiz then keeps what was complete and questionCount is the number of items.
bool parseQuizText(QuizContent& quiz, const uint8_t* text, size_t length);

// Fills quiz.codes from the unpacked codes text, one line per question. Returns
// false when the text ends before the last line; the complete lines are kept.
bool parseCodesText(QuizContent& quiz, const uint8_t* text, size_t length);
