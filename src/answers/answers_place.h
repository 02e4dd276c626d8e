// Where this run keeps its answers, settled once at start, before any window.
//
// The quiz's folder is the current folder for a quiz program, as it always
// was, and the folder of the quiz file for one given to the player (fobba.exe
// QUIZ.fobba keeps QUIZ.txt beside QUIZ.fobba). On a pupil's own
// folder the file is QUIZ.txt; on a network folder each Windows user has QUIZ -
// USER.txt. A run holds a hidden lock file beside its results file, opened
// without sharing and deleted by the system when its handle goes (at exit, in
// a crash, or when the server drops a computer that lost its power), so any
// other player, on this PC or another reaching the same folder, finds the file
// in use and takes a name of its own. A folder that cannot be written sends
// the answers to Documents\Fobba. Earlier answers that cannot be read are never
// written over. The person is told once, in French, of each of these.
#pragma once

#include <windows.h>

// The folder and the first results name of this run (before any file is found
// in use or unwritable): what a second start of the same quiz, by whatever
// path, finds the same. False when the current folder cannot be named.
bool quizFolderAndName(WCHAR (&folder)[MAX_PATH], WCHAR (&name)[MAX_PATH]);

// Settles the results file of this run, holds its lock, and opens the earlier
// answers for reading. May ask or tell the person, in dialogs without an owner.
void settleAnswersPlace();

// The results file this run writes, with its folder.
const WCHAR* answersFilePath();

// The earlier answers, opened for reading by settleAnswersPlace (or
// INVALID_HANDLE_VALUE when there are none); the caller closes it.
HANDLE takeEarlierAnswers();

// Lets go of the lock files (and the earlier answers if never taken).
void releaseAnswersPlace();
