// The quiz a person opens with the player (fobba.exe PATH, or a double click
// on a .fobba file once Fobba is installed): taken from the command line
// before anything else, so that the answers place, the single-instance check
// and every resource read are the quiz's.
#pragma once

// Opens the quiz named by the first argument, if there is one. False, after
// telling the person in French why, when it cannot be played; true when it
// is open or when there is no argument (the player plays its own resources).
bool openGivenQuiz();
