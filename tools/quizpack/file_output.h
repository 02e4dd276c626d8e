// Writing whole files for quizpack's commands (dump --media, import, grade --csv).
#pragma once

#include <string>

// Writes bytes to the file at utf8Path, replacing it. Returns false when the
// file cannot be opened or written whole.
bool writeWholeFile(const std::string& utf8Path, const char* bytes, size_t size);
inline bool writeWholeFile(const std::string& utf8Path, const std::string& bytes) {
  return writeWholeFile(utf8Path, bytes.data(), bytes.size());
}
