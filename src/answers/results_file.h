// Writing the typed answers to the results file in the place that
// answers_place settled at start (beside the quiz, or where it sent them).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "judging/results_lines.h"

// The results file with the folder it is written in, to show to the person.
void resultsFilePath(WCHAR (&path)[MAX_PATH]);

// Why the answers are not being saved, as the header says it.
// Why the answers are not being saved, as the header says it: each cause
// Windows gives, so that the person knows what to do about it.
enum class SaveProblem {
  none,
  folderNotWritable,  // access to the folder is refused
  fileInUse,          // another program holds the answers file
  writeProtected,     // a write-protected key, card or disk
  diskFull,
  folderMissing,      // the folder is gone (a USB key pulled, a folder removed)
  networkGone,        // the network folder no longer answers
  otherFailure,       // another error of Windows
};

// The cause of a failed save from Windows' error: while making the new file
// beside the answers, or (replacing) while putting it in their place.
SaveProblem saveProblemFor(DWORD error, bool replacing);
// The header's red line for a problem, and the sentence the save question
// gives for its cause; stored bytes.
const char* notSavedLineFor(SaveProblem problem);
const char* saveFailedCauseFor(SaveProblem problem);

// Writes answers, one line each. The file is written beside the old
// one and then put in its place, so a failed write never loses saved answers.
// A sharing, lock or access error is tried again over about a second, unless
// quick is set and the last save failed already (the header says so).
// False when the answers could not be written. The header panel of the quiz
// is told whenever the problem changes.
bool saveResults(const TypedAnswers& answers, bool quick = false);
// One try, without waiting: for a question Windows wants answered at once.
bool saveResultsOnce(const TypedAnswers& answers);
SaveProblem currentSaveProblem();
// Whether the file lacks answers: they differ from what was read at start or
// last written, or there is no file yet.
bool answersNeedSaving(const TypedAnswers& answers);

// Saving as the person answers, so that a crash loses at most the field being
// typed. Once the panel is built, the answers it was built with count as
// saved; from then on keepAnswers, called after each judgement with the
// answers as they stand, writes the file whenever one changed since the last
// write. A failure says nothing here: the next
// judgement tries again, and closing reports it.
void startKeepingAnswers(const TypedAnswers& answers);
void keepAnswers(const TypedAnswers& answers);
// While paused (several judgements in a row, or after the person chose to
// close without saving), keepAnswers writes nothing.
void pauseKeepingAnswers();
void resumeKeepingAnswers();

// The answers of the last run, mapped read-only while the question panel is
// built. A file that is missing or cannot be mapped reads as empty.
struct SavedAnswers {
  SavedAnswers() = default;
  SavedAnswers(const SavedAnswers&) = delete;  // holds handles: one owner
  SavedAnswers& operator=(const SavedAnswers&) = delete;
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
