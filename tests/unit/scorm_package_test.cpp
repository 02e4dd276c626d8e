/*
 * Checks the archive writer, the manifest and the package made from both. Archives are read back
 * by a small reader written here, which follows the offsets stored in the archive, and once by
 * Python, so that writer and reader cannot merely agree on the same mistake. The package test
 * compiles a real quiz and compares the stored manifest with one formed from the same title and
 * identity, which ties the parts together. The tests that need files put them in a folder of their
 * own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../tools/quizpack/byte_order.h"
#include "../../tools/quizpack/scorm_package.h"
#include "../../tools/quizpack/web_page.h"
#include "../../tools/quizpack/zip_writer.h"
#include "quizpack_test_support.h"
#include "quiz/quiz_identity.h"

namespace {

// The caller must leave room after offset for the whole field it reads.
const uint8_t* at(const std::string& bytes, size_t offset) { return reinterpret_cast<const uint8_t*>(bytes.data()) + offset; }

struct ReadEntry {
  std::string name, bytes;
  uint32_t crc;
  uint16_t flags;
};

// Reads an archive back as an unzip does: from the end record to the central
// directory, and from each central entry to its local header and bytes.
std::vector<ReadEntry> readZip(const std::string& archive) {
  std::vector<ReadEntry> entries;
  // An end record without a comment takes 22 bytes, so anything shorter holds no archive. The
  // empty result makes the callers' size checks fail before they index an entry.
  if (archive.size() < 22) return entries;
  const size_t end = archive.size() - 22;
  // EXPECT rather than ASSERT, which needs a function returning void: a mismatch is recorded and
  // reading goes on.
  EXPECT_EQ(littleEndian32(at(archive, end)), 0x06054b50u);
  const uint16_t count = littleEndian16(at(archive, end + 10));
  size_t central = littleEndian32(at(archive, end + 16));
  // The central directory must end exactly where the end record begins, with no gap or overlap.
  EXPECT_EQ(central + littleEndian32(at(archive, end + 12)), end);
  for (uint16_t i = 0; i < count; ++i) {
    EXPECT_EQ(littleEndian32(at(archive, central)), 0x02014b50u);
    ReadEntry entry;
    entry.flags = littleEndian16(at(archive, central + 8));
    EXPECT_EQ(littleEndian16(at(archive, central + 10)), 0);  // stored
    entry.crc = littleEndian32(at(archive, central + 16));
    const uint32_t size = littleEndian32(at(archive, central + 24));
    const uint16_t nameLength = littleEndian16(at(archive, central + 28));
    const uint32_t local = littleEndian32(at(archive, central + 42));
    entry.name = archive.substr(central + 46, nameLength);
    EXPECT_EQ(littleEndian32(at(archive, local)), 0x04034b50u);
    EXPECT_EQ(archive.substr(local + 30, nameLength), entry.name);
    // The extra field's length comes from the local header, since it may differ from the one in
    // the central entry. The size read at 24 is the uncompressed one, which equals the bytes
    // present because entries are stored.
    entry.bytes = archive.substr(local + 30 + nameLength + littleEndian16(at(archive, local + 28)), size);
    entries.push_back(entry);
    // An entry is 46 fixed bytes, then its name, extra field and comment; leaving out one of the
    // three lengths would put the next signature check in the wrong place.
    central += 46 + nameLength + littleEndian16(at(archive, central + 30)) + littleEndian16(at(archive, central + 32));
  }
  return entries;
}

TEST(ZipWriter, CrcOfTheCheckValuesOfTheStandard) {
  EXPECT_EQ(crc32Of("", 0), 0u);
  EXPECT_EQ(crc32Of("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(crc32Of("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
}

TEST(ZipWriter, EntriesComeBackWholeInTheirOrder) {
  // The length is given because the text starts with a zero byte, which would otherwise end it.
  // The line end and 0x1A would show any text-mode translation.
  const std::string binary("\x00\xFF\r\n\x1A", 5);
  const std::vector<ZipEntry> entries = {
      {"imsmanifest.xml", "<manifest/>"}, {"empty.txt", ""}, {"dossier/page.html", binary}, {"\xC3\xA9t\xC3\xA9.txt", "a"}};
  std::string archive, error;
  ASSERT_TRUE(makeZip(entries, archive, error)) << error;
  std::vector<ReadEntry> read = readZip(archive);
  ASSERT_EQ(read.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(read[i].name, entries[i].name);
    EXPECT_EQ(read[i].bytes, entries[i].bytes);
    EXPECT_EQ(read[i].crc, crc32Of(entries[i].bytes.data(), entries[i].bytes.size()));
  }
  EXPECT_EQ(read[0].flags, 0);
  EXPECT_EQ(read[3].flags, 1 << 11);  // the UTF-8 name says so
  // A second run must give the same bytes, so nothing that varies between runs, such as the
  // current time, may enter the archive.
  std::string again;
  ASSERT_TRUE(makeZip(entries, again, error));
  EXPECT_EQ(again, archive);  // one set of files, one archive
}

// Python's zipfile is an unzip of its own: it checks every entry's CRC and reads the names.
TEST(ZipWriter, PythonsZipfileReadsTheArchive) {
  const fs::path path = testFolder() / "package.zip";
  std::string archive, error;
  // 70000 is above 65535, so a size cut to 16 bits would show up as 4464.
  ASSERT_TRUE(makeZip({{"imsmanifest.xml", "<manifest/>"}, {"quiz.html", std::string(70000, 'x')}}, archive, error));
  writeText(path, archive);
  const std::string command = "/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                              "assert z.testzip() is None; print(*[i.filename + ':' + str(i.file_size) for i in z.infolist()])\" " +
                              path.string();
  FILE* run = popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  char line[256] = {};
  std::string out = fgets(line, sizeof line, run) != nullptr ? line : "";
  // A failed assert or an exception in the script gives a nonzero exit status, so this covers the
  // CRC check as well as the run itself.
  EXPECT_EQ(pclose(run), 0);
  EXPECT_EQ(out, "imsmanifest.xml:11 quiz.html:70000\n");
}

TEST(ScormManifest, EscapesTheTitleAndTakesItsIdentifiersFromTheQuiz) {
  // The byte 0x01 may not stand in XML 1.0 even when escaped, so it becomes the space expected
  // before the closing tag.
  const std::string manifest = scormManifest("Tom & Jerry <\"l'\xC3\xA9t\xC3\xA9\">\x01", "0123456789abcdef", "quiz.html");
  EXPECT_NE(manifest.find("<title>Tom &amp; Jerry &lt;&quot;l&apos;\xC3\xA9t\xC3\xA9&quot;&gt; </title>"), std::string::npos);
  EXPECT_EQ(manifest.find("Tom & Jerry"), std::string::npos);
  EXPECT_NE(manifest.find("<schema>ADL SCORM</schema>"), std::string::npos);
  EXPECT_NE(manifest.find("<schemaversion>1.2</schemaversion>"), std::string::npos);
  EXPECT_NE(manifest.find("<manifest identifier=\"fobba-0123456789abcdef\""), std::string::npos);
  EXPECT_NE(manifest.find("type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"quiz.html\""), std::string::npos);
  EXPECT_NE(manifest.find("<file href=\"quiz.html\"/>"), std::string::npos);
  EXPECT_NE(scormManifest("", "0123456789abcdef", "q.html").find("<title>Quiz Fobba</title>"), std::string::npos);
}

TEST(ScormPackage, PageNamesArePlainAscii) {
  // Folders go and .html replaces .zip. Accented letters lose their accent, and a run of other
  // characters becomes one hyphen: the space, dash and space before "5e" give "Geographie-5e".
  // When nothing usable is left, the name is "quiz".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"capitales.zip", "capitales.html"},
      {"classe/Capitales d'Europe.zip", "Capitales-d-Europe.html"},
      {"/home/prof/G\xC3\xA9ographie \xE2\x80\x93 5e.zip", "Geographie-5e.html"},
      {"\xC5\x92uvres_choisies.zip", "OEuvres_choisies.html"},
      {"\xE2\x82\xAC.zip", "quiz.html"},
      {"--.zip", "quiz.html"},
      {"bad\xFF" "byte.zip", "bad-byte.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(packagePageName(c.first), c.second) << c.first;
}

TEST(ScormPackage, HoldsTheManifestAtItsRootAndThePageAsBuildHtmlWritesIt) {
  const fs::path folder = testFolder();
  writeText(folder / "q.quiz",
            "title: Tom & Jerry <\"l'\xC3\xA9t\xC3\xA9\">\nlayout: text\nanswers: 1\n\nquestion: Qui ?\nanswer: TOM\n");
  CompiledQuiz quiz;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(compileQuiz((folder / "q.quiz").string(), quiz, errors, warnings)) << testing::PrintToString(errors);
  // Any text will do for the page, since packaging must store it byte for byte.
  const std::string page = "<html>the page</html>";
  std::string archive, error;
  ASSERT_TRUE(makeScormPackage(page, quiz, "q.html", archive, error)) << error;
  std::vector<ReadEntry> read = readZip(archive);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "imsmanifest.xml");
  EXPECT_EQ(read[1].name, "q.html");
  EXPECT_EQ(read[1].bytes, page);
  // Worked out here from both compiled texts, so the comparison below fails if the package takes
  // its identity from anything else.
  const std::string identity =
      quizIdentity(quiz.quizText.data(), quiz.quizText.size(), quiz.codesText.data(), quiz.codesText.size());
  EXPECT_EQ(read[0].bytes, scormManifest("Tom & Jerry <\"l'\xC3\xA9t\xC3\xA9\">", identity, "q.html"));
}

}  // namespace
