// The player's start-up and shutdown order around the message loop.
//
// What the process holds, set during start-up and released at shutdown, with
// the file that owns each (one quiz, one main window, one of each panel):
//   currentQuiz                 quiz/quiz.cpp            the one Quiz, read by every window
//   resourceModule, givenPath, givenModule, quizFileBytes, quizFileEntries, ownPath
//                               quiz/quiz_resources.cpp  where the quiz's resources are: a fixture
//                                                        (tests), or the quiz file or program given
//   headerPanel, questionPanel, labelBrush
//                               app/main_window.cpp      the panels and the version label's brush
//   atlModule, attachControl, comStarted
//                               ui/questions/media_runtime.cpp    atl.dll, its hosting function, COM
//   claim, announcedWindow      app/single_instance.cpp  one player per results file
//   playerHost, mediaPlayer, mediaControls, playerMissing, currentMediaNumber, writtenWhole,
//   playStateSink, playStateConnection, playStateCookie
//                               ui/questions/media_playback.cpp  the media player, what it plays, its events
//   contentWidth, contentHeight ui/questions/question_panel.cpp  the panel's content extents
//   curs, wheelRemainder        ui/questions/scrolling.cpp       scroll target and wheel remainder
//   boxText                     ui/questions/panel_colours.cpp   colour messages' text buffer
//   savedEditProc, makingFields
//                               ui/questions/answer_field.cpp  the edit control's procedure and the build in progress
//   feedbackBoxes, bravoBoxes, judgingEveryField
//                               ui/questions/judgement_view.cpp      each field's feedback box, the start-up judging
//   lastSaved, keepingAnswers   answers/results_file.cpp  the answers as last written
//   distanceTable               judging/answer_verdict.cpp  the edit distance's work table
#pragma once

#include <windows.h>

// Builds the Quiz, the main window and both panels and shows them. Returns the
// main window, or null after telling the person that it could not be made.
// When settlingAnswers, where the answers go is settled once the quiz is
// loaded, before any window (the program does; a test that only makes the
// windows keeps the results file of the current folder).
HWND startPlayer(HINSTANCE instance, bool settlingAnswers = false);

// Runs the message loop until WM_QUIT and returns its wParam.
int runMessageLoop();

// Releases the panels, the media runtime, the label brush and the Quiz.
void shutDownPlayer(HWND mainWindow);
