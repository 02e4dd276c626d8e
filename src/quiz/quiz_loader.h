// Loading the quiz from the packed resources PATCH 104 (quiz text) and
// PATCH 105 (codes) into the Quiz.
#pragma once

#include "quiz/quiz.h"

// Fills quiz; a resource that cannot be unpacked or read whole is reported in a
// message box, and the quiz keeps what was loaded before the failure.
void loadQuiz(Quiz& quiz);
