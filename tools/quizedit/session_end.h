// Windows ending the session (log off, shut down, restart) while the quiz
// holds changes not saved: Windows is asked to wait, with the reason it lists
// ("Quiz non enregistr\u00E9"), and a recovery copy of the quiz is written, beside
// its source or, for a quiz never saved, in %LOCALAPPDATA%\Fobba. The next
// start offers to reopen it. Windows wants its question answered at once, so
// the copy is written just after the answer (a posted message) and again
// when the session really ends.
#pragma once

#include <windows.h>

#include <string>

// WM_QUERYENDSESSION: TRUE lets the session end (nothing unsaved, or an end
// that cannot wait).
BOOL onQueryEndSession(HWND window, LPARAM reason);
// WM_ENDSESSION: the copy is written when the session ends; when it goes on,
// Windows is told the editor no longer holds it back.
void onEndSession(HWND window, bool ending);
// recoveryMessage, posted by onQueryEndSession.
void writeRecoveryCopy();
// Where writeRecoveryCopy puts the quiz open now; empty when it has none to write.
std::wstring recoveryCopyPath();

// The quiz was saved, or the teacher chose to leave it: its copy goes.
void forgetRecoveryCopy();
// At start: a copy left by an ending session is offered; yes opens it as
// unsaved work on its source (true), no removes it.
bool offerRecoveredQuiz();
