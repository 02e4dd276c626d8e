// Enregistrer over a source the teacher wrote herself: the text she had is
// kept wherever the quiz did not change. Every line of an unchanged value stays
// byte for byte, with its comments ("#" lines) and blank lines, which stay
// beside the key or the question they stood above; a changed value is written
// in place of its line; keys and questions that are new come in the fixed form
// of writeEditedSource, keys where that form puts them. A quiz saved unchanged
// gives back the very text it was read from.
#pragma once

#include <string>

#include "edited_quiz.h"

// original is the text the quiz was read from; when it is empty or no longer
// parses, the fixed form is written.
std::string keptSourceText(const std::string& original, const EditedQuiz& quiz);
