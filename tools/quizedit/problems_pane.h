// The problems list: quizpack build's checks run again after each edit, one
// line per problem naming its question and field; selecting a line takes the
// teacher to that field.
#pragma once

void refreshProblems();
#include <string>

#include "quiz_problems.h"

// The status line: what the media worker still prepares, else what the editor
// last did or is doing (editor.activity).
void showMediaStatus();
void showActivity(const std::wstring& activity);
// A problem as its line in the list says it.
std::wstring describeProblem(const Problem& problem);
void goToSelectedProblem();
