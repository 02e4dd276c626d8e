#include "answers/answers_place.h"

#include <shlobj.h>

#include <string>

#include "answers/retry_question.h"
#include "codec/cp1252.h"
#include "judging/results_lines.h"
#include "judging/results_names.h"
#include "quiz/quiz_resources.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

// What this run holds: the lock beside the file it writes, and beside a file
// it could not read (so that no other player writes over it either).
constexpr int lockCount = 2;
HANDLE locks[lockCount] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
WCHAR writtenPath[MAX_PATH] = {};
HANDLE earlierAnswers = INVALID_HANDLE_VALUE;
// Until start-up settles the place (and in a program that only makes the
// windows), the answers are the program's results file in the current folder.
bool settled = false;

// A file another program holds only briefly (an antivirus, the search indexer,
// a player that is just closing) is free again within about a second.
constexpr int briefTries = 10;
constexpr DWORD briefWait = 100;
// Copies beside a file that could not be read, and names of one's own beside
// a file in use: far more than a class needs.
constexpr int copyLimit = 99;

// Texts and paths as UTF-16, which is what WCHAR holds on Windows.
using Text = std::u16string;
static_assert(sizeof(WCHAR) == sizeof(char16_t), "WCHAR is UTF-16");
const WCHAR* w(const Text& text) { return reinterpret_cast<const WCHAR*>(text.c_str()); }
Text text(const WCHAR* wide) { return Text(reinterpret_cast<const char16_t*>(wide)); }
Text text(const WCHAR* wide, size_t length) { return Text(reinterpret_cast<const char16_t*>(wide), length); }
Text widened(const char* cp1252) { return utf16FromCp1252(cp1252); }

bool copyPath(const Text& path, WCHAR (&out)[MAX_PATH]) {
  if (path.size() >= MAX_PATH) return false;
  lstrcpynW(out, w(path), MAX_PATH);
  return true;
}

Text joined(const Text& folder, const Text& name) {
  if (!folder.empty() && folder.back() == u'\\') return folder + name;
  return folder + u"\\" + name;
}

Text folderOf(const Text& path) {
  const size_t slash = path.find_last_of(u'\\');
  return slash == Text::npos ? Text() : path.substr(0, slash);
}

Text nameOf(const Text& path) {
  const size_t slash = path.find_last_of(u'\\');
  return slash == Text::npos ? path : path.substr(slash + 1);
}

// The quiz's results name: a quiz file given to the player keeps its name with
// "txt" for its extension (QUIZ.fobba keeps QUIZ.txt); a quiz program its file
// name with the last three characters replaced by "txt" (QUIZ.exe keeps QUIZ.txt).
Text programResultsName() {
  if (quizFileGiven()) return resultsNameOfQuizFile(nameOf(text(quizFilePath())));
  WCHAR module[MAX_PATH + 1] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  WCHAR name[MAX_PATH];
  resultsFileNameFrom(module, name);
  return text(name);
}

Text userName() {
  WCHAR name[257] = {};
  DWORD size = 257;
  return GetUserNameW(name, &size) ? text(name) : Text(u"eleve");
}

Text computerName() {
  WCHAR name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(name, &size) ? text(name) : Text(u"PC");
}

Text currentFolder() {
  WCHAR folder[MAX_PATH] = {};
  DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
  return length > 0 && length < MAX_PATH ? text(folder, length) : Text();
}

// The quiz's folder: a quiz file given to the player lies in its own (the root
// of a drive keeps its backslash); a quiz program plays from the current folder,
// as it always did.
Text quizFolder() {
  if (!quizFileGiven()) return currentFolder();
  const Text path = text(quizFilePath());
  const size_t slash = path.find_last_of(u'\\');
  if (slash == Text::npos) return currentFolder();
  return path.substr(0, slash == 2 && path[1] == u':' ? slash + 1 : slash);
}

bool isNetworkFolder(const Text& folder) {
  if (isUncPath(folder)) return true;
  if (folder.size() < 2 || folder[1] != u':') return false;
  const Text root = folder.substr(0, 2) + u"\\";
  return GetDriveTypeW(w(root)) == DRIVE_REMOTE;
}

Text longPath(const Text& path) {
  WCHAR full[MAX_PATH] = {};
  DWORD length = GetLongPathNameW(w(path), full, MAX_PATH);
  return length > 0 && length < MAX_PATH ? text(full, length) : path;
}

bool sameText(const Text& a, const Text& b) {
  return CompareStringOrdinal(w(a), static_cast<int>(a.size()), w(b), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// A folder that an archive program made below the temporary folder to run a
// file of the archive from: emptied later by the system or the program, so it
// cannot keep answers (a ZIP opened in Explorer).
bool isArchiveExtraction(const Text& folder) {
  WCHAR temporary[MAX_PATH + 1] = {};
  DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  if (length == 0 || length > MAX_PATH) return false;
  Text temp = longPath(text(temporary));
  if (!temp.empty() && temp.back() != u'\\') temp += u'\\';
  const Text here = longPath(folder) + u"\\";
  if (here.size() <= temp.size() || !sameText(here.substr(0, temp.size()), temp)) return false;
  for (size_t from = temp.size(); from < here.size();) {
    const size_t end = here.find(u'\\', from);
    if (isArchiveExtractionFolder(here.substr(from, end - from))) return true;
    from = end + 1;
  }
  return false;
}

enum class LockResult { held, inUse, cannotWrite };

// The lock beside a results file: hidden, never shared, deleted by the system
// once its handle is closed, whoever closes it (this run, or the system when
// the process ends however it ends).
LockResult takeLock(const Text& resultsPath, HANDLE& lock) {
  const Text path = joined(folderOf(resultsPath), lockFileName(nameOf(resultsPath)));
  for (int attempt = 0;; ++attempt) {
    lock = CreateFileW(w(path), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (lock != INVALID_HANDLE_VALUE) return LockResult::held;
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return LockResult::inUse;
    // A lock that its player is just letting go of refuses access until it is gone.
    if (error != ERROR_ACCESS_DENIED || attempt + 1 >= 3) return LockResult::cannotWrite;
    Sleep(briefWait);
  }
}

void keepLock(HANDLE lock) {
  for (HANDLE& slot : locks) {
    if (slot == INVALID_HANDLE_VALUE) {
      slot = lock;
      return;
    }
  }
  CloseHandle(lock);
}

bool fileExists(const Text& path) { return GetFileAttributesW(w(path)) != INVALID_FILE_ATTRIBUTES; }

// A name of this run's own beside a file in use: QUIZ - USER (PC).txt, then
// copies of it. Empty when none could be had.
Text ownNameBeside(const Text& inUsePath, const Text& programName) {
  const Text folder = folderOf(inUsePath);
  const std::u16string own = otherComputerResultsName(programName, userName(), computerName());
  for (int copy = 1; copy <= copyLimit; ++copy) {
    const Text path = joined(folder, copy == 1 ? own : copyResultsName(own, copy));
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (takeLock(path, lock) != LockResult::held) continue;
    keepLock(lock);
    return path;
  }
  return Text();
}

// Documents\Fobba of the user, or the local application data folder's Fobba
// when Documents cannot be written either; empty when neither can.
Text folderForAnswers(int knownFolder) {
  WCHAR path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, knownFolder | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
    return Text();
  const Text folder = joined(text(path), u"Fobba");
  if (!CreateDirectoryW(w(folder), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return Text();
  return folder;
}

Text pathWithSpare(const Text& programName, HANDLE& lock) {
  for (int known : {CSIDL_PERSONAL, CSIDL_LOCAL_APPDATA}) {
    const Text folder = folderForAnswers(known);
    if (folder.empty()) continue;
    const Text path = joined(folder, programName);
    LockResult result = takeLock(path, lock);
    if (result == LockResult::held) return path;
    if (result == LockResult::inUse) {
      Text own = ownNameBeside(path, programName);
      if (!own.empty()) return own;
    }
  }
  return Text();
}

// The message with each %s replaced by the next path, the texts widened from
// code page 1252 and the paths put in as they are.
Text messageWith(const char* format, const Text& first, const Text& second = u"") {
  const Text text = widened(format);
  Text message;
  int paths = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u's') {
      message += paths++ == 0 ? first : second;
      ++i;
    } else {
      message += text[i];
    }
  }
  return message;
}

void tell(const Text& message) {
  MessageBoxW(nullptr, w(message), w(widened(fobbaCaption)), MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// The question asked when the earlier answers cannot be read: "R\xE9essayer"
// and "Continuer"; Escape goes on.
bool askToTryAgain(const Text& unreadable, const Text& instead) {
  const Text message = messageWith(answersUnreadableFormat, unreadable, instead);
  return askRetryQuestion(nullptr, {w(message), continueText, nullptr, nullptr}) == retrySaveId;
}

// Opens the earlier answers for reading, trying again briefly while another
// program holds them. True when there are none, or they are open.
bool openEarlierAnswers(const Text& path) {
  // A folder of that name holds no answers; saving will say it cannot write.
  const DWORD attributes = GetFileAttributesW(w(path));
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  for (int attempt = 0; attempt < briefTries; ++attempt) {
    earlierAnswers = CreateFileW(w(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (earlierAnswers != INVALID_HANDLE_VALUE) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    Sleep(briefWait);
  }
  return false;
}

// A new file beside one that could not be read: QUIZ (2).txt and on, neither
// there already nor in use.
Text copyBeside(const Text& unreadable) {
  const std::u16string name = nameOf(unreadable);
  for (int copy = 2; copy <= copyLimit; ++copy) {
    const Text path = joined(folderOf(unreadable), copyResultsName(name, copy));
    if (fileExists(path)) continue;
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (takeLock(path, lock) != LockResult::held) continue;
    keepLock(lock);
    return path;
  }
  return unreadable;
}

// Reads from the file written, or, when the answers go elsewhere than the
// quiz's folder, from there until they have been written once.
void openEarlierAnswersOrAsk(const Text& readFirst, const Text& fallback) {
  const Text path = fileExists(readFirst) || fallback.empty() ? readFirst : fallback;
  Text instead;
  while (!openEarlierAnswers(path)) {
    if (instead.empty()) instead = path == readFirst ? copyBeside(readFirst) : readFirst;
    if (!askToTryAgain(path, instead)) {
      copyPath(instead, writtenPath);
      return;
    }
  }
}

}  // namespace

bool quizFolderAndName(WCHAR (&folder)[MAX_PATH], WCHAR (&name)[MAX_PATH]) {
  const Text here = quizFolder();
  const Text program = programResultsName();
  const Text results = isNetworkFolder(here) ? pupilResultsName(program, userName())
                                                     : program;
  return !here.empty() && copyPath(here, folder) && copyPath(results, name);
}

void settleAnswersPlace() {
  settled = true;
  WCHAR folder[MAX_PATH], name[MAX_PATH];
  if (!quizFolderAndName(folder, name)) {
    copyPath(programResultsName(), writtenPath);
    return;
  }
  const Text programName = programResultsName();
  const Text first = joined(text(folder), text(name));
  Text path = first;
  Text readBefore;  // the quiz folder's file, when the answers go elsewhere
  HANDLE lock = INVALID_HANDLE_VALUE;
  LockResult result = isArchiveExtraction(text(folder)) ? LockResult::cannotWrite : takeLock(first, lock);
  if (result == LockResult::held) {
    keepLock(lock);
  } else if (result == LockResult::inUse) {
    Text own = ownNameBeside(first, programName);
    if (!own.empty()) {
      path = own;
      tell(messageWith(answersInUseFormat, first, own));
    }
  } else {
    Text spare = pathWithSpare(programName, lock);
    if (!spare.empty()) {
      if (lock != INVALID_HANDLE_VALUE) keepLock(lock);
      readBefore = first;
      path = spare;
      tell(messageWith(answersElsewhereFormat, spare));
    }
  }
  copyPath(path, writtenPath);
  openEarlierAnswersOrAsk(path, readBefore);
}

const WCHAR* answersFilePath() {
  if (!settled) {
    const Text name = programResultsName();
    DWORD length = GetFullPathNameW(w(name), MAX_PATH, writtenPath, nullptr);
    if (length == 0 || length >= MAX_PATH) copyPath(name, writtenPath);
  }
  return writtenPath;
}

HANDLE takeEarlierAnswers() {
  if (!settled)
    return CreateFileW(answersFilePath(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  HANDLE file = earlierAnswers;
  earlierAnswers = INVALID_HANDLE_VALUE;
  return file;
}

void releaseAnswersPlace() {
  if (earlierAnswers != INVALID_HANDLE_VALUE) CloseHandle(earlierAnswers);
  earlierAnswers = INVALID_HANDLE_VALUE;
  for (HANDLE& lock : locks) {
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;
  }
}
