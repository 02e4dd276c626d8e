// What a sound or video quiz needs from the process to host the media player
// control: COM on this thread and ATL's control hosting, taken from atl.dll at
// run time. Any other quiz leaves both alone.
#pragma once

#include <windows.h>
#include <ole2.h>

// AtlAxAttachControl(control, host window, container out or null).
using AttachControlFunction = HRESULT(WINAPI*)(IUnknown* control, HWND host, IUnknown** container);

extern HMODULE atlModule;
extern AttachControlFunction attachControl;  // null when atl.dll or its export is missing

void startMediaRuntime();

// Deletes the numbered temporary media files, destroys mainWindow (and with it
// the hosted control), then shuts COM down and releases atl.dll.
void stopMediaRuntime(HWND mainWindow);
