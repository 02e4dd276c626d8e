#include "checking/results_file.h"

#include <cstring>

#include "vocabulary/ids.h"
#include "checking/results_file_format.h"
#include "quiz/quiz.h"
#include "ui/window_text.h"

namespace {

// Every buffer here is fixed: saving runs inside window procedures, where a
// failed allocation has nowhere to go.

// The answers as they were last written, or as the panel was built from the
// file: a judgement that changes nothing writes nothing.
char lastSaved[maxAnswerFieldCount][textSize];
bool keepingAnswers = false;

int fieldCount() {
  const int fields = answerFieldCount(*currentQuiz);
  return fields < maxAnswerFieldCount ? fields : maxAnswerFieldCount;
}

// What the results file holds: the typed text in code page 1252, with '?'
// for a character the code page cannot hold.
void readAnswer(HWND panel, int field, char (&text)[textSize]) {
  readItemText(panel, answerFieldBase + field, text, savedReplacement);
}

bool writeBytes(HANDLE file, const char* bytes, DWORD size) {
  DWORD written = 0;
  return size == 0 || (WriteFile(file, bytes, size, &written, nullptr) && written == size);
}

// One line per field, written as it is read.
bool writeAnswers(HANDLE file, HWND panel) {
  char text[textSize];
  for (int k = 1; k <= fieldCount(); ++k) {
    readAnswer(panel, k, text);
    if (!writeBytes(file, text, static_cast<DWORD>(std::strlen(text))) ||
        !writeBytes(file, resultsLineEnd, static_cast<DWORD>(std::strlen(resultsLineEnd))))
      return false;
  }
  return true;
}

bool writeWholeFile(const WCHAR* name, HWND panel) {
  HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = writeAnswers(file, panel);
  ok = FlushFileBuffers(file) && ok;
  return CloseHandle(file) && ok;
}

void rememberAnswers(HWND panel) {
  for (int k = 1; k <= fieldCount(); ++k) readAnswer(panel, k, lastSaved[k - 1]);
}

bool answersChanged(HWND panel) {
  char text[textSize];
  for (int k = 1; k <= fieldCount(); ++k) {
    readAnswer(panel, k, text);
    if (std::strcmp(text, lastSaved[k - 1]) != 0) return true;
  }
  return false;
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

void resultsFilePath(WCHAR (&path)[MAX_PATH]) {
  WCHAR name[MAX_PATH];
  resultsFileName(name);
  DWORD length = GetFullPathNameW(name, MAX_PATH, path, nullptr);
  if (length == 0 || length >= MAX_PATH) lstrcpynW(path, name, MAX_PATH);
}

// Writes beside the old file, then puts the new one in its place, so that a
// failed write never loses the answers saved before.
bool saveResults(HWND panel) {
  WCHAR name[MAX_PATH];
  resultsFileName(name);
  WCHAR partName[MAX_PATH + 4];
  lstrcpyW(partName, name);
  lstrcatW(partName, L".new");
  if (writeWholeFile(partName, panel) &&
      MoveFileExW(partName, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    rememberAnswers(panel);
    return true;
  }
  DeleteFileW(partName);
  return false;
}

void startKeepingAnswers(HWND panel) {
  rememberAnswers(panel);
  keepingAnswers = true;
}

void keepAnswers(HWND panel) {
  if (keepingAnswers && answersChanged(panel)) saveResults(panel);
}

void pauseKeepingAnswers() { keepingAnswers = false; }

void resumeKeepingAnswers() { keepingAnswers = true; }

void openSavedAnswers(SavedAnswers& saved) {
  forget(saved);
  WCHAR name[MAX_PATH];
  resultsFileName(name);
  saved.file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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
