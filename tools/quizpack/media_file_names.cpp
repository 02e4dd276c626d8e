#include "media_file_names.h"

#include <cctype>

namespace {

// Windows compares file names without regard to case.
std::string folded(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool isReservedDevice(const std::string& name) {
  std::string stem = folded(name.substr(0, name.find('.')));
  for (const char* device : {"con", "prn", "aux", "nul"}) {
    if (stem == device) return true;
  }
  bool numbered = stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0);
  return numbered && stem[3] >= '1' && stem[3] <= '9';
}

bool hasForbiddenCharacter(const std::string& name) {
  for (unsigned char c : name) {
    if (c < 0x20 || std::string("<>:\"|?*").find(static_cast<char>(c)) != std::string::npos) return true;
  }
  return false;
}

// "q01.jpg" becomes "q01-2.jpg", "q01-3.jpg", ...
std::string numbered(const std::string& name, int number) {
  size_t dot = name.rfind('.');
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  return stem + "-" + std::to_string(number) + extension;
}

}  // namespace

std::string plainFileName(const std::string& recorded) {
  size_t slash = recorded.find_last_of("/\\");
  std::string name = slash == std::string::npos ? recorded : recorded.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "";
  if (name.back() == '.' || name.back() == ' ' || hasForbiddenCharacter(name) || isReservedDevice(name)) return "";
  return name;
}

bool MediaFileNamer::canTake(const std::string& name, const std::vector<uint8_t>& bytes) const {
  auto found = taken_.find(folded(name));
  return found == taken_.end() || (found->second != nullptr && *found->second == bytes);
}

void MediaFileNamer::reserve(const std::string& name) { taken_[folded(name)] = nullptr; }

std::string MediaFileNamer::nameFor(const std::string& preferred, const std::string& fallback,
                                    const std::vector<uint8_t>& bytes) {
  std::string name = !preferred.empty() && canTake(preferred, bytes) ? preferred : fallback;
  // Every number names a new file, so this ends within one more name than taken.
  for (int number = 2; !canTake(name, bytes); ++number) name = numbered(fallback, number);
  taken_.emplace(folded(name), &bytes);
  return name;
}
