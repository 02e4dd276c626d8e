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

// The temporary file of question number in directory ("" for the current
// folder) with extension: fobbaN.mp3 for a sound, fobbaN.avi or fobbaN.mp4 for a
// video (played_file_type.h tells which). False when it does not fit.
bool formMediaFileName(const WCHAR* directory, int number, WCHAR (&name)[MAX_PATH], const char* extension);

// For a sound or video quiz: makes this run's folder for the temporary media
// files (the quiz's mediaDirectory), loads atl.dll and starts COM.
void startMediaRuntime();

// Deletes the numbered temporary media files, those of this run's folder with
// the folder itself, and those that older versions left in the current folder.
// The media player keeps the file it plays open: it lets go first
// (releaseMediaPlayer), or that file stays.
void removeMediaFilesNow();

// Removes the media files, destroys mainWindow (and with it the hosted
// control), then shuts COM down and releases atl.dll.
void stopMediaRuntime(HWND mainWindow);
