/*
 * Reads and writes quiz files in memory. Reading goes from the magic number to the version, the
 * sizes and then each entry, and a resource's bytes are touched only once their range is known to
 * lie in the file. Entries hold offsets into the caller's bytes, not copies. Writing refuses too
 * many resources and repeated ones, as reading does, and both compute checksums with the same
 * function.
 */
#include "quiz/quiz_file_format.h"

#include <array>
#include <cstring>

namespace {

// The header records the whole size in 32 bits, so no file can be larger than this.
constexpr uint64_t largestQuizFile = 0xFFFFFFFFu;

// Each entry is the effect of one byte on the CRC, lowest bit first. For n = 128, seven shifts
// bring the bit down to 1, and the eighth step gives 0xEDB88320.
constexpr std::array<uint32_t, 256> crcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> crcTableValues = crcTable();

uint16_t read16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }
uint32_t read32(const uint8_t* b) {
  // The top byte is widened to unsigned before its shift, since a value of 128 or more would not
  // fit a signed int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // The low half goes first: 0x12345678 is stored as 78 56 34 12.
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

std::string entryName(const QuizFileEntry& entry) {
  return quizFileTypeName(entry.type) + " " + std::to_string(entry.id);
}

// Clears the entries already accepted, so that a caller cannot use part of a table that failed.
QuizFileReading damaged(std::vector<QuizFileEntry>& entries, std::string& problem, const std::string& what) {
  entries.clear();
  problem = what;
  return QuizFileReading::damaged;
}

}  // namespace

uint32_t crc32Of(const uint8_t* bytes, size_t size) {
  // Starting from all ones makes leading zero bytes count. With no bytes the two inversions cancel
  // out and the result is 0.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = crcTableValues[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool startsAsQuizFile(const uint8_t* bytes, size_t size) {
  // The size is tested first, so that the comparison cannot read past a short input.
  return size >= sizeof quizFileMagic && std::memcmp(bytes, quizFileMagic, sizeof quizFileMagic) == 0;
}

QuizFileReading readQuizFileTable(const uint8_t* bytes, size_t size, std::vector<QuizFileEntry>& entries,
                                  std::string& problem) {
  entries.clear();
  problem.clear();
  if (!startsAsQuizFile(bytes, size)) return QuizFileReading::notQuizFile;
  // The magic number vouches for 8 bytes only; the reads below need all 16.
  if (size < quizFileHeaderSize) return damaged(entries, problem, "its header is cut short");
  const uint16_t version = read16(bytes + 8);
  if (version > quizFileVersion) {
    // Returned before the count and sizes are interpreted, because a later version may lay them
    // out differently.
    problem = "made by a newer version of Fobba (quiz file version " + std::to_string(version) + ")";
    return QuizFileReading::newerVersion;
  }
  if (version == 0) return damaged(entries, problem, "an unknown version 0");
  const size_t count = read16(bytes + 10);
  const uint64_t recordedSize = read32(bytes + 12);
  if (count > largestQuizFileEntryCount) {
    return damaged(entries, problem, "its table claims " + std::to_string(count) + " resources, more than a quiz holds");
  }
  // A file longer than its recorded size is accepted. The checks below use the recorded size, so
  // no entry can reach the bytes after it.
  if (recordedSize > size) {
    return damaged(entries, problem, "the file is cut short (" + std::to_string(size) + " of its " +
                                         std::to_string(recordedSize) + " bytes)");
  }
  // Three entries end the table at 16 + 3 x 16 = 64, the lowest offset a resource may then have.
  const uint64_t tableEnd = quizFileHeaderSize + static_cast<uint64_t>(count) * quizFileEntrySize;
  if (tableEnd > recordedSize) return damaged(entries, problem, "its table lies past the end of the file");
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* at = bytes + quizFileHeaderSize + i * quizFileEntrySize;
    QuizFileEntry entry;
    entry.type = read16(at);
    entry.id = read16(at + 2);
    entry.offset = read32(at + 4);
    entry.size = read32(at + 8);
    entry.checksum = read32(at + 12);
    const std::string what = entryName(entry);
    if (entry.offset < tableEnd) return damaged(entries, problem, what + " lies inside the table");
    // The sum is made in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits
    // and pass.
    if (static_cast<uint64_t>(entry.offset) + entry.size > recordedSize) {
      return damaged(entries, problem,
                     what + " (" + std::to_string(entry.size) + " bytes) lies past the end of the file");
    }
    for (const QuizFileEntry& earlier : entries) {
      if (earlier.type == entry.type && earlier.id == entry.id) return damaged(entries, problem, what + " comes twice");
    }
    // This reads the resource's bytes, so it must stay after the two range checks.
    if (crc32Of(bytes + entry.offset, entry.size) != entry.checksum) {
      return damaged(entries, problem, what + " does not hold the bytes written (its checksum differs)");
    }
    entries.push_back(entry);
  }
  return QuizFileReading::read;
}

bool quizFileTypeOf(const char* name, QuizFileType& type) {
  static constexpr struct {
    const char* name;
    QuizFileType type;
  } names[] = {{"PATCH", QuizFileType::patch}, {"IMG", QuizFileType::img}, {"QUIZPACK", QuizFileType::quizpack}};
  for (const auto& known : names) {
    size_t i = 0;
    for (; known.name[i] != '\0' && name[i] != '\0'; ++i) {
      char c = name[i];
      // Only a to z are folded, so the names in the table must be written in capitals.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != known.name[i]) break;
    }
    // Both names must end together: "IM" and "IMGS" both fail against "IMG".
    if (known.name[i] == '\0' && name[i] == '\0') {
      type = known.type;
      return true;
    }
  }
  return false;
}

std::string quizFileTypeName(uint16_t type) {
  switch (static_cast<QuizFileType>(type)) {
    case QuizFileType::patch: return "PATCH";
    case QuizFileType::img: return "IMG";
    case QuizFileType::quizpack: return "QUIZPACK";
  }
  // Reached by a type outside the enumeration, which the table reader accepts and names in its
  // messages.
  return "type " + std::to_string(type);
}

const QuizFileEntry* findQuizFileEntry(const std::vector<QuizFileEntry>& entries, QuizFileType type, int id) {
  for (const QuizFileEntry& entry : entries) {
    // The pointer leads into the caller's vector and is valid only until that vector changes.
    if (entry.type == static_cast<uint16_t>(type) && entry.id == id) return &entry;
  }
  return nullptr;
}

bool writeQuizFile(const std::vector<QuizFileResource>& resources, std::vector<uint8_t>& file) {
  file.clear();
  if (resources.size() > largestQuizFileEntryCount) return false;
  uint64_t total = quizFileHeaderSize + resources.size() * quizFileEntrySize;
  for (size_t i = 0; i < resources.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (resources[j].type == resources[i].type && resources[j].id == resources[i].id) return false;
    }
    total += resources[i].bytes.size();
  }
  // Checked before anything is written, so the sizes and offsets cast to 32 bits below lose
  // nothing.
  if (total > largestQuizFile) return false;
  // Header and table are laid out as zeros first, so the file's current size is always the next
  // resource's offset. With two resources, the first of 5 bytes, the offsets are 48 and 53.
  file.assign(quizFileHeaderSize + resources.size() * quizFileEntrySize, 0);
  std::memcpy(file.data(), quizFileMagic, sizeof quizFileMagic);
  put16(file, 8, quizFileVersion);
  put16(file, 10, static_cast<uint32_t>(resources.size()));
  put32(file, 12, static_cast<uint32_t>(total));
  for (size_t i = 0; i < resources.size(); ++i) {
    const QuizFileResource& resource = resources[i];
    const size_t entry = quizFileHeaderSize + i * quizFileEntrySize;
    put16(file, entry, static_cast<uint32_t>(resource.type));
    put16(file, entry + 2, resource.id);
    put32(file, entry + 4, static_cast<uint32_t>(file.size()));
    put32(file, entry + 8, static_cast<uint32_t>(resource.bytes.size()));
    put32(file, entry + 12, crc32Of(resource.bytes.data(), resource.bytes.size()));
    file.insert(file.end(), resource.bytes.begin(), resource.bytes.end());
  }
  return true;
}
