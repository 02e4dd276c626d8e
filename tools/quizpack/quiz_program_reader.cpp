/*
 * Takes a quiz's resources out of raw file bytes, which hold either a quiz file or a Windows
 * program. A quiz file is read through its table. For a program, readHeaders gathers the sections
 * and the address of the resource tree, and the tree is then followed from type to name to first
 * language. Image carries the bytes, the sections, the running entry count and the error text
 * through these steps, and its locate turns addresses into checked file offsets. A failed read
 * leaves the resources empty, so callers never see half a quiz.
 */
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
// In an entry's first field this bit marks a name instead of an id; in its second field it marks a
// further directory instead of data.
constexpr uint32_t highBit = 0x80000000u;
constexpr char damagedPrefix[] = "damaged or truncated program: ";
constexpr char damagedQuizFilePrefix[] = "damaged or truncated quiz file: ";
// Far more sections and directory entries than any program has: a crafted
// file of many entries is refused before it costs time.
constexpr size_t largestSectionCount = 1024;
// Limits a single directory; the next constant limits their sum.
constexpr size_t largestDirectoryEntries = 4096;
constexpr size_t largestEntryCount = 16384;  // in all the directories read


// The field order is that of the braces in readHeaders, which differs from the order in the file.
struct Section {
  uint32_t virtualAddress;
  uint32_t virtualSize;
  uint32_t rawSize;
  uint32_t rawOffset;
};

// A view of the program: bytes belongs to the caller and must outlive the Image and each pointer
// taken from it.
struct Image {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  std::vector<Section> sections;
  // Stays 0 when the program has no resource directory.
  uint32_t resourceRva = 0;
  size_t entriesRead = 0;
  std::string error;

  // Returns false every time, so that a caller can record the error and leave in one statement.
  bool fail(const std::string& what) {
    error = damagedPrefix + what;
    return false;
  }

  // Where length bytes at rva lie in the file: inside one section's data and
  // inside the file. false when they do not.
  bool locate(uint64_t rva, uint64_t length, size_t& offset) const {
    for (const Section& s : sections) {
      // The larger size decides which section an address belongs to, since a section may take more
      // room in memory than in the file, or the reverse. All sums are in 64 bits, so large 32-bit
      // fields cannot wrap round.
      uint64_t span = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
      if (rva < s.virtualAddress || rva >= s.virtualAddress + span) continue;
      uint64_t within = rva - s.virtualAddress;
      // The address may lie in the part that exists only in memory. With virtualAddress 0x1000,
      // virtualSize 0x300 and rawSize 0x200, address 0x1250 is 0x250 into the section and has no
      // bytes in the file.
      if (within + length > s.rawSize) return false;
      uint64_t at = static_cast<uint64_t>(s.rawOffset) + within;
      // The section table itself may claim data beyond the end of a truncated file.
      if (at + length > size) return false;
      offset = static_cast<size_t>(at);
      return true;
    }
    return false;
  }

  // length bytes of the resource section at offset from its start, or null.
  const uint8_t* resourceBytes(uint32_t offset, size_t length) const {
    size_t at = 0;
    // Directories, entries and names are addressed from the start of the resource tree, so its
    // address is added here. Resource data is addressed differently; see readData.
    if (!locate(static_cast<uint64_t>(resourceRva) + offset, length, at)) return nullptr;
    return bytes + at;
  }
};

bool readHeaders(Image& image) {
  const uint8_t* b = image.bytes;
  // The size test comes first: it also covers the read at 0x3C below.
  if (image.size < dosHeaderSize || b[0] != 'M' || b[1] != 'Z') {
    image.error = "not a program";
    return false;
  }
  // Held in 64 bits so that adding the header sizes to a value near 0xFFFFFFFF cannot wrap and
  // pass the test.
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
  // At least two bytes are needed for the magic number read next.
  if (optional + optionalSize > image.size || optionalSize < 2) return image.fail("its headers lie past the end of the file");
  uint16_t magic = littleEndian16(b + optional);
  // The count of data directories lies at 92 in a 32-bit program and at 108 in a 64-bit one, where
  // some fields before it are wider.
  uint64_t countField = magic == pe32Magic ? 92 : magic == pe32PlusMagic ? 108 : 0;
  if (countField == 0) return image.fail("an unknown optional header");
  if (countField + 4 > optionalSize) return image.fail("its optional header is cut short");
  uint32_t directories = littleEndian32(b + optional + countField);
  // The directories follow the count, eight bytes each: 92 + 4 + 2 * 8 = 112 in a 32-bit program,
  // 128 in a 64-bit one.
  uint64_t resourceEntry = countField + 4 + resourceDirectoryIndex * 8;
  // A missing entry is no error: resourceRva stays 0 and the program counts as one without a quiz.
  if (directories > resourceDirectoryIndex && resourceEntry + 8 <= optionalSize) {
    image.resourceRva = littleEndian32(b + optional + resourceEntry);
  }
  uint64_t sections = optional + optionalSize;
  if (sectionCount > largestSectionCount) {
    return image.fail(std::to_string(sectionCount) + " sections, more than a program has (at most " +
                      std::to_string(largestSectionCount) + ")");
  }
  // Checked once for the whole table, so the loop can read each section header without a test of
  // its own.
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
// the offset of what it leads to. A name stays where it lies in the file
// (its length, then its characters) and is compared there: a file of many
// entries that all point at one long name costs no memory.
struct Entry {
  bool named = false;
  uint32_t id = 0;
  uint32_t name = 0;  // the offset of the name's length, when named
  uint32_t target = 0;
};

bool readDirectory(Image& image, uint32_t offset, const std::string& what, std::vector<Entry>& entries) {
  entries.clear();
  const uint8_t* directory = image.resourceBytes(offset, directorySize);
  if (directory == nullptr) return image.fail(what + " lies past the end of the file");
  // The directory counts its named and numbered entries separately. They are read as one list,
  // since each entry's high bit tells which it is.
  size_t count = static_cast<size_t>(littleEndian16(directory + 12)) + littleEndian16(directory + 14);
  // Callers pass 0 or an offset without its high bit, so adding the header size stays within 32
  // bits.
  const uint8_t* list = image.resourceBytes(offset + static_cast<uint32_t>(directorySize), count * entrySize);
  if (list == nullptr) return image.fail(what + " lies past the end of the file");
  // Tested before any memory is reserved for the entries.
  if (count > largestDirectoryEntries) {
    return image.fail(what + ": " + std::to_string(count) + " entries, more than a program has (at most " +
                      std::to_string(largestDirectoryEntries) + ")");
  }
  // The sum runs over all calls for one image, so many small or repeated directories meet a limit
  // too.
  image.entriesRead += count;
  if (image.entriesRead > largestEntryCount) {
    return image.fail(what + ": more than " + std::to_string(largestEntryCount) +
                      " resource entries in all, more than a program has");
  }
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Entry entry;
    uint32_t name = littleEndian32(list + i * entrySize);
    entry.target = littleEndian32(list + i * entrySize + 4);
    if (name & highBit) {
      entry.named = true;
      entry.name = name & ~highBit;
      const uint8_t* length = image.resourceBytes(entry.name, 2);
      if (length == nullptr) return image.fail(what + ": a name lies past the end of the file");
      size_t characters = littleEndian16(length);
      // The length counts UTF-16 characters of two bytes each, and two bytes of length come before
      // them.
      if (image.resourceBytes(entry.name + 2, characters * 2) == nullptr) {
        return image.fail(what + ": a name lies past the end of the file");
      }
    } else {
      // Only the low 16 bits are the id.
      entry.id = name & 0xFFFF;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

// The entry's name, read where it lies (readDirectory checked that it does),
// against type: the lengths first, so a long name costs nothing.
bool sameTypeName(const Image& image, const Entry& entry, const char* type) {
  const size_t length = std::strlen(type);
  const uint8_t* name = image.resourceBytes(entry.name, 2);
  if (name == nullptr || littleEndian16(name) != length) return false;
  const uint8_t* text = image.resourceBytes(entry.name + 2, length * 2);
  if (text == nullptr) return false;
  for (size_t i = 0; i < length; ++i) {
    uint16_t c = littleEndian16(text + 2 * i);
    // Only the file's side is raised to upper case, so type must be given in capitals: "Img" in
    // the file matches "IMG".
    if (c >= u'a' && c <= u'z') c = static_cast<uint16_t>(c - u'a' + u'A');
    // The full 16-bit character is compared, so one above 0xFF cannot match by its low byte.
    if (c != static_cast<uint8_t>(type[i])) return false;
  }
  return true;
}

// What one resource of the quiz is: its bytes in the file, or why not.
struct Found {
  // Null means that the resource has no language entry, which is different from a resource of zero
  // bytes: that one has a pointer and size 0.
  const uint8_t* bytes = nullptr;
  size_t size = 0;
};

// The data of a name's first language, checked to lie inside the file.
bool readData(Image& image, const Entry& named, const std::string& what, Found& found) {
  // A name must lead to a directory of languages, never straight to data.
  if (!(named.target & highBit)) return image.fail(what + ": a damaged resource directory");
  // Only the first language is read: the list is checked to lie in the file, its other entries are never used.
  const uint32_t languagesAt = named.target & ~highBit;
  const uint8_t* directory = image.resourceBytes(languagesAt, directorySize);
  if (directory == nullptr) return image.fail(what + " lies past the end of the file");
  size_t count = static_cast<size_t>(littleEndian16(directory + 12)) + littleEndian16(directory + 14);
  // No language is not damage: found stays null and callers treat the resource as absent.
  if (count == 0) return true;
  const uint8_t* list = image.resourceBytes(languagesAt + static_cast<uint32_t>(directorySize), count * entrySize);
  if (list == nullptr) return image.fail(what + " lies past the end of the file");
  Entry language;
  // The second field of the first entry; the language id before it is not needed.
  language.target = littleEndian32(list + 4);
  // The tree ends at this level, so a further directory here is refused and not followed.
  if (language.target & highBit) return image.fail(what + ": a damaged resource directory");
  const uint8_t* data = image.resourceBytes(language.target, dataEntrySize);
  if (data == nullptr) return image.fail(what + " lies past the end of the file");
  uint32_t rva = littleEndian32(data);
  uint32_t size = littleEndian32(data + 4);
  size_t offset = 0;
  // This address counts from the program's image base, not from the resource tree, so locate is
  // called directly. The test covers the full size, and found then points into the file without a
  // copy.
  if (!image.locate(rva, size, offset)) {
    return image.fail(what + " (" + std::to_string(size) + " bytes) lies past the end of the file");
  }
  found.bytes = image.bytes + offset;
  found.size = size;
  return true;
}

// The bases are cast to unsigned to match the id, which is still as the file gives it; only an id
// that passes is turned into an int.
bool isQuizMediaId(uint32_t id) {
  return (id > static_cast<uint32_t>(mediaResourceBase) &&
          id <= static_cast<uint32_t>(mediaResourceBase + maxQuestionCount)) ||
         (id > static_cast<uint32_t>(answerPictureResourceBase) &&
          id <= static_cast<uint32_t>(answerPictureResourceBase + maxQuestionCount));
}

bool readText(Image& image, const Entry& entry, const std::string& what, UnpackedText& text) {
  if (text.found) return true;  // one id twice: the first counts, and no text is unpacked again and again
  Found found;
  if (!readData(image, entry, what, found)) return false;
  // text.found stays false here, so a later entry with the same id may still supply the text.
  if (found.bytes == nullptr) return true;
  // The limit is applied before unpacking, which copies the packed bytes and then decodes them.
  if (found.size > largestPackedText) {
    return image.fail(what + " holds " + std::to_string(found.size) + " bytes, more than a packed text can");
  }
  unpackText(found.bytes, found.size, text);
  return true;
}

bool readType(Image& image, const char* type, const std::vector<Entry>& names, QuizResources& resources) {
  uint64_t mediaCopied = 0;
  bool namesRead = false;
  for (const Entry& entry : names) {
    // The quiz's resources have numbers for names; a text name cannot be one of them.
    if (entry.named) continue;
    std::string what = std::string(type) + " " + std::to_string(entry.id);
    if (std::strcmp(type, "PATCH") == 0) {
      if (entry.id == static_cast<uint32_t>(quizTextResource) && !readText(image, entry, what, resources.quizText)) return false;
      if (entry.id == static_cast<uint32_t>(codesTextResource) && !readText(image, entry, what, resources.codesText)) return false;
    } else if (std::strcmp(type, "IMG") == 0 && isQuizMediaId(entry.id)) {
      int id = static_cast<int>(entry.id);
      if (resources.mediaBytes.count(id) != 0) continue;  // one id twice: the first counts
      Found found;
      if (!readData(image, entry, what, found)) return false;
      if (found.bytes == nullptr) continue;
      // Resources of a sound program lie side by side in the file: together they never hold more
      // bytes than it. Many ids pointing at the same bytes would copy them again and again.
      mediaCopied += found.size;
      // Checked before the copy is made. In a file of 1000 bytes, two ids that both claim the same
      // 600 bytes reach 1200 and fail at the second.
      if (mediaCopied > image.size) {
        return image.fail(what + ": the media resources together claim more bytes than the file holds");
      }
      // An empty resource is recorded as other, not left out, so mediaAt can tell it from an
      // absent one.
      resources.media[id] = found.size == 0 ? MediaType::other : sniffMediaType(found.bytes, found.size);
      resources.mediaBytes[id].assign(found.bytes, found.bytes + found.size);
    } else if (std::strcmp(type, "QUIZPACK") == 0 && entry.id == static_cast<uint32_t>(mediaNamesId) && !namesRead) {
      // Set before the data is read, so a second entry with this id is skipped even when the first
      // has no data.
      namesRead = true;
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
  // A newer version is reported in its own words, without the prefix that calls the file damaged.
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
    // Types and ids that match no case are passed over without an error.
    switch (static_cast<QuizFileType>(entry.type)) {
      case QuizFileType::patch:
        if (id != quizTextResource && id != codesTextResource) break;
        if (entry.size > largestPackedText) {
          error = damagedQuizFilePrefix + what + " holds " + std::to_string(entry.size) +
                  " bytes, more than a packed text can";
          // Entries before this one may already be stored; they are dropped so that a failure
          // leaves nothing behind.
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
  // Has to come before readHeaders, which accepts only files that begin with "MZ".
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
    // The quiz's three types have names; numbered types, such as icons and version data, are
    // passed over.
    if (!type.named) continue;
    for (const char* quizType : quizTypes) {
      if (!sameTypeName(image, type, quizType)) continue;
      std::vector<Entry> names;
      // A type must lead to a directory of names. The message is stored in image.error, which the
      // shared exit below hands on.
      if (!(type.target & highBit)) {
        image.fail(std::string("the ") + quizType + " resources: a damaged resource directory");
      } else if (readDirectory(image, type.target & ~highBit, std::string("the ") + quizType + " resources", names) &&
                 readType(image, quizType, names, resources)) {
        // Success goes on to the next type; both kinds of failure fall through to the exit below.
        continue;
      }
      error = image.error;
      // Types read before the failing one have already filled resources.
      resources = QuizResources();
      return false;
    }
  }
  return true;
}
