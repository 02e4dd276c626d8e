// Writing the typed answers to the results file in the current directory.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The results file name for this program (no directory), in a 260-byte buffer.
void resultsFileName(char* out);

// Writes one line per answer field of panel. The file is written beside the old
// one and then put in its place, so a failed write never loses saved answers.
void saveResults(HWND panel);

// The answers of the last run, mapped read-only while the question panel is
// built. A file that is missing or cannot be mapped reads as empty.
struct SavedAnswers {
  HANDLE file = INVALID_HANDLE_VALUE;
  HANDLE mapping = nullptr;
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  size_t position = 0;
};

void openSavedAnswers(SavedAnswers& saved);
// The next line into a 260-byte buffer; empty once the file is used up.
void readSavedAnswer(SavedAnswers& saved, char* out);
void closeSavedAnswers(SavedAnswers& saved);
