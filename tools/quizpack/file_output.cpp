#include "file_output.h"

#include <filesystem>
#include <fstream>

bool writeWholeFile(const std::string& utf8Path, const char* bytes, size_t size) {
  std::ofstream file(std::filesystem::u8path(utf8Path), std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(bytes, static_cast<std::streamsize>(size));
  file.close();
  return !file.fail();
}
