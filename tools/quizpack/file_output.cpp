/*
 * Writes new bytes under a temporary name beside the target and moves them over it only once the
 * stream has closed without error. For a group of files, all temporaries are written first; then
 * each existing target is moved aside before its replacement goes in, and the old files are
 * deleted only after the last one is placed. Each Placement records how far its file got, which is
 * what undoPlacements reads to put things back. Both writers take their names from
 * temporaryNameBeside, whose form isTemporaryName recognises.
 */
#include "file_output.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "file_moves.h"

namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> temporaryNumber{0};

bool writeNewFile(const fs::path& path, const char* bytes, size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(bytes, static_cast<std::streamsize>(size));
  // Closing flushes what is still buffered, so the state is read after it: a disk that fills at
  // that point is reported here.
  file.close();
  return !file.fail();
}

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Whether a file, a folder or anything else has that name.
bool nameTaken(const fs::path& path) {
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as a
  // taken name.
  fs::file_status status = fs::symlink_status(path, error);
  return fs::exists(status) || (error && error != std::errc::no_such_file_or_directory);
}

// A folder, or a file marked read-only, is never replaced by a file.
bool mayBeReplaced(const fs::path& path) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return true;
  return fs::is_regular_file(status) && (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// A file that writeFilesTogether is putting in place.
struct Placement {
  fs::path target;
  fs::path temporary;
  fs::path setAside;  // the file it replaces, while the others go in; empty when there was none
  bool placed = false;
};

// Puts every placed file back as it was: the new ones removed, the ones set
// aside moved back.
void undoPlacements(std::vector<Placement>& placements) {
  for (Placement& placement : placements) {
    if (placement.placed) {
      if (placement.setAside.empty()) {
        removeQuietly(placement.target);
      } else {
        moveFileOver(placement.setAside.u8string(), placement.target.u8string());
      }
    } else if (!placement.setAside.empty()) {
      // The old file was moved aside but the new one never arrived, so there is no new file to
      // remove from the target's name.
      moveFileOver(placement.setAside.u8string(), placement.target.u8string());
    }
    removeQuietly(placement.temporary);
  }
}

bool place(Placement& placement) {
  if (!mayBeReplaced(placement.target)) return false;
  if (nameTaken(placement.target)) {
    fs::path aside = fs::u8path(temporaryNameBeside(placement.target.u8string()));
    if (!moveFileOver(placement.target.u8string(), aside.u8string())) return false;
    // Recorded only after the move succeeded, so an undo never tries to restore a file that was
    // not moved.
    placement.setAside = aside;
  }
  if (!moveFileOver(placement.temporary.u8string(), placement.target.u8string())) return false;
  placement.placed = true;
  return true;
}

}  // namespace

bool isTemporaryName(const std::string& fileName, std::string& target) {
  const std::string ending = ".tmp";
  if (fileName.size() < 1 + 1 + 1 + ending.size() || fileName[0] != '~' ||
      fileName.compare(fileName.size() - ending.size(), ending.size(), ending) != 0) {
    return false;
  }
  const size_t digitsEnd = fileName.size() - ending.size();
  size_t digits = digitsEnd;
  while (digits > 1 && fileName[digits - 1] >= '0' && fileName[digits - 1] <= '9') --digits;
  // For "~a.txt.12.tmp", digitsEnd is 9 and digits stops at 7, just after the dot, so the name is
  // the 5 characters from 1: a.txt. A value under 3 leaves no room for a name.
  if (digits == digitsEnd || digits < 3 || fileName[digits - 1] != '.') return false;
  target = fileName.substr(1, digits - 2);
  return !target.empty();
}

std::string temporaryNameBeside(const std::string& path) {
  fs::path target = fs::u8path(path);
  // The clock makes a clash with names from an earlier run less likely, and the counter moves each
  // retry on to another number.
  unsigned stamp = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() % 100000);
  for (;;) {
    unsigned number = stamp + ++temporaryNumber;
    fs::path candidate = target.parent_path() / fs::u8path("~" + target.filename().u8string() + "." +
                                                           std::to_string(number) + ".tmp");
    if (!nameTaken(candidate)) return candidate.u8string();
  }
}

bool writeWholeFile(const std::string& utf8Path, const char* bytes, size_t size) {
  if (!mayBeReplaced(fs::u8path(utf8Path))) return false;
  fs::path temporary = fs::u8path(temporaryNameBeside(utf8Path));
  if (writeNewFile(temporary, bytes, size) && moveFileOver(temporary.u8string(), utf8Path)) return true;
  removeQuietly(temporary);
  return false;
}

bool writeFilesTogether(const std::string& folder, const std::vector<FileToWrite>& files, std::string& failedName) {
  fs::path root = fs::u8path(folder);
  std::vector<Placement> placements;
  for (const FileToWrite& file : files) {
    Placement placement;
    placement.target = root / fs::u8path(file.name);
    placement.temporary = fs::u8path(temporaryNameBeside(placement.target.u8string()));
    // Listed before its bytes are written, so that undoPlacements also removes a temporary file
    // left half written.
    placements.push_back(placement);
    if (!writeNewFile(placement.temporary, file.bytes, file.size)) {
      failedName = file.name;
      undoPlacements(placements);
      return false;
    }
  }
  for (size_t i = 0; i < placements.size(); ++i) {
    if (!place(placements[i])) {
      failedName = files[i].name;
      undoPlacements(placements);
      return false;
    }
  }
  for (const Placement& placement : placements) {
    if (!placement.setAside.empty()) removeQuietly(placement.setAside);
  }
  return true;
}
