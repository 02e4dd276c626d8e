// Where this run keeps its answers, settled once at start, before any window.
//
// The quiz's folder is where the quiz is (quizFolder): the current folder for a
// quiz program, as it always was, and the folder of the quiz file for one given
// to the player (fobba.exe QUIZ.fobba keeps QUIZ.txt beside QUIZ.fobba). On a
// pupil's own folder (in their profile, or on a USB key) the file is
// QUIZ.txt; on a network
// folder or any other folder that several Windows users may reach (a lab PC's
// D:\Commun, an RDS server's drive) each user has QUIZ - USER.txt. A run holds
// a hidden lock file beside its results file, opened without sharing, so any
// other player, on this PC or another reaching the same folder, finds the file
// in use and takes a name of its own. A folder that cannot be written sends
// the answers to Documents\Fobba, under a name of the quiz's own. At start the
// newest of every place the pupil's answers of this quiz may have gone is read
// back. Earlier answers that cannot be read, and a file that cannot be an
// answers file of this quiz, are never written over. The person is told once,
// in French, of each of these.
#pragma once

#include <windows.h>

#include <string>

// The folder the quiz is in, whose answers these are.
std::u16string quizFolder();

// The folder and the first results name of this run (before any file is found
// in use or unwritable): what a second start of the same quiz, by whatever
// path, finds the same. False when the folder cannot be named.
bool quizFolderAndName(std::u16string& folder, std::u16string& name);

// Settles the results file of this run, holds its lock, and finds the earlier
// answers of a quiz of fieldCount answer fields. May ask or tell the person,
// in dialogs without an owner.
void settleAnswersPlace(int fieldCount);

// The results file this run writes, with its folder, in the form the W file
// functions take at any length.
const WCHAR* answersFilePath();

// The earlier answers, opened for reading by settleAnswersPlace (or
// INVALID_HANDLE_VALUE when there are none); the caller closes it.
HANDLE takeEarlierAnswers();

// Whether the earlier answers came from another file than the one this run
// writes: they are then written there as soon as the panel holds them.
bool earlierAnswersCameFromElsewhere();

// Whether the answers already go to the pupil's Documents (or the local
// application data) folder, where a quiz keeps them when its folder cannot.
bool answersKeptInFallback();
// From now on the answers go there: for a person whose folder went away (a
// USB key pulled) or is full. Lets go of the lock of the file written so far.
// False, and nothing changed, when no file of this run's own can be had there.
bool sendAnswersToFallback();
// Takes the lock beside the file written again, once its folder may be back:
// the handle held before went with the folder. When another player took the
// file meanwhile, the answers go on under a name of this run's own.
void retakeAnswersLock();

// Lets go of the lock files (and the earlier answers if never taken).
void releaseAnswersPlace();
