// Answers that a pupil who knows them may not type as the teacher did: a
// French keyboard has no key for \x9C or \xE6, and a capital accented letter
// takes effort. check warns of such an answer, and the quiz editor shows the
// warning beside it, unless the quiz's own rules (optional accents, accented
// capitals, another spelling) already take what the pupil types.
#pragma once

#include <string>

#include "judging/answer_verdict.h"

// The answer as a pupil types it on a French keyboard: every letter small,
// \x9C and \xE6 as the two letters oe and ae (code page 1252 bytes).
std::string typedOnAFrenchKeyboard(const std::string& spelling);

struct TypingWarning {
  std::string typed;    // what the pupil types, code page 1252
  const char* verdict;  // what the quiz then says
};

// The first spelling of expected (a stored answer, its spellings between the
// options' separator) that holds a letter typed only with effort and whose
// French keyboard form the quiz does not take as right; false when there is none.
bool findTypingWarning(const std::string& expected, JudgingOptions options, TypingWarning& warning);

// The warning in French, UTF-8: "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB oeil \xC2\xBB aura \xC2\xAB Presque \xC2\xBB".
std::string typingWarningText(const TypingWarning& warning);
