// Quiz files (.fobba): what quizpack writes reads back byte for byte, through
// the table alone and through the reader that dump, check and grade use; and
// every damage a download cut short or a crafted file brings (cut at any
// point, an entry past the end, a huge count, a changed byte, a type and id
// twice) is refused with the resource named, never a crash (the sanitizers
// watch every read).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../tools/quizpack/quiz_file_writer.h"
#include "../../tools/quizpack/quiz_program_reader.h"
#include "quiz/quiz_file_format.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Stores the low byte first, so 0x1234 becomes 34 12. Bits above the low 16 are dropped, and at +
// 1 must already lie inside b, since nothing here grows it.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// Makes five resources: two texts, two pictures and the record of names. Each text starts with a
// zero byte, so its literal is given the length 3; without it the string would end at that zero
// and be empty. The first picture is 6 + 300 = 306 bytes long, the size that the damage messages
// below quote.
CompiledQuiz pictureQuiz() {
  CompiledQuiz quiz;
  quiz.quizText = bytesOf(std::string("\x00\x80\x40", 3) + std::string(40, 'q'));
  quiz.codesText = bytesOf(std::string("\x00\x80\x40", 3) + std::string(20, 'c'));
  quiz.media.push_back({401, bytesOf("GIF89a" + std::string(300, 'g'))});
  quiz.media.push_back({10401, bytesOf("BM" + std::string(100, 'b'))});
  quiz.mediaNames[401] = "drapeau.gif";
  return quiz;
}

// Uses EXPECT_TRUE because an ASSERT macro returns without a value and cannot stand in a function
// that returns one. A failed write is therefore reported, but the calling test goes on.
std::vector<uint8_t> fileOf(const CompiledQuiz& quiz) {
  std::vector<uint8_t> file;
  EXPECT_TRUE(writeQuizFile(quizFileResources(quiz), file));
  return file;
}

TEST(QuizFile, HoldsEveryResourceByteForByteAndIsNoProgram) {
  const CompiledQuiz quiz = pictureQuiz();
  const std::vector<uint8_t> file = fileOf(quiz);
  // Guards the two reads below, which would pass the end of a shorter file.
  ASSERT_GE(file.size(), 2u);
  EXPECT_FALSE(file[0] == 'M' && file[1] == 'Z');
  EXPECT_TRUE(startsAsQuizFile(file.data(), file.size()));

  std::vector<QuizFileEntry> entries;
  std::string problem;
  ASSERT_EQ(readQuizFileTable(file.data(), file.size(), entries, problem), QuizFileReading::read) << problem;
  ASSERT_EQ(entries.size(), 5u);
  // Copies out what an entry points at, its offset counted from the start of the file. An entry
  // not found fails the test and yields no bytes, so the null pointer is never followed.
  auto bytesAt = [&](QuizFileType type, int id) {
    const QuizFileEntry* entry = findQuizFileEntry(entries, type, id);
    EXPECT_NE(entry, nullptr) << static_cast<int>(type) << " " << id;
    if (entry == nullptr) return std::vector<uint8_t>();
    return std::vector<uint8_t>(file.begin() + entry->offset, file.begin() + entry->offset + entry->size);
  };
  EXPECT_EQ(bytesAt(QuizFileType::patch, 104), quiz.quizText);
  EXPECT_EQ(bytesAt(QuizFileType::patch, 105), quiz.codesText);
  EXPECT_EQ(bytesAt(QuizFileType::img, 401), quiz.media[0].bytes);
  EXPECT_EQ(bytesAt(QuizFileType::img, 10401), quiz.media[1].bytes);
  // An id that the quiz lacks gives null, not the entry nearest to it.
  EXPECT_EQ(findQuizFileEntry(entries, QuizFileType::img, 402), nullptr);

  // The reader of dump, check and grade sees what it sees in a quiz program.
  QuizResources resources;
  std::string error;
  ASSERT_TRUE(readQuizProgramBytes(file.data(), file.size(), resources, error)) << error;
  EXPECT_TRUE(resources.quizText.found);
  EXPECT_TRUE(resources.codesText.found);
  EXPECT_EQ(resources.mediaBytes[401], quiz.media[0].bytes);
  EXPECT_EQ(resources.media[401], MediaType::gif);
  EXPECT_EQ(resources.mediaBytes[10401], quiz.media[1].bytes);
  EXPECT_EQ(resources.mediaNames[401], "drapeau.gif");
}

TEST(QuizFile, PassesOverTypesItDoesNotKnow) {
  std::vector<QuizFileResource> resources = quizFileResources(pictureQuiz());
  // The cast makes a type number that the reader has no use for. Reading must still succeed, and
  // the extra resource must not turn up among the media, which stay at two.
  resources.push_back({static_cast<QuizFileType>(9), 1, bytesOf("later")});
  std::vector<uint8_t> file;
  ASSERT_TRUE(writeQuizFile(resources, file));
  QuizResources read;
  std::string error;
  EXPECT_TRUE(readQuizProgramBytes(file.data(), file.size(), read, error)) << error;
  EXPECT_EQ(read.mediaBytes.size(), 2u);
}

TEST(QuizFile, NamesItsOutputByTheExtension) {
  EXPECT_TRUE(namesQuizFile("C:\\quiz\\capitales.fobba"));
  EXPECT_TRUE(namesQuizFile("CAPITALES.FOBBA"));
  EXPECT_FALSE(namesQuizFile("capitales.exe"));
  // An extension with no name before it does not count. In the next case only the last extension
  // decides.
  EXPECT_FALSE(namesQuizFile(".fobba"));
  EXPECT_FALSE(namesQuizFile("capitales.fobba.exe"));
}

TEST(QuizFile, RefusesToWriteATypeAndIdTwice) {
  std::vector<QuizFileResource> resources = quizFileResources(pictureQuiz());
  // The copy has the same bytes as the first resource too: the repeated type and id are enough for
  // a refusal, even where the contents agree.
  resources.push_back(resources.front());
  std::vector<uint8_t> file;
  EXPECT_FALSE(writeQuizFile(resources, file));
}

TEST(QuizFile, CutShortAnywhereIsDamagedNeverACrash) {
  const std::vector<uint8_t> file = fileOf(pictureQuiz());
  // Starts at 8, where the version field begins: the eight bytes before it are enough for the file
  // to be taken as a quiz file, so each cut from there on must give the damaged message. A shorter
  // piece need not be recognised at all.
  for (size_t cut = 8; cut < file.size(); ++cut) {
    std::vector<uint8_t> cutShort(file.begin(), file.begin() + cut);
    QuizResources resources;
    std::string error;
    EXPECT_FALSE(readQuizProgramBytes(cutShort.data(), cutShort.size(), resources, error)) << cut;
    EXPECT_EQ(error.rfind("damaged or truncated quiz file: ", 0), 0u) << cut << ": " << error;
    // A refused file leaves no media behind, even when the cut falls after a whole picture.
    EXPECT_TRUE(resources.mediaBytes.empty()) << cut;
  }
}

TEST(QuizFile, EveryDamageIsNamed) {
  const std::vector<uint8_t> good = fileOf(pictureQuiz());
  // The header holds the version at 8, the count at 10 and the file size at 12. Inside an entry
  // the id is at 2, the offset at 4, the size at 8 and the checksum at 12. The two texts take the
  // first two entries, so IMG 401 has the third.
  const size_t firstEntry = quizFileHeaderSize;
  const size_t imgEntry = quizFileHeaderSize + 2 * quizFileEntrySize;  // IMG 401
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    bool wide;  // 32 bits, else 16
    std::string error;
  };
  // The values reach different checks. A count of 1000 passes the limit on resources, but the
  // table would then need at least 16,000 bytes. The offset 0xFFFFFFF0 plus 306 wraps to 290 in 32
  // bits, which would seem to lie inside the file, so the reader must not add them that way.
  // Writing 104 over the id of the second entry turns PATCH 105 into a second PATCH 104.
  const std::vector<Case> cases = {
      {"a huge count", 10, 0xFFFF, false, "its table claims 65535 resources, more than a quiz holds"},
      {"a count past the end", 10, 1000, false, "its table lies past the end of the file"},
      {"an entry past the end", imgEntry + 8, 0x10000000, true,
       "IMG 401 (268435456 bytes) lies past the end of the file"},
      {"an offset past the end", imgEntry + 4, 0xFFFFFFF0u, true, "IMG 401 (306 bytes) lies past the end of the file"},
      {"an offset inside the table", imgEntry + 4, 20, true, "IMG 401 lies inside the table"},
      {"a changed checksum", imgEntry + 12, 0x12345678, true,
       "IMG 401 does not hold the bytes written (its checksum differs)"},
      {"a type and id twice", firstEntry + quizFileEntrySize + 2, 104, false, "PATCH 104 comes twice"},
      {"a size larger than the file says", 12, 0x7FFFFFFF, true, ""},
      {"version 0", 8, 0, false, "an unknown version 0"},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so no damage carries over into the next.
    std::vector<uint8_t> file = good;
    if (c.wide) {
      put32(file, c.at, c.value);
    } else {
      put16(file, c.at, c.value);
    }
    QuizResources resources;
    std::string error;
    EXPECT_FALSE(readQuizProgramBytes(file.data(), file.size(), resources, error)) << c.what;
    EXPECT_EQ(error.rfind("damaged or truncated quiz file: ", 0), 0u) << c.what << ": " << error;
    // An empty error means that only the opening words of the message are checked.
    if (!c.error.empty()) {
      EXPECT_EQ(error, "damaged or truncated quiz file: " + c.error) << c.what;
    }
  }
  std::vector<uint8_t> changedByte = good;
  // Flips one bit of the last byte and leaves the header and table as written, so only a check of
  // the contents can notice it. The table reader itself must find it, and hand back no entries.
  changedByte.back() ^= 0x20;
  std::vector<QuizFileEntry> entries;
  std::string problem;
  EXPECT_EQ(readQuizFileTable(changedByte.data(), changedByte.size(), entries, problem), QuizFileReading::damaged);
  EXPECT_TRUE(entries.empty());
}

TEST(QuizFile, ANewerVersionIsToldApartFromDamage) {
  std::vector<uint8_t> file = fileOf(pictureQuiz());
  // The message below names version 2, so the current version is 1. A higher version gets its own
  // result and a message without the damaged prefix, while version 0 above counts as damage.
  put16(file, 8, quizFileVersion + 1);
  std::vector<QuizFileEntry> entries;
  std::string problem;
  EXPECT_EQ(readQuizFileTable(file.data(), file.size(), entries, problem), QuizFileReading::newerVersion);
  QuizResources resources;
  std::string error;
  EXPECT_FALSE(readQuizProgramBytes(file.data(), file.size(), resources, error));
  EXPECT_EQ(error, "a quiz file made by a newer version of Fobba (quiz file version 2)");
}

TEST(QuizFile, OtherBytesAreNoQuizFile) {
  // Covers no bytes at all, a beginning cut too short, eight leading bytes that do not match, the
  // start of a program and a plain quiz source. None may be called damaged, which is kept for
  // files that begin as quiz files.
  const std::vector<std::string> others = {"", "FOBBA", std::string("FOBBAQZ\x1B", 8) + std::string(20, '\0'),
                                           "MZ" + std::string(100, '\0'), "title: Capitales\n"};
  for (const std::string& other : others) {
    std::vector<uint8_t> bytes = bytesOf(other);
    std::vector<QuizFileEntry> entries;
    std::string problem;
    EXPECT_EQ(readQuizFileTable(bytes.data(), bytes.size(), entries, problem), QuizFileReading::notQuizFile) << other;
  }
}

TEST(QuizFile, ChecksumIsZipsCrc32) {
  const std::vector<uint8_t> digits = bytesOf("123456789");
  // This is the published check value of CRC-32 for these nine digits. With no bytes the result is
  // 0, and the null pointer must not be read.
  EXPECT_EQ(crc32Of(digits.data(), digits.size()), 0xCBF43926u);
  EXPECT_EQ(crc32Of(nullptr, 0), 0u);
}

TEST(QuizFile, TypeNamesAsResourcesSpellThem) {
  QuizFileType type = QuizFileType::patch;
  ASSERT_TRUE(quizFileTypeOf("img", type));
  EXPECT_EQ(type, QuizFileType::img);
  ASSERT_TRUE(quizFileTypeOf("PATCH", type));
  EXPECT_EQ(type, QuizFileType::patch);
  ASSERT_TRUE(quizFileTypeOf("QuizPack", type));
  EXPECT_EQ(type, QuizFileType::quizpack);
  // The whole name must match, whatever its case: neither a longer name nor a mere beginning of
  // one will do.
  EXPECT_FALSE(quizFileTypeOf("IMGX", type));
  EXPECT_FALSE(quizFileTypeOf("IM", type));
  EXPECT_FALSE(quizFileTypeOf("", type));
}

}  // namespace
