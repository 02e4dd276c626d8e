// The problems list: quizpack build's checks run again after each edit, one
// line per problem naming its question and field; selecting a line takes the
// teacher to that field.
#pragma once

void refreshProblems();
void goToSelectedProblem();
