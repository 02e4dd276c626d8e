// One running player per results file: a second start of the same quiz from
// the same folder would overwrite the answers of the first, so it brings the
// running window to the front instead.
#pragma once

#include <windows.h>

// Claims this run's results file. False when another player already has it;
// that player's window has then been brought to the front. A player that is
// ending is waited for, and this run takes its place.
bool claimResultsFile();

// Lets a later start find this run's main window.
void announceMainWindow(HWND mainWindow);

// Tells a later start that this run is ending: it waits for the claim to go
// and starts in its place, rather than bring forward a window that is closing.
void announceEnding();

void releaseResultsFile();
