// Writes the two texts that the player unpacks from `PATCH` 104 (the quiz text)
// and `PATCH` 105 (the codes text), from a parsed source.
#pragma once

#include <string>

#include "quiz_source.h"

// Four bytes (0, `mediaKind` + 1, question count, answers per question), the five
// header fields, one group per question, the hint-mode byte, the hint texts that
// the mode reads (for mode 3 each hint is followed by an empty second text), and
// the red, green and blue bytes, then the option fields the quiz asks for.
std::string writeQuizText(const QuizSource& source);

// One line per question: the code, then CR LF. Without questions, one empty line.
std::string writeCodesText(const QuizSource& source);
