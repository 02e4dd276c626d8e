/*
 * Moves a file with MoveFileExW and hands each failure's code to retryWhileHeld, which is given
 * the number of attempts and the pause.
 */
#include "file_moves.h"

#include <windows.h>

#include "system/held_files.h"

namespace {

constexpr int moveAttempts = 5;
constexpr DWORD movePauseMilliseconds = 200;

// The first call only measures; the length is passed explicitly, so no terminating zero is counted
// or written.
std::wstring widePath(const std::string& utf8) {
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
  return wide;
}

bool isFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool moveFileOver(const std::string& from, const std::string& to) {
  std::wstring source = widePath(from);
  std::wstring target = widePath(to);
  DWORD error = ERROR_SUCCESS;
  return retryWhileHeld(moveAttempts, movePauseMilliseconds, error, [&](DWORD& failure) {
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // Read before isFolder runs, since its own Windows call can overwrite the last error.
    failure = GetLastError();
    // A folder of that name is in the way: waiting changes nothing.
    if (isFolder(target)) failure = ERROR_DIRECTORY;
    return false;
  });
}
