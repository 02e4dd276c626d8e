#include "answers/results_file.h"

#include <cstring>

#include "answers/answers_place.h"
#include "judging/results_lines.h"
#include "judging/results_names.h"
#include "quiz/quiz.h"
#include "system/held_files.h"
#include "system/window_text.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

// Every buffer here is fixed: saving runs inside window procedures, where a
// failed allocation has nowhere to go.

// The answers as they were last written, or as the panel was built from the
// file: a judgement that changes nothing writes nothing.
TypedAnswers lastSaved;
bool keepingAnswers = false;
// The file written does not hold the answers the panel was built with (they
// came from another place where this pupil's answers had gone).
bool unsavedSinceStart = false;
SaveProblem saveProblem = SaveProblem::none;

// A file held briefly by another program (an antivirus, the search indexer, a
// backup) is free again within about a second.
constexpr int saveTries = 8;
constexpr DWORD saveWait = 125;

int lineCount(const TypedAnswers& answers) {
  return answers.count < 0 ? 0 : answers.count < maxAnswerFieldCount ? answers.count : maxAnswerFieldCount;
}

// The file as one buffer, written at once: on a share without write caching
// each write goes to the server and the window waits for it.
char fileBytes[resultsFileCapacity];

bool writeAnswers(HANDLE file, const TypedAnswers& answers) {
  const DWORD size = static_cast<DWORD>(formResultsFile(answers, fileBytes));
  DWORD written = 0;
  return size == 0 || (WriteFile(file, fileBytes, size, &written, nullptr) && written == size);
}

bool writeWholeFile(const WCHAR* name, const TypedAnswers& answers) {
  HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = writeAnswers(file, answers);
  ok = FlushFileBuffers(file) && ok;
  return CloseHandle(file) && ok;
}

void rememberAnswers(const TypedAnswers& answers) {
  lastSaved.count = lineCount(answers);
  for (int k = 0; k < lastSaved.count; ++k) copyText(lastSaved.line[k], answers.line[k]);
}

bool answersChanged(const TypedAnswers& answers) {
  if (unsavedSinceStart) return true;
  if (lineCount(answers) != lastSaved.count) return true;
  for (int k = 0; k < lastSaved.count; ++k)
    if (std::strcmp(answers.line[k], lastSaved.line[k]) != 0) return true;
  return false;
}

// One try: the new file beside the old one, then in its place. The problem
// follows the step that failed: a file that cannot be made beside the answers
// means the folder cannot be written; one made that cannot take their place
// means the answers file is held (or write-protected) on its own.
// The longest path the file functions take, and the name written before it
// is put in place (a fixed buffer: this runs inside window procedures).
constexpr int longPathLimit = 32768;
WCHAR partName[longPathLimit + 5];

SaveProblem trySave(const TypedAnswers& answers, const WCHAR* name, DWORD& error) {
  lstrcpynW(partName, name, longPathLimit);
  lstrcatW(partName, L".new");
  if (!writeWholeFile(partName, answers)) {
    error = GetLastError();
    DeleteFileW(partName);
    return saveProblemFor(error, false);
  }
  if (MoveFileExW(partName, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return SaveProblem::none;
  error = GetLastError();
  DeleteFileW(partName);
  return saveProblemFor(error, true);
}

// The header shows the problem in its own line, until a save succeeds.
void settleSaveProblem(SaveProblem problem) {
  if (problem == saveProblem) return;
  saveProblem = problem;
  HWND header = currentQuiz != nullptr ? currentQuiz->headerPanelWindow : nullptr;
  if (header != nullptr) SendMessageW(header, saveProblemMessage, static_cast<WPARAM>(problem), 0);
}

void forget(SavedAnswers& saved) {
  saved.file = INVALID_HANDLE_VALUE;
  saved.mapping = nullptr;
  saved.bytes = nullptr;
  saved.size = 0;
  saved.position = 0;
}

}  // namespace

// The name as it is, of any characters: the message that shows it is UTF-16.
void resultsFilePath(WCHAR (&path)[MAX_PATH]) {
  lstrcpynW(path, wideChars(shownPath(wideText(answersFilePath()))), MAX_PATH);
}

// Writes beside the old file, then puts the new one in its place, so that a
// failed write never loses the answers saved before.
namespace {

bool saveWithTries(const TypedAnswers& answers, int tries) {
  // A folder that went away (a USB key pulled, a share that dropped) took this
  // run's lock with it: once it may be back, the lock is taken again before
  // anything is written there.
  if (saveProblem == SaveProblem::folderMissing || saveProblem == SaveProblem::networkGone) retakeAnswersLock();
  const WCHAR* name = answersFilePath();
  SaveProblem problem = SaveProblem::none;
  DWORD error = ERROR_SUCCESS;
  retryWhileHeld(tries, saveWait, error, [&](DWORD& failure) {
    problem = trySave(answers, name, failure);
    return problem == SaveProblem::none;
  });
  settleSaveProblem(problem);
  if (problem != SaveProblem::none) return false;
  rememberAnswers(answers);
  unsavedSinceStart = false;
  return true;
}

}  // namespace

bool saveResults(const TypedAnswers& answers, bool quick) {
  return saveWithTries(answers, quick && saveProblem != SaveProblem::none ? 1 : saveTries);
}

bool saveResultsOnce(const TypedAnswers& answers) { return saveWithTries(answers, 1); }

bool answersNeedSaving(const TypedAnswers& answers) {
  return answersChanged(answers) || GetFileAttributesW(answersFilePath()) == INVALID_FILE_ATTRIBUTES;
}

SaveProblem currentSaveProblem() { return saveProblem; }

SaveProblem saveProblemFor(DWORD error, bool replacing) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return SaveProblem::fileInUse;
    // A new file made but refused its place: the answers file is held, or
    // write-protected, on its own.
    case ERROR_ACCESS_DENIED: return replacing ? SaveProblem::fileInUse : SaveProblem::folderNotWritable;
    case ERROR_WRITE_PROTECT: return SaveProblem::writeProtected;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SaveProblem::diskFull;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_DEVICE_NOT_CONNECTED: return SaveProblem::folderMissing;
    case ERROR_NETNAME_DELETED:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETWORK_BUSY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_CONNECTION_ABORTED:
    case ERROR_SEM_TIMEOUT: return SaveProblem::networkGone;
    default: return replacing ? SaveProblem::fileInUse : SaveProblem::otherFailure;
  }
}

const char* notSavedLineFor(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::fileInUse: return notSavedInUseText;
    case SaveProblem::writeProtected: return notSavedWriteProtectedText;
    case SaveProblem::diskFull: return notSavedDiskFullText;
    case SaveProblem::folderMissing: return notSavedFolderMissingText;
    case SaveProblem::networkGone: return notSavedNetworkGoneText;
    case SaveProblem::otherFailure: return notSavedOtherText;
    case SaveProblem::folderNotWritable:
    case SaveProblem::none: break;
  }
  return notSavedFolderText;
}

const char* saveFailedCauseFor(SaveProblem problem) {
  switch (problem) {
    case SaveProblem::fileInUse: return saveFailedInUseCause;
    case SaveProblem::folderNotWritable: return saveFailedFolderCause;
    case SaveProblem::writeProtected: return saveFailedWriteProtectedCause;
    case SaveProblem::diskFull: return saveFailedDiskFullCause;
    case SaveProblem::folderMissing: return saveFailedFolderMissingCause;
    case SaveProblem::networkGone: return saveFailedNetworkGoneCause;
    case SaveProblem::otherFailure:
    case SaveProblem::none: break;
  }
  return saveFailedOtherCause;
}

void startKeepingAnswers(const TypedAnswers& answers) {
  rememberAnswers(answers);
  keepingAnswers = true;
  // Answers found elsewhere than in the file written go there at once.
  unsavedSinceStart = earlierAnswersCameFromElsewhere();
  if (unsavedSinceStart) saveResults(answers, true);
}

void keepAnswers(const TypedAnswers& answers) {
  if (keepingAnswers && answersChanged(answers)) saveResults(answers, true);
}

void pauseKeepingAnswers() { keepingAnswers = false; }

void resumeKeepingAnswers() { keepingAnswers = true; }

void openSavedAnswers(SavedAnswers& saved) {
  forget(saved);
  saved.file = takeEarlierAnswers();
  if (saved.file == INVALID_HANDLE_VALUE) return;
  DWORD size = GetFileSize(saved.file, nullptr);
  if (size == 0 || size == INVALID_FILE_SIZE) return;  // an empty file cannot be mapped
  saved.mapping = CreateFileMappingW(saved.file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (saved.mapping == nullptr) return;
  saved.bytes = static_cast<const uint8_t*>(MapViewOfFile(saved.mapping, FILE_MAP_READ, 0, 0, 0));
  if (saved.bytes != nullptr) saved.size = size;
}

void readSavedAnswer(SavedAnswers& saved, char* out) {
  readResultsLine(saved.bytes, saved.size, saved.position, out);
}

void closeSavedAnswers(SavedAnswers& saved) {
  if (saved.bytes != nullptr) UnmapViewOfFile(saved.bytes);
  if (saved.mapping != nullptr) CloseHandle(saved.mapping);
  if (saved.file != INVALID_HANDLE_VALUE) CloseHandle(saved.file);
  forget(saved);
}
