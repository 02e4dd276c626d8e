// What the resource updater leaves undone in a quiz program: its PE checksum,
// which antivirus programs compare with the file, and a COFF symbol pointer
// that no longer points at a symbol table once the sections have moved.
#pragma once

#include <string>

// Clears a symbol pointer whose table now overlaps the sections' data (the
// updater may have written over the symbols of a player that was not
// stripped), then writes the checksum of the whole file with
// CheckSumMappedFile. Returns 0, or the Win32 error that stopped it
// (ERROR_BAD_EXE_FORMAT when the file is not a program).
unsigned long finishProgramImage(const std::wstring& path);
