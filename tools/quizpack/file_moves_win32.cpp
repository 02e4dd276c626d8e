#include "file_moves.h"

#include <windows.h>

namespace {

constexpr int moveAttempts = 5;
constexpr DWORD movePauseMilliseconds = 200;

std::wstring widePath(const std::string& utf8) {
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
  return wide;
}

// The errors of a file that another program has open for a moment.
bool isHeldForAMoment(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_USER_MAPPED_FILE;
}

bool isFolder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool moveFileOver(const std::string& from, const std::string& to) {
  std::wstring source = widePath(from);
  std::wstring target = widePath(to);
  for (int attempt = 1; attempt <= moveAttempts; ++attempt) {
    if (attempt > 1) Sleep(movePauseMilliseconds);
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DWORD error = GetLastError();
    // A folder of that name is in the way: waiting changes nothing.
    if (!isHeldForAMoment(error) || isFolder(target)) return false;
  }
  return false;
}
