// Trying and creating the quiz: the quiz is built with quizpack's compiler
// and resource writer on a worker thread, so that a quiz of many pictures
// never freezes the window; the thread posts its progress and its end.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "editor_state.h"

void tryQuizCommand();
void createQuizCommand();
// The quiz's web page (quizpack build --html), from fobba-web.html beside the editor.
void createPageCommand();
// The web page in its package for learning platforms (quizpack build --scorm).
void createPackageCommand();
// The quiz file (quizpack build -o QUIZ.fobba), which an installed player opens.
void createQuizFileCommand();
// Starts building into output: a web page when its name ends in .html, its package for learning platforms when it
// ends in .zip, a quiz file when it ends in .fobba, else the quiz program; false (and a message) when problems remain
// or a build is already running. tryOnly: open the quiz file with the fobba.exe beside the editor once it is built.
bool startBuild(const std::wstring& output, bool tryOnly);
void onBuildProgress(WPARAM done, LPARAM total);
void onBuildDone();
// What the worker hands back: work's outcome, or, when it throws (out of
// memory...), an outcome that onBuildDone tells in French.
BuildOutcome guardedBuild(const std::function<BuildOutcome()>& work);
// Closes the trial still open and removes the folders of the quizzes tried
// (the window is closing).
void removeTriedQuizzes();
// Removes the trials' folders of editors that are no longer running.
void removeLeftoverTrials();
// Waits for a running build to end (the window is closing).
void finishBuild();
