// The quiz file (.fobba): the resources a quiz program carries, byte for byte,
// as data that an installed player opens like a document. No program rule,
// reputation check or mail filter stops a file that is not a program, and a
// quiz file never starts as one ("MZ").
//
// Everything little-endian:
//   header, 16 bytes   "FOBBAQZ" 0x1A, version (u16), entry count (u16),
//                      the file's whole size (u32)
//   table, 16 bytes an entry, right after the header:
//                      type (u16), id (u16), offset (u32), size (u32),
//                      CRC-32 of the bytes (u32)
//   the resources' bytes, after the table, where their entries say.
// Types: 1 "PATCH" (104 the packed quiz text, 105 the packed codes), 2 "IMG"
// (400 + n and 10400 + n), 3 "QUIZPACK" (1, the media file names). A reader
// passes over a type it does not know; a new version number means a file
// older readers cannot play. Every entry is checked against the file before
// anything is read: it lies after the table and inside the file, no type and
// id comes twice, and its bytes have its CRC-32. Portable: quizpack and the
// player read quiz files with this one reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t quizFileMagic[8] = {'F', 'O', 'B', 'B', 'A', 'Q', 'Z', 0x1A};
constexpr uint16_t quizFileVersion = 1;
constexpr size_t quizFileHeaderSize = 16;
constexpr size_t quizFileEntrySize = 16;
// A quiz has at most two texts, two pictures per question and the names:
// far fewer entries than this, and a count above it is damage.
constexpr size_t largestQuizFileEntryCount = 1024;

enum class QuizFileType : uint16_t { patch = 1, img = 2, quizpack = 3 };

struct QuizFileEntry {
  uint16_t type = 0;
  uint16_t id = 0;
  uint32_t offset = 0;  // from the start of the file
  uint32_t size = 0;
  uint32_t checksum = 0;
};

// Whether the bytes begin with the quiz file's magic number.
bool startsAsQuizFile(const uint8_t* bytes, size_t size);

enum class QuizFileReading { read, notQuizFile, newerVersion, damaged };

// Reads the table of a quiz file and checks every entry against the bytes.
// On damaged, problem says what, in English, naming the resource ("IMG 401
// (268435456 bytes) lies past the end of the file"); entries is then empty.
QuizFileReading readQuizFileTable(const uint8_t* bytes, size_t size, std::vector<QuizFileEntry>& entries,
                                  std::string& problem);

// The type of a resource type's name ("PATCH", "img"... without regard to
// case); false for a name that quiz files do not hold.
bool quizFileTypeOf(const char* name, QuizFileType& type);

// "PATCH", "IMG", "QUIZPACK", or "type N" for one this reader does not know.
std::string quizFileTypeName(uint16_t type);

// The entry of a type and id in a checked table, or null.
const QuizFileEntry* findQuizFileEntry(const std::vector<QuizFileEntry>& entries, QuizFileType type, int id);

struct QuizFileResource {
  QuizFileType type;
  uint16_t id;
  std::vector<uint8_t> bytes;
};

// The bytes of the quiz file holding resources, in the order given. False
// when they cannot be one (two of a type and id, more than the table holds,
// more than 4 GB).
bool writeQuizFile(const std::vector<QuizFileResource>& resources, std::vector<uint8_t>& file);

// CRC-32 as zip and PNG compute it (reflected, polynomial 0xEDB88320).
uint32_t crc32Of(const uint8_t* bytes, size_t size);
