// Writing whole files for quizpack's commands and the quiz editor (the source,
// dump --media, import, grade --csv). Nothing is written in place: the bytes go
// to a temporary file beside the target, which is moved over it once complete,
// so that a failure (a full disk, a share that goes away, a folder in the way)
// leaves the file that was there as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to the file at utf8Path, replacing it. Returns false when the
// file cannot be written whole; the file then is as it was, and no temporary
// file is left.
bool writeWholeFile(const std::string& utf8Path, const char* bytes, size_t size);
inline bool writeWholeFile(const std::string& utf8Path, const std::string& bytes) {
  return writeWholeFile(utf8Path, bytes.data(), bytes.size());
}

struct FileToWrite {
  std::string name;  // a plain file name in the folder (UTF-8)
  const char* bytes;
  size_t size;
};

// Writes several files into one folder (UTF-8), all or none: each is written
// to a temporary file first, then every one is moved into place, the file it
// replaces kept aside until all are in. When one fails, every file of the
// folder is left as it was, no temporary file is left, and failedName names
// the file that could not be written.
bool writeFilesTogether(const std::string& folder, const std::vector<FileToWrite>& files, std::string& failedName);

// A name beside path (UTF-8) that no file has: "~NAME.N.tmp".
std::string temporaryNameBeside(const std::string& path);

// Whether fileName is of the form of the temporary names given beside a file
// ("~NAME.N.tmp", N digits), and then that file's name NAME: a write that was
// stopped halfway (a power cut, a killed build) leaves such a file behind.
bool isTemporaryName(const std::string& fileName, std::string& target);
