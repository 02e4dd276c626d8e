// The quiz program reader on programs built here byte by byte: a sound one
// reads back, and every damage an interrupted copy or a crafted file brings
// (cut at any point, a resource or directory past the end, a huge size)
// gives the damaged-program error naming the resource, never a crash (the
// sanitizers watch every read).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../../tools/quizpack/quiz_program_reader.h"

namespace {

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

struct Resource {
  std::u16string type;
  uint16_t id;
  std::vector<uint8_t> bytes;
};

// Where the pieces of the built program lie, for the tests that damage them.
struct Layout {
  size_t sectionHeader = 0;   // of .rsrc
  size_t dataEntries = 0;     // the first data entry; one each resource, in order
  size_t firstData = 0;
};

constexpr uint32_t sectionRva = 0x1000;
constexpr size_t headersSize = 0x200;

std::vector<uint8_t> wrapInProgram(std::vector<uint8_t> rsrc, Layout& layout);

// A PE32 program of one section, .rsrc, holding the resources: one type
// directory per type, one name and one language under it.
std::vector<uint8_t> buildProgram(const std::vector<Resource>& resources, Layout& layout) {
  std::vector<uint8_t> rsrc;
  auto grow = [&rsrc](size_t n) {
    size_t at = rsrc.size();
    rsrc.resize(at + n, 0);
    return at;
  };
  size_t count = resources.size();
  size_t root = grow(16 + 8 * count);
  put16(rsrc, root + 12, static_cast<uint32_t>(count));
  std::vector<size_t> nameDirs, languageDirs, dataEntries, names;
  for (size_t i = 0; i < count; ++i) nameDirs.push_back(grow(16 + 8));
  for (size_t i = 0; i < count; ++i) languageDirs.push_back(grow(16 + 8));
  for (size_t i = 0; i < count; ++i) dataEntries.push_back(grow(16));
  for (const Resource& r : resources) {
    size_t at = grow(2 + 2 * r.type.size());
    put16(rsrc, at, static_cast<uint32_t>(r.type.size()));
    for (size_t c = 0; c < r.type.size(); ++c) put16(rsrc, at + 2 + 2 * c, r.type[c]);
    names.push_back(at);
  }
  std::vector<size_t> data;
  for (const Resource& r : resources) {
    size_t at = grow((r.bytes.size() + 7) & ~size_t{7});
    std::copy(r.bytes.begin(), r.bytes.end(), rsrc.begin() + at);
    data.push_back(at);
  }
  for (size_t i = 0; i < count; ++i) {
    put32(rsrc, root + 16 + 8 * i, 0x80000000u | static_cast<uint32_t>(names[i]));
    put32(rsrc, root + 20 + 8 * i, 0x80000000u | static_cast<uint32_t>(nameDirs[i]));
    put16(rsrc, nameDirs[i] + 14, 1);
    put32(rsrc, nameDirs[i] + 16, resources[i].id);
    put32(rsrc, nameDirs[i] + 20, 0x80000000u | static_cast<uint32_t>(languageDirs[i]));
    put16(rsrc, languageDirs[i] + 14, 1);
    put32(rsrc, languageDirs[i] + 16, 0);
    put32(rsrc, languageDirs[i] + 20, static_cast<uint32_t>(dataEntries[i]));
    put32(rsrc, dataEntries[i], sectionRva + static_cast<uint32_t>(data[i]));
    put32(rsrc, dataEntries[i] + 4, static_cast<uint32_t>(resources[i].bytes.size()));
  }
  std::vector<uint8_t> file = wrapInProgram(rsrc, layout);
  layout.dataEntries = headersSize + dataEntries[0];
  layout.firstData = headersSize + data[0];
  return file;
}

std::vector<uint8_t> wrapInProgram(std::vector<uint8_t> rsrc, Layout& layout) {
  rsrc.resize((rsrc.size() + 0x1FF) & ~size_t{0x1FF}, 0);

  std::vector<uint8_t> file(headersSize, 0);
  file[0] = 'M';
  file[1] = 'Z';
  const size_t pe = 0x80;
  put32(file, 0x3C, pe);
  file[pe] = 'P';
  file[pe + 1] = 'E';
  put16(file, pe + 4, 0x14C);  // i386
  put16(file, pe + 6, 1);      // one section
  put16(file, pe + 20, 224);   // optional header
  const size_t optional = pe + 24;
  put16(file, optional, 0x10B);
  put32(file, optional + 92, 16);                                    // data directories
  put32(file, optional + 96 + 2 * 8, sectionRva);                    // resources
  put32(file, optional + 96 + 2 * 8 + 4, static_cast<uint32_t>(rsrc.size()));
  const size_t section = optional + 224;
  std::memcpy(&file[section], ".rsrc", 5);
  put32(file, section + 8, static_cast<uint32_t>(rsrc.size()));
  put32(file, section + 12, sectionRva);
  put32(file, section + 16, static_cast<uint32_t>(rsrc.size()));
  put32(file, section + 20, headersSize);
  file.insert(file.end(), rsrc.begin(), rsrc.end());
  layout.sectionHeader = section;
  return file;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<Resource> quizResources() {
  return {
      {u"PATCH", 104, bytesOf(std::string("\x00\x80\x40", 3) + std::string(40, 'q'))},
      {u"PATCH", 105, bytesOf(std::string("\x00\x80\x40", 3) + std::string(20, 'c'))},
      {u"img", 401, bytesOf("GIF89a" + std::string(300, 'g'))},
      {u"QUIZPACK", 1, bytesOf("401 drapeau.gif\n")},
  };
}

TEST(QuizProgramReader, ReadsEveryQuizResourceOfASoundProgram) {
  Layout layout;
  std::vector<uint8_t> program = buildProgram(quizResources(), layout);
  QuizResources resources;
  std::string error;
  ASSERT_TRUE(readQuizProgramBytes(program.data(), program.size(), resources, error)) << error;
  EXPECT_TRUE(resources.quizText.found);
  EXPECT_TRUE(resources.codesText.found);
  ASSERT_EQ(resources.mediaBytes.count(401), 1u);
  EXPECT_EQ(resources.mediaBytes[401].size(), 306u);
  EXPECT_EQ(resources.media[401], MediaType::gif);  // "img" is "IMG": types are compared without case
  EXPECT_EQ(resources.mediaNames[401], "drapeau.gif");
}

// Every cut of the program, as an interrupted copy leaves it, is either read
// whole (a cut in the padding after the last resource) or refused as damaged.
TEST(QuizProgramReader, AProgramCutAnywhereIsDamagedNeverACrash) {
  Layout layout;
  std::vector<uint8_t> program = buildProgram(quizResources(), layout);
  size_t lastByte = layout.firstData;  // past it, nothing of the quiz remains to lose
  for (const Resource& r : quizResources()) lastByte += (r.bytes.size() + 7) & ~size_t{7};
  for (size_t cut = 0; cut < program.size(); ++cut) {
    std::vector<uint8_t> cutShort(program.begin(), program.begin() + cut);
    QuizResources resources;
    std::string error;
    bool read = readQuizProgramBytes(cutShort.data(), cutShort.size(), resources, error);
    if (cut < 64) {
      EXPECT_FALSE(read) << cut;
      EXPECT_EQ(error, "not a program") << cut;
    } else if (cut < lastByte) {
      EXPECT_FALSE(read) << cut;
      EXPECT_EQ(error.rfind("damaged or truncated program: ", 0), 0u) << cut << ": " << error;
    }
  }
}

TEST(QuizProgramReader, SizesAndOffsetsPastTheEndNameTheResource) {
  const struct {
    const char* what;
    size_t resource;     // which data entry is changed (0 PATCH 104 ... 3 QUIZPACK 1)
    size_t field;        // 0 its address, 4 its size
    uint32_t value;
    const char* expected;
  } cases[] = {
      {"a picture claiming 256 MB", 2, 4, 0x10000000, "IMG 401 (268435456 bytes) lies past the end of the file"},
      {"a picture beyond the file", 2, 0, 0x00F00000, "IMG 401 (306 bytes) lies past the end of the file"},
      {"the quiz text claiming 4 GB", 0, 4, 0xFFFFFFFF, "PATCH 104 (4294967295 bytes) lies past the end of the file"},
      {"names of 2 GB", 3, 4, 0x7FFFFFFF, "QUIZPACK 1 (the media file names) (2147483647 bytes) lies past the end"},
  };
  for (const auto& c : cases) {
    Layout layout;
    std::vector<uint8_t> program = buildProgram(quizResources(), layout);
    put32(program, layout.dataEntries + 16 * c.resource + c.field, c.value);
    QuizResources resources;
    std::string error;
    EXPECT_FALSE(readQuizProgramBytes(program.data(), program.size(), resources, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(resources.mediaBytes.empty()) << c.what;
  }
}

TEST(QuizProgramReader, LargeResourcesInsideTheFileAreBoundedBeforeTheyAreRead) {
  std::vector<Resource> resources = quizResources();
  resources[3].bytes.assign(largestMediaNames + 1, 'n');
  Layout layout;
  std::vector<uint8_t> program = buildProgram(resources, layout);
  QuizResources read;
  std::string error;
  EXPECT_FALSE(readQuizProgramBytes(program.data(), program.size(), read, error));
  EXPECT_NE(error.find("QUIZPACK 1 (the media file names) holds 1048577 bytes"), std::string::npos) << error;
}

TEST(QuizProgramReader, DamagedDirectoriesAndSectionsAreRefused) {
  const struct {
    const char* what;
    size_t at;  // from the section header, or from the start of the file when above 1000
    uint32_t value;
    const char* expected;
  } cases[] = {
      {"a resource directory outside every section", 1000 + 0x80 + 24 + 96 + 16, 0x9000,
       "the resource directory lies past the end"},
      {"a section whose data starts past the file", 20, 0x00100000, "the resource directory lies past the end"},
      {"a directory of 65535 entries", 1000 + headersSize + 12, 0xFFFF, "the resource directory lies past the end"},
  };
  for (const auto& c : cases) {
    Layout layout;
    std::vector<uint8_t> program = buildProgram(quizResources(), layout);
    if (c.at >= 1000) {
      put16(program, c.at - 1000, c.value);
    } else {
      put32(program, layout.sectionHeader + c.at, c.value);
    }
    QuizResources resources;
    std::string error;
    EXPECT_FALSE(readQuizProgramBytes(program.data(), program.size(), resources, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

// A crafted resource section: a root of `types` named entries, the last
// `typed` of them named typeName and the others the same name of
// `nameLength` characters, all pointing at the same directory below; that directory holds `ids` entries of IMG 401 (or of
// PATCH 104 when `patch`), all leading to one language and one data entry
// of `dataSize` bytes.
std::vector<uint8_t> craftedProgram(size_t types, size_t typed, size_t nameLength, const std::u16string& typeName, size_t ids,
                                    size_t dataSize, uint32_t id) {
  std::vector<uint8_t> rsrc;
  auto grow = [&rsrc](size_t n) {
    size_t at = rsrc.size();
    rsrc.resize(at + n, 0);
    return at;
  };
  size_t root = grow(16 + 8 * types);
  size_t names = grow(16 + 8 * ids);
  size_t languages = grow(16 + 8);
  size_t dataEntry = grow(16);
  size_t longName = grow(2 + 2 * nameLength);
  size_t shortName = grow(2 + 2 * typeName.size());
  size_t data = grow((dataSize + 7) & ~size_t{7});
  put16(rsrc, root + 12, static_cast<uint32_t>(types));
  for (size_t i = 0; i < types; ++i) {
    put32(rsrc, root + 16 + 8 * i, 0x80000000u | static_cast<uint32_t>(i + typed < types ? longName : shortName));
    put32(rsrc, root + 20 + 8 * i, 0x80000000u | static_cast<uint32_t>(names));
  }
  put16(rsrc, longName, static_cast<uint32_t>(nameLength));
  for (size_t c = 0; c < nameLength; ++c) put16(rsrc, longName + 2 + 2 * c, u'I');
  put16(rsrc, shortName, static_cast<uint32_t>(typeName.size()));
  for (size_t c = 0; c < typeName.size(); ++c) put16(rsrc, shortName + 2 + 2 * c, typeName[c]);
  put16(rsrc, names + 14, static_cast<uint32_t>(ids));
  for (size_t i = 0; i < ids; ++i) {
    put32(rsrc, names + 16 + 8 * i, id + static_cast<uint32_t>(i % 2));
    put32(rsrc, names + 20 + 8 * i, 0x80000000u | static_cast<uint32_t>(languages));
  }
  put16(rsrc, languages + 14, 1);
  put32(rsrc, languages + 20, static_cast<uint32_t>(dataEntry));
  put32(rsrc, dataEntry, sectionRva + static_cast<uint32_t>(data));
  put32(rsrc, dataEntry + 4, static_cast<uint32_t>(dataSize));
  for (size_t b = 0; b < dataSize; ++b) rsrc[data + b] = static_cast<uint8_t>(b < 6 ? "GIF89a"[b] : 'g');
  Layout layout;
  return wrapInProgram(rsrc, layout);
}

// Crafted files that once cost gigabytes or minutes: each is read or refused
// at once, with its reason. The names are compared where they lie, so even
// thousands of long ones cost nothing; counts beyond any program are refused.
TEST(QuizProgramReader, CraftedDirectoriesAreReadOrRefusedWithoutCopyingThem) {
  const struct {
    const char* what;
    size_t types, typed, nameLength;
    const char16_t* typeName;
    size_t ids, dataSize;
    uint32_t id;
    const char* expected;  // nullptr: read, with one picture
  } cases[] = {
      {"16,000 entries naming one long name", 16000, 1, 65535, u"IMG", 1, 300, 401,
       "the resource directory: 16000 entries, more than a program has (at most 4096)"},
      {"4,000 entries naming one long name", 4000, 1, 65535, u"IMG", 1, 300, 401, nullptr},
      {"4,000 entries of IMG, each the same directory of 4,000", 4000, 4000, 3, u"img", 4000, 300, 401,
       "the IMG resources: more than 16384 resource entries in all"},
      {"the same picture under 4,000 ids", 1, 1, 3, u"IMG", 4000, 300, 401, nullptr},
      {"a 100 KB picture under IMG 401 and 402, again and again", 1, 1, 3, u"IMG", 4000, 100000, 401,
       "IMG 402: the media resources together claim more bytes than the file holds"},
      {"one packed text under 4,000 ids", 1, 1, 3, u"PATCH", 4000, 100000, 104, nullptr},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> program = craftedProgram(c.types, c.typed, c.nameLength, c.typeName, c.ids, c.dataSize, c.id);
    QuizResources resources;
    std::string error;
    bool read = readQuizProgramBytes(program.data(), program.size(), resources, error);
    if (c.expected == nullptr) {
      EXPECT_TRUE(read) << c.what << ": " << error;
      EXPECT_LE(resources.mediaBytes.size(), 2u) << c.what;
    } else {
      EXPECT_FALSE(read) << c.what;
      EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
      EXPECT_TRUE(resources.mediaBytes.empty()) << c.what;
    }
  }
}

}  // namespace
