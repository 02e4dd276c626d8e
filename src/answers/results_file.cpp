#include "answers/results_file.h"

#include <cstring>

#include "answers/answers_place.h"
#include "judging/results_lines.h"
#include "quiz/quiz.h"
#include "system/held_files.h"
#include "vocabulary/ids.h"

namespace {

// Every buffer here is fixed: saving runs inside window procedures, where a
// failed allocation has nowhere to go.

// The answers as they were last written, or as the panel was built from the
// file: a judgement that changes nothing writes nothing.
TypedAnswers lastSaved;
bool keepingAnswers = false;
SaveProblem saveProblem = SaveProblem::none;

// A file held briefly by another program (an antivirus, the search indexer, a
// backup) is free again within about a second.
constexpr int saveTries = 8;
constexpr DWORD saveWait = 125;

int lineCount(const TypedAnswers& answers) {
  return answers.count < 0 ? 0 : answers.count < maxAnswerFieldCount ? answers.count : maxAnswerFieldCount;
}

bool writeBytes(HANDLE file, const char* bytes, DWORD size) {
  DWORD written = 0;
  return size == 0 || (WriteFile(file, bytes, size, &written, nullptr) && written == size);
}

bool writeAnswers(HANDLE file, const TypedAnswers& answers) {
  for (int k = 0; k < lineCount(answers); ++k) {
    if (!writeBytes(file, answers.line[k], static_cast<DWORD>(std::strlen(answers.line[k]))) ||
        !writeBytes(file, resultsLineEnd, static_cast<DWORD>(std::strlen(resultsLineEnd))))
      return false;
  }
  return true;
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
  if (lineCount(answers) != lastSaved.count) return true;
  for (int k = 0; k < lastSaved.count; ++k)
    if (std::strcmp(answers.line[k], lastSaved.line[k]) != 0) return true;
  return false;
}

// One try: the new file beside the old one, then in its place. The problem
// follows the step that failed: a file that cannot be made beside the answers
// means the folder cannot be written; one made that cannot take their place
// means the answers file is held (or write-protected) on its own.
SaveProblem trySave(const TypedAnswers& answers, const WCHAR* name, DWORD& error) {
  WCHAR partName[MAX_PATH + 4];
  lstrcpynW(partName, name, MAX_PATH);
  lstrcatW(partName, L".new");
  if (!writeWholeFile(partName, answers)) {
    error = GetLastError();
    DeleteFileW(partName);
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? SaveProblem::fileInUse
                                                                             : SaveProblem::folderNotWritable;
  }
  if (MoveFileExW(partName, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return SaveProblem::none;
  error = GetLastError();
  DeleteFileW(partName);
  return SaveProblem::fileInUse;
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

void resultsFileName(WCHAR (&out)[MAX_PATH]) {
  WCHAR modulePath[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, modulePath, MAX_PATH);
  resultsFileNameFrom(modulePath, out);
}

// The name as it is, of any characters: the message that shows it is UTF-16.
void resultsFilePath(WCHAR (&path)[MAX_PATH]) { lstrcpynW(path, answersFilePath(), MAX_PATH); }

// Writes beside the old file, then puts the new one in its place, so that a
// failed write never loses the answers saved before.
bool saveResults(const TypedAnswers& answers, bool quick) {
  const WCHAR* name = answersFilePath();
  const int tries = quick && saveProblem != SaveProblem::none ? 1 : saveTries;
  SaveProblem problem = SaveProblem::none;
  DWORD error = ERROR_SUCCESS;
  retryWhileHeld(tries, saveWait, error, [&](DWORD& failure) {
    problem = trySave(answers, name, failure);
    return problem == SaveProblem::none;
  });
  settleSaveProblem(problem);
  if (problem != SaveProblem::none) return false;
  rememberAnswers(answers);
  return true;
}

SaveProblem currentSaveProblem() { return saveProblem; }

void startKeepingAnswers(const TypedAnswers& answers) {
  rememberAnswers(answers);
  keepingAnswers = true;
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
