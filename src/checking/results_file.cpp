#include "checking/results_file.h"

#include <string>

#include "app/ids.h"
#include "checking/results_file_format.h"
#include "quiz/quiz.h"

namespace {

bool writeWholeFile(const char* name, const std::string& bytes) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = bytes.empty() ||
            (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
             written == bytes.size());
  ok = FlushFileBuffers(file) && ok;
  return CloseHandle(file) && ok;
}

// The answers as they were last written, or as the panel was built from the
// file: a judgement that changes nothing writes nothing.
std::string lastSavedAnswers;
bool keepingAnswers = false;

std::string answersOf(HWND panel) {
  std::string bytes;
  char text[textSize];
  int fieldCount = answerFieldCount(*currentQuiz);
  for (int k = 1; k <= fieldCount; ++k) {
    text[0] = '\0';
    GetDlgItemTextA(panel, answerFieldBase + k, text, textSize);
    appendResultsLine(bytes, text);
  }
  return bytes;
}

// Writes beside the old file, then puts the new one in its place, so that a
// failed write never loses the answers saved before.
bool replaceResultsFile(const std::string& bytes) {
  char name[textSize];
  resultsFileName(name);
  std::string partName = std::string(name) + ".new";
  if (writeWholeFile(partName.c_str(), bytes) &&
      MoveFileExA(partName.c_str(), name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    lastSavedAnswers = bytes;
    return true;
  }
  DeleteFileA(partName.c_str());
  return false;
}

}  // namespace

void resultsFileName(char* out) {
  char modulePath[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, modulePath, MAX_PATH);
  resultsFileNameFrom(modulePath, out);
}

std::string resultsFilePath() {
  char name[textSize];
  resultsFileName(name);
  char path[MAX_PATH] = {};
  DWORD length = GetFullPathNameA(name, MAX_PATH, path, nullptr);
  return length > 0 && length < MAX_PATH ? path : name;
}

bool saveResults(HWND panel) { return replaceResultsFile(answersOf(panel)); }

void startKeepingAnswers(HWND panel) {
  lastSavedAnswers = answersOf(panel);
  keepingAnswers = true;
}

void keepAnswers(HWND panel) {
  if (!keepingAnswers) return;
  std::string bytes = answersOf(panel);
  if (bytes != lastSavedAnswers) replaceResultsFile(bytes);
}

void pauseKeepingAnswers() { keepingAnswers = false; }

void resumeKeepingAnswers() { keepingAnswers = true; }

void openSavedAnswers(SavedAnswers& saved) {
  saved = SavedAnswers();
  char name[textSize];
  resultsFileName(name);
  saved.file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (saved.file == INVALID_HANDLE_VALUE) return;
  DWORD size = GetFileSize(saved.file, nullptr);
  if (size == 0 || size == INVALID_FILE_SIZE) return;  // an empty file cannot be mapped
  saved.mapping = CreateFileMappingA(saved.file, nullptr, PAGE_READONLY, 0, 0, nullptr);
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
  saved = SavedAnswers();
}
