#include "media_file_names.h"

#include <cctype>

namespace {

constexpr size_t maxNameBytes = 120;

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

// Letters (accented Latin ones too), digits, spaces and a few signs: nothing
// that a shell, a command line or a reader of the name could take for more
// than a name (no "%", "&", "^", no invisible or right-to-left marks).
bool isSafeCharacter(uint32_t codePoint) {
  if (codePoint < 0x80) {
    char c = static_cast<char>(codePoint);
    return std::isalnum(static_cast<unsigned char>(c)) || std::string(" -_.()',+").find(c) != std::string::npos;
  }
  return codePoint >= 0xC0 && codePoint <= 0x24F && codePoint != 0xD7 && codePoint != 0xF7;
}

// Decodes one UTF-8 character of two bytes (the Latin letters above); anything else is refused.
bool hasOnlySafeCharacters(const std::string& name) {
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    uint32_t codePoint = c;
    if (c >= 0x80) {
      if ((c & 0xE0) != 0xC0 || i + 1 >= name.size() || (name[i + 1] & 0xC0) != 0x80) return false;
      codePoint = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(name[++i]) & 0x3Fu);
    }
    if (!isSafeCharacter(codePoint)) return false;
  }
  return true;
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
  if (name.back() == '.' || name.back() == ' ' || name.front() == '.' || name.front() == ' ' ||
      name.front() == '-' || !hasOnlySafeCharacters(name) || isReservedDevice(name) || name.size() > maxNameBytes) {
    return "";
  }
  return name;
}

std::string mediaNameOfType(const std::string& recorded, MediaType type) {
  std::string name = plainFileName(recorded);
  size_t dot = name.rfind('.');
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  if (stem.empty() || stem.back() == '.' || stem.back() == ' ' || isReservedDevice(stem)) return "";
  return stem + "." + mediaExtension(type);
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
