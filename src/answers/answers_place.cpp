#include "answers/answers_place.h"

#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answers/results_file.h"
#include "answers/retry_question.h"
#include "codec/cp1252.h"
#include "judging/results_lines.h"
#include "judging/results_names.h"
#include "quiz/quiz_identity.h"
#include "quiz/quiz_resources.h"
#include "system/window_text.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

// Texts and paths as UTF-16 (system/window_text.h).
using Text = WideText;

// What this run holds: the lock beside the file it writes, beside its own
// file when it writes elsewhere, and beside a file it could not read or may
// not replace (so that no other player writes over it either).
// Each with the results file it stands beside.
struct HeldLock {
  HANDLE handle = INVALID_HANDLE_VALUE;
  Text resultsPath;
};
constexpr int lockCount = 4;
HeldLock locks[lockCount];
// The path this run writes, as a person writes it and in the form file
// functions take at any length.
Text writtenPath;
Text writtenForFiles;
HANDLE earlierAnswers = INVALID_HANDLE_VALUE;
bool readElsewhere = false;
// Until start-up settles the place (and in a program that only makes the
// windows), the answers are the program's results file in the current folder.
bool settled = false;
int answerFields = 0;
// One message at start is enough: the first one says where the answers go.
bool told = false;
// Windows' error when a file of this run's own could last not be made in a folder.
DWORD folderRefusal = ERROR_SUCCESS;

// A file another program holds only briefly (an antivirus, the search indexer,
// a player that is just closing) is free again within about a second.
constexpr int briefTries = 10;
constexpr DWORD briefWait = 100;
// Copies beside a file that could not be read, and names of one's own beside
// a file in use: far more than a class needs.
constexpr int copyLimit = 99;
// More than any answers file of the largest quiz holds: a larger file is not one.
constexpr DWORD answersFileLimit = 1 << 20;

// The path as file functions take it, at any length.
Text sys(const Text& path) { return extendedLengthPath(path); }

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

// The program's own path, however long; empty when the system cannot give it whole.
Text programPath() {
  for (DWORD size = MAX_PATH + 1; size <= 32768; size *= 4) {
    std::vector<WCHAR> module(size);
    const DWORD length = GetModuleFileNameW(nullptr, module.data(), size);
    if (length == 0) return Text();
    if (length < size) return wideText(module.data(), length);
  }
  return Text();
}

// The quiz's results name: a quiz file given to the player keeps its name with
// "txt" for its extension (QUIZ.fobba keeps QUIZ.txt); a quiz program its file
// name with the last three characters replaced by "txt" (QUIZ.exe keeps QUIZ.txt).
Text programResultsName() {
  if (quizFileGiven()) return resultsNameOfQuizFile(nameOf(wideText(quizFilePath())));
  WCHAR name[MAX_PATH];
  resultsFileNameFrom(wideChars(nameOf(programPath())), name);
  return wideText(name);
}

Text userName() {
  WCHAR name[257] = {};
  DWORD size = 257;
  return GetUserNameW(name, &size) ? wideText(name) : Text(u"eleve");
}

Text computerName() {
  WCHAR name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(name, &size) ? wideText(name) : Text(u"PC");
}

Text currentFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return Text();
  std::vector<WCHAR> folder(size + 1);
  const DWORD length = GetCurrentDirectoryW(size + 1, folder.data());
  Text here = length > 0 && length <= size ? wideText(folder.data(), length) : Text();
  // The root of a drive comes with its backslash; no other folder does.
  if (here.size() > 3 && here.back() == u'\\') here.pop_back();
  return here;
}

Text longPath(const Text& path) {
  const Text asked = sys(path);
  const DWORD size = GetLongPathNameW(wideChars(asked), nullptr, 0);
  if (size == 0) return path;
  std::vector<WCHAR> full(size + 1);
  const DWORD length = GetLongPathNameW(wideChars(asked), full.data(), size + 1);
  return length > 0 && length <= size ? shownPath(wideText(full.data(), length)) : path;
}

bool sameText(const Text& a, const Text& b) {
  return CompareStringOrdinal(wideChars(a), static_cast<int>(a.size()), wideChars(b), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Whether path lies in folder or below it, by the folders' full long names.
bool isWithin(const Text& path, const Text& folder) {
  if (folder.empty()) return false;
  Text outer = longPath(folder);
  if (outer.back() != u'\\') outer += u'\\';
  const Text inner = longPath(path) + u"\\";
  return inner.size() >= outer.size() && sameText(inner.substr(0, outer.size()), outer);
}

Text knownFolder(int csidl) {
  WCHAR path[MAX_PATH] = {};
  return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? wideText(path) : Text();
}

UINT driveTypeOf(const Text& folder) {
  const Text plain = shownPath(folder);
  if (plain.size() < 2 || plain[1] != u':') return DRIVE_UNKNOWN;
  return GetDriveTypeW(wideChars(plain.substr(0, 2) + u"\\"));
}

// A folder where each Windows user needs a file of their own: a network folder,
// and any folder several users of this PC may reach (a lab PC's D:\Commun, an
// RDS server's drive, C:\Users\Public). A folder of the user's own profile,
// and a USB key, belong to the one person who uses them.
bool isSharedFolder(const Text& folder) {
  if (isUncPath(folder)) return true;
  const UINT type = driveTypeOf(folder);
  if (type == DRIVE_REMOTE) return true;
  if (type == DRIVE_REMOVABLE) return false;
  return !isWithin(folder, knownFolder(CSIDL_PROFILE));
}

// A folder that an archive program made below the temporary folder to run a
// file of the archive from: emptied later by the system or the program, so it
// cannot keep answers (a ZIP opened in Explorer).
bool isArchiveExtraction(const Text& folder) {
  WCHAR temporary[MAX_PATH + 1] = {};
  DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  if (length == 0 || length > MAX_PATH) return false;
  Text temp = longPath(wideText(temporary));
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

bool fileExists(const Text& path) { return GetFileAttributesW(wideChars(sys(path))) != INVALID_FILE_ATTRIBUTES; }

// Whether a file of this run's own can be made in folder: a hidden probe,
// removed again. Writing may be allowed where deleting is not (the right that
// a lock deleted on close needs), so the probe tries without it too.
bool canWriteIn(const Text& folder) {
  const Text probe = sys(joined(folder, u"fobba-" + widened(std::to_string(GetCurrentProcessId()).c_str()) +
                                           u".probe"));
  HANDLE file = CreateFileW(wideChars(probe), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return true;
  }
  file = CreateFileW(wideChars(probe), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  DeleteFileW(wideChars(probe));
  return true;
}

enum class LockResult { held, inUse, cannotWrite };

// The lock beside a results file: hidden, never shared, deleted by the system
// once its handle is closed, whoever closes it (this run, or the system when
// the process ends however it ends). Where the lock cannot be deleted on close
// (no right to delete, or a read-only lock left there), one that stays after
// the run says "in use" just as well while it is held; and a folder that can
// be written without any lock still keeps the answers. lock is then left
// INVALID_HANDLE_VALUE.
LockResult takeLock(const Text& resultsPath, HANDLE& lock) {
  const Text path = sys(joined(folderOf(resultsPath), lockFileName(nameOf(resultsPath))));
  lock = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A lock that its player is just letting go of refuses access until it is gone.
    if (attempt > 0) Sleep(briefWait);
    lock = CreateFileW(wideChars(path), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (lock != INVALID_HANDLE_VALUE) return LockResult::held;
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return LockResult::inUse;
    if (error != ERROR_ACCESS_DENIED) break;
  }
  lock = CreateFileW(wideChars(path), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (lock != INVALID_HANDLE_VALUE) return LockResult::held;
  if (GetLastError() == ERROR_SHARING_VIOLATION) return LockResult::inUse;
  if (canWriteIn(folderOf(resultsPath))) return LockResult::held;
  folderRefusal = GetLastError();
  return LockResult::cannotWrite;
}

void keepLock(HANDLE lock, const Text& resultsPath) {
  if (lock == INVALID_HANDLE_VALUE) return;
  for (HeldLock& slot : locks) {
    if (slot.handle == INVALID_HANDLE_VALUE) {
      slot.handle = lock;
      slot.resultsPath = resultsPath;
      return;
    }
  }
  CloseHandle(lock);
}

// Lets go of the lock beside the results file at resultsPath, if this run holds one.
void releaseLock(const Text& resultsPath) {
  for (HeldLock& slot : locks) {
    if (slot.handle == INVALID_HANDLE_VALUE || !sameText(slot.resultsPath, resultsPath)) continue;
    CloseHandle(slot.handle);
    slot = HeldLock();
  }
}

// A file a player left while saving (killed between writing it and putting it
// in place): removed unless another process holds it open.
void removeLeftover(const Text& resultsPath) {
  HANDLE leftover = CreateFileW(wideChars(sys(resultsPath + u".new")), DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (leftover != INVALID_HANDLE_VALUE) CloseHandle(leftover);
}

// What a file holds for this run: nothing yet, answers of this quiz, something
// that cannot be answers of this quiz, or nothing that can be read now.
enum class Contents { missing, answers, notAnswers, unreadable };

// Opens a file for reading while anyone else may go on using it (another
// PC's player that holds it, a backup), as a player that reads and never writes.
HANDLE openShared(const Text& path) {
  return CreateFileW(wideChars(sys(path)), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

Contents contentsOf(const Text& path) {
  const DWORD attributes = GetFileAttributesW(wideChars(sys(path)));
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Contents::missing : Contents::unreadable;
  }
  // A folder of that name holds no answers; saving will say it cannot write.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Contents::missing;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < briefTries && file == INVALID_HANDLE_VALUE; ++attempt) {
    if (attempt > 0) Sleep(briefWait);
    file = openShared(path);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) return Contents::missing;
  }
  if (file == INVALID_HANDLE_VALUE) return Contents::unreadable;
  const DWORD size = GetFileSize(file, nullptr);
  Contents contents = Contents::notAnswers;
  if (size != INVALID_FILE_SIZE && size <= answersFileLimit) {
    std::vector<uint8_t> bytes(size + 1);
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), size, &read, nullptr)) {
      contents = Contents::unreadable;
    } else if (couldBeAnswersFile(bytes.data(), read, answerFields)) {
      contents = Contents::answers;
    }
  }
  CloseHandle(file);
  return contents;
}

// A name of this run's own beside a file in use: QUIZ - USER (PC).txt, then
// copies of it. Empty when none could be had.
Text ownNameBeside(const Text& inUsePath, const Text& programName) {
  const Text folder = folderOf(inUsePath);
  const Text own = otherComputerResultsName(programName, userName(), computerName());
  for (int copy = 1; copy <= copyLimit; ++copy) {
    const Text path = joined(folder, copy == 1 ? own : copyResultsName(own, copy));
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (takeLock(path, lock) != LockResult::held) continue;
    if (contentsOf(path) == Contents::answers || !fileExists(path)) {
      keepLock(lock, path);
      return path;
    }
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  }
  return Text();
}

// A file beside one that may not be written: QUIZ (2).txt and on, the first
// that is new or holds answers of this quiz already, and is not in use.
// Empty when none could be had.
Text copyBeside(const Text& kept) {
  const Text name = nameOf(kept);
  for (int copy = 2; copy <= copyLimit; ++copy) {
    const Text path = joined(folderOf(kept), copyResultsName(name, copy));
    const Contents contents = contentsOf(path);
    if (contents != Contents::missing && contents != Contents::answers) continue;
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (takeLock(path, lock) != LockResult::held) continue;
    keepLock(lock, path);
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
  const Text folder = joined(wideText(path), u"Fobba");
  if (!CreateDirectoryW(wideChars(folder), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return Text();
  return folder;
}

constexpr int fallbackFolders[] = {CSIDL_PERSONAL, CSIDL_LOCAL_APPDATA};

// The quiz's name in the fallback folders: its results name and its identity,
// the hash of its packed texts, so that two quizzes of one file name never
// share a file there.
Text fallbackName(const Text& programName) {
  const uint8_t* quizText = nullptr;
  const uint8_t* codesText = nullptr;
  DWORD quizLength = 0, codesLength = 0;
  if (!findQuizResource("PATCH", quizTextResource, quizText, quizLength)) quizLength = 0;
  if (!findQuizResource("PATCH", codesTextResource, codesText, codesLength)) codesLength = 0;
  return fallbackResultsName(programName, quizIdentity(quizText, quizLength, codesText, codesLength));
}

Text fallbackPath(const Text& programName) {
  const Text name = fallbackName(programName);
  for (int known : fallbackFolders) {
    const Text folder = folderForAnswers(known);
    if (folder.empty()) continue;
    const Text path = joined(folder, name);
    HANDLE lock = INVALID_HANDLE_VALUE;
    LockResult result = takeLock(path, lock);
    if (result == LockResult::held) {
      keepLock(lock, path);
      return path;
    }
    if (result == LockResult::inUse) {
      Text own = ownNameBeside(path, name);
      if (!own.empty()) return own;
    }
  }
  return Text();
}

// The message with each %s replaced by the next path, the texts widened from
// code page 1252 and the paths put in as a person writes them.
Text messageWith(const char* format, const Text& first, const Text& second = u"") {
  const Text text = widened(format);
  Text message;
  int paths = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u's') {
      message += shownPath(paths++ == 0 ? first : second);
      ++i;
    } else {
      message += text[i];
    }
  }
  return message;
}

// Why the quiz's folder cannot keep the answers, as Windows gave it (or a
// quiz opened from a compressed file), and where they go instead.
Text elsewhereMessage(bool fromArchive, DWORD refusal, const Text& path) {
  const char* cause = fromArchive ? answersFromArchiveCause : saveFailedCauseFor(saveProblemFor(refusal, false));
  return widened(answersElsewhereIntro) + widened(cause) + messageWith(answersElsewhereFormat, path);
}

void tell(const Text& message) {
  told = true;
  MessageBoxW(nullptr, wideChars(message), wideChars(widened(fobbaCaption)), MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// The question asked when the earlier answers cannot be read: "R\xE9essayer"
// and "Continuer"; Escape goes on.
bool askToTryAgain(const Text& unreadable, const Text& instead) {
  told = true;
  const Text message = messageWith(answersUnreadableFormat, unreadable, instead);
  return askRetryQuestion(nullptr, {wideChars(message), continueText, nullptr, nullptr}) == retrySaveId;
}

// Where to write instead of a file that may not be written: a copy beside
// it, or the fallback folder when none is free.
Text insteadOf(const Text& kept, const Text& programName) {
  Text copy = copyBeside(kept);
  return copy.empty() ? fallbackPath(programName) : copy;
}

// The file this run writes, once the one it would write is known to be one it
// may write over: its earlier answers that cannot be read are asked about,
// and a file that cannot be answers of this quiz is kept as it is.
Text writablePath(Text path, const Text& programName) {
  for (;;) {
    const Contents contents = contentsOf(path);
    if (contents == Contents::missing || contents == Contents::answers) return path;
    const Text instead = insteadOf(path, programName);
    if (instead.empty()) return path;  // nowhere else: saving will say it cannot write
    if (contents == Contents::unreadable) {
      if (askToTryAgain(path, instead)) continue;
      return instead;
    }
    // A copy of the same name holds this run's answers already: no news.
    if (!fileExists(instead)) tell(messageWith(answersNotAnswersFileFormat, path, instead));
    return instead;
  }
}

struct FoundAnswers {
  Text path;
  FILETIME written;
};

bool newerThan(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) > 0; }

// Every file in folder that may hold this pupil's answers of this quiz.
void findAnswers(const Text& folder, const Text& ownName, const Text& programName, std::vector<FoundAnswers>& found) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileExW(wideChars(sys(joined(folder, u"*.txt"))), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  const Text user = userName();
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    const Text name = wideText(entry.cFileName);
    if (isOwnAnswersName(name, ownName, programName, user))
      found.push_back(FoundAnswers{joined(folder, name), entry.ftLastWriteTime});
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

// The newest answers of this pupil for this quiz, wherever they went: beside
// the quiz (its own file, the copies a run took beside a file it could not
// read or write over, the names taken while the file was in use elsewhere),
// and this quiz's file in the fallback folders. On equal times the file this
// run writes wins. Empty when there are none.
Text newestAnswers(const Text& folder, const Text& ownName, const Text& programName) {
  std::vector<FoundAnswers> found;
  findAnswers(folder, ownName, programName, found);
  const Text fallback = fallbackName(programName);
  for (int known : fallbackFolders) {
    WCHAR path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, known, nullptr, SHGFP_TYPE_CURRENT, path)))
      findAnswers(joined(wideText(path), u"Fobba"), fallback, fallback, found);
  }
  std::stable_sort(found.begin(), found.end(), [](const FoundAnswers& a, const FoundAnswers& b) {
    const bool aWritten = sameText(a.path, writtenPath), bWritten = sameText(b.path, writtenPath);
    if (newerThan(a.written, b.written) || newerThan(b.written, a.written)) return newerThan(a.written, b.written);
    return aWritten && !bWritten;
  });
  for (const FoundAnswers& answers : found)
    if (contentsOf(answers.path) == Contents::answers) return answers.path;
  return Text();
}

// The file is in use by another player (on another PC, or in another session):
// the person may try again, since a lock of a PC that closed the quiz or
// crashed goes in a moment, or go on with a name of this run's own (the
// earlier answers are read from the file in use all the same).
Text inUseElsewhere(const Text& own, const Text& programName) {
  Text instead = ownNameBeside(own, programName);
  if (instead.empty()) instead = fallbackPath(programName);
  if (instead.empty()) return Text();
  for (;;) {
    told = true;
    const Text message = messageWith(answersInUseFormat, own, instead) + widened(answersInUseRetryNote);
    if (askRetryQuestion(nullptr, {wideChars(message), continueText, nullptr, nullptr}) != retrySaveId) return instead;
    HANDLE lock = INVALID_HANDLE_VALUE;
    if (takeLock(own, lock) == LockResult::held) {
      keepLock(lock, own);
      return own;
    }
  }
}

}  // namespace

// A quiz file given to the player lies in its own folder (the root of a drive
// keeps its backslash); a quiz program plays from the current folder, as it
// always did.
Text quizFolder() {
  if (!quizFileGiven()) return currentFolder();
  const Text path = wideText(quizFilePath());
  const size_t slash = path.find_last_of(u'\\');
  if (slash == Text::npos) return currentFolder();
  return path.substr(0, slash == 2 && path[1] == u':' ? slash + 1 : slash);
}

bool quizFolderAndName(Text& folder, Text& name) {
  folder = quizFolder();
  const Text program = programResultsName();
  name = isSharedFolder(folder) ? pupilResultsName(program, userName()) : program;
  return !folder.empty();
}

void settleAnswersPlace(int fieldCount) {
  settled = true;
  answerFields = fieldCount;
  const Text programName = programResultsName();
  Text folder, name;
  if (!quizFolderAndName(folder, name)) {
    writtenPath = writtenForFiles = programName;
    return;
  }
  const Text own = joined(folder, name);
  Text path = own;
  HANDLE lock = INVALID_HANDLE_VALUE;
  const bool fromArchive = isArchiveExtraction(folder);
  LockResult result = fromArchive ? LockResult::cannotWrite : takeLock(own, lock);
  if (result == LockResult::held) {
    keepLock(lock, own);
  } else if (result == LockResult::inUse) {
    path = inUseElsewhere(own, programName);
  } else {
    const DWORD refusal = folderRefusal;
    path = fallbackPath(programName);
    if (!path.empty()) tell(elsewhereMessage(fromArchive, refusal, path));
  }
  if (path.empty()) path = own;  // nowhere at all: saving will say it cannot write
  path = writablePath(path, programName);
  removeLeftover(path);
  writtenPath = path;
  writtenForFiles = sys(path);

  const Text newest = newestAnswers(folder, name, programName);
  if (newest.empty()) return;
  readElsewhere = !sameText(newest, writtenPath);
  if (readElsewhere && !told) tell(messageWith(answersTakenFromFormat, newest, writtenPath));
  earlierAnswers = openShared(newest);
}

bool answersKeptInFallback() {
  for (int known : fallbackFolders) {
    WCHAR path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, known, nullptr, SHGFP_TYPE_CURRENT, path)) &&
        isWithin(folderOf(writtenPath), joined(wideText(path), u"Fobba")))
      return true;
  }
  return false;
}

bool sendAnswersToFallback() {
  const Text before = shownPath(wideText(answersFilePath()));
  const Text path = fallbackPath(programResultsName());
  if (path.empty()) return false;
  releaseLock(before);
  settled = true;
  writtenPath = path;
  writtenForFiles = sys(path);
  return true;
}

void retakeAnswersLock() {
  if (!settled) return;
  releaseLock(writtenPath);
  HANDLE lock = INVALID_HANDLE_VALUE;
  const LockResult result = takeLock(writtenPath, lock);
  if (result == LockResult::held) {
    keepLock(lock, writtenPath);
  } else if (result == LockResult::inUse) {
    // Another player took the file while the folder was away: this run goes
    // on under a name of its own beside it.
    const Text own = ownNameBeside(writtenPath, programResultsName());
    if (own.empty()) return;
    writtenPath = own;
    writtenForFiles = sys(own);
  }
}

const WCHAR* answersFilePath() {
  if (!settled) {
    const Text name = programResultsName();
    const DWORD size = GetFullPathNameW(wideChars(name), 0, nullptr, nullptr);
    std::vector<WCHAR> full(size + 1);
    const DWORD length = size == 0 ? 0 : GetFullPathNameW(wideChars(name), size + 1, full.data(), nullptr);
    writtenPath = length > 0 && length <= size ? wideText(full.data(), length) : name;
    writtenForFiles = sys(writtenPath);
  }
  return wideChars(writtenForFiles);
}

HANDLE takeEarlierAnswers() {
  if (!settled)
    return CreateFileW(answersFilePath(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  HANDLE file = earlierAnswers;
  earlierAnswers = INVALID_HANDLE_VALUE;
  return file;
}

bool earlierAnswersCameFromElsewhere() { return readElsewhere; }

void releaseAnswersPlace() {
  if (earlierAnswers != INVALID_HANDLE_VALUE) CloseHandle(earlierAnswers);
  earlierAnswers = INVALID_HANDLE_VALUE;
  for (HeldLock& lock : locks) {
    if (lock.handle != INVALID_HANDLE_VALUE) CloseHandle(lock.handle);
    lock = HeldLock();
  }
}
