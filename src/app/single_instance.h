// One running player per results file: a second start of the same quiz from
// the same folder would overwrite the answers of the first, so it brings the
// running window to the front instead.
#pragma once

#include <windows.h>

// Claims this run's results file. False when another player already has it;
// that player's window has then been brought to the front.
bool claimResultsFile();

// Lets a later start find this run's main window.
void announceMainWindow(HWND mainWindow);

void releaseResultsFile();
