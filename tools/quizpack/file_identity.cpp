/*
 * Asks Windows for the volume and file index behind each path and compares those, with an empty
 * string passed up from sameFileAmong to outputOverInput meaning no clash.
 */
#include "file_identity.h"

#include <windows.h>

#include "program_resources.h"

namespace {

struct FileIdentity {
  bool known = false;
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
};

// Opened for no access at all, sharing everything, so that a file another
// program holds open still tells who it is; folders open too.
FileIdentity identityOf(const std::string& path) {
  FileIdentity identity;
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; without it a folder would
  // come back unknown.
  HANDLE file = CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION information = {};
  if (GetFileInformationByHandle(file, &information)) {
    identity = {true, information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
  }
  CloseHandle(file);
  return identity;
}

// Two unknown identities never match: both hold zeros, so without the known tests two missing
// files would count as the same.
bool same(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

}  // namespace

std::string sameFileAmong(const std::string& output, const std::vector<std::string>& inputs) {
  FileIdentity target = identityOf(output);
  // An output that cannot be opened, such as one not created yet, matches nothing, so the inputs
  // need not be opened.
  if (!target.known) return std::string();
  for (const std::string& input : inputs) {
    if (!input.empty() && same(target, identityOf(input))) return input;
  }
  return std::string();
}

std::string outputOverInput(const std::string& output, const std::vector<std::string>& inputs,
                            const char* inputRole) {
  std::string input = sameFileAmong(output, inputs);
  if (input.empty()) return input;
  return output + ": refused, it is the same file as the " + inputRole + " " + input + ": nothing was written";
}
