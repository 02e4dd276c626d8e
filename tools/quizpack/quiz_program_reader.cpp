#include "quiz_program_reader.h"

#include <cstring>
#include <vector>

#include "byte_order.h"
#include "quiz/quiz_file_format.h"
#include "quiz/quiz_rules.h"

namespace {

constexpr size_t dosHeaderSize = 64;
constexpr size_t newHeaderPointer = 0x3C;
constexpr size_t fileHeaderSize = 20;
constexpr size_t sectionHeaderSize = 40;
constexpr uint16_t pe32Magic = 0x10B;
constexpr uint16_t pe32PlusMagic = 0x20B;
constexpr size_t resourceDirectoryIndex = 2;
constexpr size_t directorySize = 16;
constexpr size_t entrySize = 8;
constexpr size_t dataEntrySize = 16;
constexpr uint32_t highBit = 0x80000000u;
constexpr char damagedPrefix[] = "damaged or truncated program: ";
constexpr char damagedQuizFilePrefix[] = "damaged or truncated quiz file: ";


struct Section {
  uint32_t virtualAddress;
  uint32_t virtualSize;
  uint32_t rawSize;
  uint32_t rawOffset;
};

struct Image {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  std::vector<Section> sections;
  uint32_t resourceRva = 0;
  std::string error;

  bool fail(const std::string& what) {
    error = damagedPrefix + what;
    return false;
  }

  // Where length bytes at rva lie in the file: inside one section's data and
  // inside the file. false when they do not.
  bool locate(uint64_t rva, uint64_t length, size_t& offset) const {
    for (const Section& s : sections) {
      uint64_t span = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
      if (rva < s.virtualAddress || rva >= s.virtualAddress + span) continue;
      uint64_t within = rva - s.virtualAddress;
      if (within + length > s.rawSize) return false;
      uint64_t at = static_cast<uint64_t>(s.rawOffset) + within;
      if (at + length > size) return false;
      offset = static_cast<size_t>(at);
      return true;
    }
    return false;
  }

  // length bytes of the resource section at offset from its start, or null.
  const uint8_t* resourceBytes(uint32_t offset, size_t length) const {
    size_t at = 0;
    if (!locate(static_cast<uint64_t>(resourceRva) + offset, length, at)) return nullptr;
    return bytes + at;
  }
};

bool readHeaders(Image& image) {
  const uint8_t* b = image.bytes;
  if (image.size < dosHeaderSize || b[0] != 'M' || b[1] != 'Z') {
    image.error = "not a program";
    return false;
  }
  uint64_t pe = littleEndian32(b + newHeaderPointer);
  if (pe + 4 + fileHeaderSize > image.size) return image.fail("its headers lie past the end of the file");
  if (b[pe] != 'P' || b[pe + 1] != 'E' || b[pe + 2] != 0 || b[pe + 3] != 0) {
    image.error = "not a program";
    return false;
  }
  const uint8_t* file = b + pe + 4;
  uint16_t sectionCount = littleEndian16(file + 2);
  uint16_t optionalSize = littleEndian16(file + 16);
  uint64_t optional = pe + 4 + fileHeaderSize;
  if (optional + optionalSize > image.size || optionalSize < 2) return image.fail("its headers lie past the end of the file");
  uint16_t magic = littleEndian16(b + optional);
  uint64_t countField = magic == pe32Magic ? 92 : magic == pe32PlusMagic ? 108 : 0;
  if (countField == 0) return image.fail("an unknown optional header");
  if (countField + 4 > optionalSize) return image.fail("its optional header is cut short");
  uint32_t directories = littleEndian32(b + optional + countField);
  uint64_t resourceEntry = countField + 4 + resourceDirectoryIndex * 8;
  if (directories > resourceDirectoryIndex && resourceEntry + 8 <= optionalSize) {
    image.resourceRva = littleEndian32(b + optional + resourceEntry);
  }
  uint64_t sections = optional + optionalSize;
  if (sections + static_cast<uint64_t>(sectionCount) * sectionHeaderSize > image.size) {
    return image.fail("its section table lies past the end of the file");
  }
  for (uint16_t i = 0; i < sectionCount; ++i) {
    const uint8_t* s = b + sections + static_cast<uint64_t>(i) * sectionHeaderSize;
    image.sections.push_back({littleEndian32(s + 12), littleEndian32(s + 8), littleEndian32(s + 16), littleEndian32(s + 20)});
  }
  return true;
}

// One directory of the resource tree: its entries, each a name or an id and
// the offset of what it leads to.
struct Entry {
  bool named = false;
  uint32_t id = 0;
  std::u16string name;
  uint32_t target = 0;
};

bool readDirectory(Image& image, uint32_t offset, const std::string& what, std::vector<Entry>& entries) {
  entries.clear();
  const uint8_t* directory = image.resourceBytes(offset, directorySize);
  if (directory == nullptr) return image.fail(what + " lies past the end of the file");
  size_t count = static_cast<size_t>(littleEndian16(directory + 12)) + littleEndian16(directory + 14);
  const uint8_t* list = image.resourceBytes(offset + static_cast<uint32_t>(directorySize), count * entrySize);
  if (list == nullptr) return image.fail(what + " lies past the end of the file");
  for (size_t i = 0; i < count; ++i) {
    Entry entry;
    uint32_t name = littleEndian32(list + i * entrySize);
    entry.target = littleEndian32(list + i * entrySize + 4);
    if (name & highBit) {
      entry.named = true;
      const uint8_t* length = image.resourceBytes(name & ~highBit, 2);
      if (length == nullptr) return image.fail(what + ": a name lies past the end of the file");
      size_t characters = littleEndian16(length);
      const uint8_t* text = image.resourceBytes((name & ~highBit) + 2, characters * 2);
      if (text == nullptr) return image.fail(what + ": a name lies past the end of the file");
      for (size_t c = 0; c < characters; ++c) entry.name.push_back(static_cast<char16_t>(littleEndian16(text + 2 * c)));
    } else {
      entry.id = name & 0xFFFF;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

bool sameTypeName(const std::u16string& name, const char* type) {
  size_t i = 0;
  for (; type[i] != '\0'; ++i) {
    if (i >= name.size()) return false;
    char16_t c = name[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != static_cast<char16_t>(type[i])) return false;
  }
  return i == name.size();
}

// What one resource of the quiz is: its bytes in the file, or why not.
struct Found {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
};

// The data of a name's first language, checked to lie inside the file.
bool readData(Image& image, const Entry& named, const std::string& what, Found& found) {
  if (!(named.target & highBit)) return image.fail(what + ": a damaged resource directory");
  std::vector<Entry> languages;
  if (!readDirectory(image, named.target & ~highBit, what, languages)) return false;
  if (languages.empty()) return true;
  const Entry& language = languages.front();
  if (language.target & highBit) return image.fail(what + ": a damaged resource directory");
  const uint8_t* data = image.resourceBytes(language.target, dataEntrySize);
  if (data == nullptr) return image.fail(what + " lies past the end of the file");
  uint32_t rva = littleEndian32(data);
  uint32_t size = littleEndian32(data + 4);
  size_t offset = 0;
  if (!image.locate(rva, size, offset)) {
    return image.fail(what + " (" + std::to_string(size) + " bytes) lies past the end of the file");
  }
  found.bytes = image.bytes + offset;
  found.size = size;
  return true;
}

bool isQuizMediaId(uint32_t id) {
  return (id > static_cast<uint32_t>(mediaResourceBase) &&
          id <= static_cast<uint32_t>(mediaResourceBase + maxQuestionCount)) ||
         (id > static_cast<uint32_t>(answerPictureResourceBase) &&
          id <= static_cast<uint32_t>(answerPictureResourceBase + maxQuestionCount));
}

bool readText(Image& image, const Entry& entry, const std::string& what, UnpackedText& text) {
  Found found;
  if (!readData(image, entry, what, found)) return false;
  if (found.bytes == nullptr) return true;
  if (found.size > largestPackedText) {
    return image.fail(what + " holds " + std::to_string(found.size) + " bytes, more than a packed text can");
  }
  unpackText(found.bytes, found.size, text);
  return true;
}

bool readType(Image& image, const char* type, const std::vector<Entry>& names, QuizResources& resources) {
  for (const Entry& entry : names) {
    if (entry.named) continue;
    std::string what = std::string(type) + " " + std::to_string(entry.id);
    if (std::strcmp(type, "PATCH") == 0) {
      if (entry.id == static_cast<uint32_t>(quizTextResource) && !readText(image, entry, what, resources.quizText)) return false;
      if (entry.id == static_cast<uint32_t>(codesTextResource) && !readText(image, entry, what, resources.codesText)) return false;
    } else if (std::strcmp(type, "IMG") == 0 && isQuizMediaId(entry.id)) {
      Found found;
      if (!readData(image, entry, what, found)) return false;
      if (found.bytes == nullptr) continue;
      int id = static_cast<int>(entry.id);
      resources.media[id] = found.size == 0 ? MediaType::other : sniffMediaType(found.bytes, found.size);
      resources.mediaBytes[id].assign(found.bytes, found.bytes + found.size);
    } else if (std::strcmp(type, "QUIZPACK") == 0 && entry.id == static_cast<uint32_t>(mediaNamesId)) {
      Found found;
      if (!readData(image, entry, what + " (the media file names)", found)) return false;
      if (found.size > largestMediaNames) {
        return image.fail(what + " (the media file names) holds " + std::to_string(found.size) +
                          " bytes, more than a quiz records");
      }
      if (found.bytes != nullptr) resources.mediaNames = parseMediaNames(found.bytes, found.size);
    }
  }
  return true;
}

// A quiz file: the same resources, found through its checked table.
bool readQuizFileBytes(const uint8_t* bytes, size_t size, QuizResources& resources, std::string& error) {
  std::vector<QuizFileEntry> entries;
  std::string problem;
  const QuizFileReading reading = readQuizFileTable(bytes, size, entries, problem);
  if (reading == QuizFileReading::newerVersion) {
    error = "a quiz file " + problem;
    return false;
  }
  if (reading != QuizFileReading::read) {
    error = damagedQuizFilePrefix + problem;
    return false;
  }
  for (const QuizFileEntry& entry : entries) {
    const uint8_t* data = bytes + entry.offset;
    const std::string what = quizFileTypeName(entry.type) + " " + std::to_string(entry.id);
    const int id = entry.id;
    switch (static_cast<QuizFileType>(entry.type)) {
      case QuizFileType::patch:
        if (id != quizTextResource && id != codesTextResource) break;
        if (entry.size > largestPackedText) {
          error = damagedQuizFilePrefix + what + " holds " + std::to_string(entry.size) +
                  " bytes, more than a packed text can";
          resources = QuizResources();
          return false;
        }
        unpackText(data, entry.size, id == quizTextResource ? resources.quizText : resources.codesText);
        break;
      case QuizFileType::img:
        if (!isQuizMediaId(entry.id)) break;
        resources.media[id] = entry.size == 0 ? MediaType::other : sniffMediaType(data, entry.size);
        resources.mediaBytes[id].assign(data, data + entry.size);
        break;
      case QuizFileType::quizpack:
        if (id != mediaNamesId) break;
        if (entry.size > largestMediaNames) {
          error = damagedQuizFilePrefix + what + " (the media file names) holds " + std::to_string(entry.size) +
                  " bytes, more than a quiz records";
          resources = QuizResources();
          return false;
        }
        resources.mediaNames = parseMediaNames(data, entry.size);
        break;
    }
  }
  return true;
}

}  // namespace

bool readQuizProgramBytes(const uint8_t* bytes, size_t size, QuizResources& resources, std::string& error) {
  resources = QuizResources();
  if (startsAsQuizFile(bytes, size)) return readQuizFileBytes(bytes, size, resources, error);
  Image image;
  image.bytes = bytes;
  image.size = size;
  if (!readHeaders(image)) {
    error = image.error;
    return false;
  }
  if (image.resourceRva == 0) return true;  // a program without resources holds no quiz
  std::vector<Entry> types;
  if (!readDirectory(image, 0, "the resource directory", types)) {
    error = image.error;
    return false;
  }
  static const char* const quizTypes[] = {"PATCH", "IMG", "QUIZPACK"};
  for (const Entry& type : types) {
    if (!type.named) continue;
    for (const char* quizType : quizTypes) {
      if (!sameTypeName(type.name, quizType)) continue;
      std::vector<Entry> names;
      if (!(type.target & highBit)) {
        image.fail(std::string("the ") + quizType + " resources: a damaged resource directory");
      } else if (readDirectory(image, type.target & ~highBit, std::string("the ") + quizType + " resources", names) &&
                 readType(image, quizType, names, resources)) {
        continue;
      }
      error = image.error;
      resources = QuizResources();
      return false;
    }
  }
  return true;
}
