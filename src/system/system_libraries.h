// Libraries come from the system folder only, never from the folder a quiz
// lies in: a quiz is often saved into Downloads or a shared class folder, where
// anyone may leave a DLL named like a system one.
#pragma once

#include <windows.h>

// Removes the program's own folder and the current folder from the search for
// libraries loaded later, where Windows offers SetDefaultDllDirectories
// (Windows 8 and later, Windows 7 with its 2011 loader update).
void restrictLibrarySearch();

// Loads a library by its full path in the system folder, so that it is found
// there even on a Windows 7 without SetDefaultDllDirectories. Null when it is
// not there or cannot be loaded.
HMODULE loadSystemLibrary(const WCHAR* fileName);
