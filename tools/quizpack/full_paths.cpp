/*
 * Turns each path of a command into its full form and leaves it as given when it is empty or
 * Windows cannot resolve it.
 */
#include "full_paths.h"

#include <windows.h>

#include <vector>

#include "program_resources.h"

namespace {

std::string fullPath(const std::string& path) {
  if (path.empty()) return path;
  std::wstring wide = widen(path);
  DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::vector<wchar_t> buffer(length);
  DWORD written = GetFullPathNameW(wide.c_str(), length, buffer.data(), nullptr);
  // The first call counts the terminating zero and this one does not: for C:\a.txt, 9 and then 8.
  if (written == 0 || written >= length) return path;
  return narrow(std::wstring(buffer.data(), written));
}

}  // namespace

void resolveFullPaths(Command& command) {
  command.input = fullPath(command.input);
  command.output = fullPath(command.output);
  command.player = fullPath(command.player);
}
