#include "session_end.h"

#include <shlobj.h>

#include <filesystem>

#include "controls.h"
#include "editor_files.h"
#include "editor_ids.h"
#include "editor_settings.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "file_output.h"
#include "kept_source.h"
#include "media_paths.h"

namespace fs = std::filesystem;

namespace {

// %LOCALAPPDATA%\Fobba, made when missing; empty when there is none.
fs::path localFobbaFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return fs::path();
  }
  fs::path fobba = fs::path(folder) / L"Fobba";
  std::error_code error;
  fs::create_directories(fobba, error);
  return fobba;
}

fs::path localCopyPath() {
  fs::path folder = localFobbaFolder();
  if (folder.empty()) return fs::path();
  std::wstring stem = editor.sourcePath.empty() ? std::wstring(texts::untitled) : fs::path(editor.sourcePath).stem().wstring();
  return folder / (stem + texts::recoveryName);
}

// The quiz as its source would be saved, with media names made right for a source in folder ("" for full names).
std::string copyText(const std::string& folder) {
  EditedQuiz quiz = editor.quiz;
  moveMediaNames(quiz, editor.folder, folder);
  return keptSourceText(editor.sourceText, quiz);
}

void removeFile(const std::wstring& path) {
  std::error_code error;
  if (!path.empty()) fs::remove(path, error);
}

}  // namespace

std::wstring recoveryCopyPath() {
  if (!isModified()) return L"";
  if (editor.sourcePath.empty()) return localCopyPath().wstring();
  fs::path source(editor.sourcePath);
  return (source.parent_path() / (source.stem().wstring() + texts::recoveryName)).wstring();
}

void writeRecoveryCopy() {
  std::wstring copy = recoveryCopyPath();
  if (copy.empty()) return;
  // Beside the source, where the teacher looks for her quiz; in her own
  // folder when that one cannot be written (a read-only share, a full stick).
  bool beside = !editor.sourcePath.empty();
  bool written = writeWholeFile(narrowText(copy), copyText(beside ? editor.folder : ""));
  if (!written && beside) {
    copy = localCopyPath().wstring();
    written = !copy.empty() && writeWholeFile(narrowText(copy), copyText(""));
  }
  if (!written) return;
  RecoveryRecord old = recoveryRecord();
  if (!old.copy.empty() && _wcsicmp(old.copy.c_str(), copy.c_str()) != 0) removeFile(old.copy);
  rememberRecovery({copy, editor.sourcePath});
}

BOOL onQueryEndSession(HWND window, LPARAM reason) {
  if (!isModified()) return TRUE;
  if ((reason & ENDSESSION_CRITICAL) != 0) {
    // Windows will not wait: the copy now, and the session ends.
    writeRecoveryCopy();
    editor.sessionEnding = true;
    return TRUE;
  }
  ShutdownBlockReasonCreate(window, texts::sessionBlocked);
  PostMessageW(window, recoveryMessage, 0, 0);
  return FALSE;
}

void onEndSession(HWND window, bool ending) {
  ShutdownBlockReasonDestroy(window);
  if (!ending) return;
  // The teacher chose to end the session all the same: the copy holds what she typed last.
  writeRecoveryCopy();
  editor.sessionEnding = true;
}

void forgetRecoveryCopy() {
  if (editor.sessionEnding) return;
  RecoveryRecord record = recoveryRecord();
  if (record.copy.empty()) return;
  removeFile(record.copy);
  forgetRecovery();
}

bool offerRecoveredQuiz() {
  RecoveryRecord record = recoveryRecord();
  if (record.copy.empty()) return false;
  std::error_code error;
  if (!fs::is_regular_file(record.copy, error)) {
    forgetRecovery();
    return false;
  }
  if (askUser(texts::recoveredQuestion + record.copy + texts::recoveredReopen, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    removeFile(record.copy);
    forgetRecovery();
    return false;
  }
  return openRecoveredQuiz(record.copy, record.source);
}
