// The problems list: quizpack build's checks run again after each edit, one
// line per problem naming its question and field; selecting a line takes the
// teacher to that field.
#pragma once

void refreshProblems();
// The line that says what the media worker still prepares; empty when nothing.
void showMediaStatus();
void goToSelectedProblem();
