// The built player, quizpack and every quiz that quizpack made declare
// themselves as Windows expects: manifest, version information, icons at
// 16, 32 and 48 pixels, Windows 7 as OS and subsystem version, and a PE
// checksum that matches the file. Read back from the files themselves.
#include <gtest/gtest.h>

#include <windows.h>
#include <imagehlp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player_process.h"
#include "resources/version.h"
#include "windows_test_support.h"

namespace {

constexpr long long playerSizeLimit = 400 * 1024;
constexpr WORD windows7Major = 6;
constexpr WORD windows7Minor = 1;
// Language 040C (French) and code page 04E4 (1252): strings declared under another pair are not
// found, and versionString then gives an empty string.
const char* const versionBlock = "\\StringFileInfo\\040C04E4\\";

std::string player() { return environmentOr("FOBBA_PLAYER", "fobba.exe"); }
std::string quizpack() { return environmentOr("FOBBA_QUIZPACK", "quizpack.exe"); }
std::string quizedit() { return environmentOr("FOBBA_QUIZEDIT", "quizedit.exe"); }

// Empty for a missing folder as for one without programs, so a caller that loops over the result
// has to check the count first.
std::vector<std::string> programsIn(const std::string& folder) {
  std::vector<std::string> programs;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*.exe").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return programs;
  do programs.push_back(folder + "\\" + found.cFileName);
  while (FindNextFileA(search, &found));
  FindClose(search);
  return programs;
}

// Every quiz that the build made with quizpack.
std::vector<std::string> quizzes() {
  std::vector<std::string> all = programsIn(environmentOr("FOBBA_EXAMPLES", "."));
  for (const std::string& fixture : programsIn(environmentOr("FOBBA_FIXTURES", "."))) all.push_back(fixture);
  return all;
}

// A program's resources, loaded as data.
class ProgramResources {
 public:
  explicit ProgramResources(const std::string& path)
      : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ProgramResources() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;

  bool loaded() const { return module_ != nullptr; }

  // Gives an empty string when the resource is missing. The bytes are copied out, so they outlast
  // the module. FindResourceA takes the name before the type, the other way round from this
  // method.
  std::string bytes(LPCSTR type, LPCSTR name) const {
    HRSRC found = FindResourceA(module_, name, type);
    if (found == nullptr) return std::string();
    const char* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return data == nullptr ? std::string() : std::string(data, SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes the 14 bytes it has in the resource. Default alignment would
// make it 16, and each entry after the first would be read from the wrong place.
struct IconGroupEntry {  // GRPICONDIRENTRY
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The pixel sizes of icon group "A", each read from the image it names.
std::vector<int> iconSizes(const ProgramResources& resources) {
  std::vector<int> sizes;
  std::string group = resources.bytes(RT_GROUP_ICON, "A");
  if (group.size() < 6) return sizes;
  // The group opens with three words, 6 bytes in all, and the third is the number of entries.
  WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
  // An entry is read only when it lies wholly inside the group, whatever count says: three entries
  // need 6 + 3 * 14 = 48 bytes.
  for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(IconGroupEntry) <= group.size(); ++i) {
    const auto* entry = reinterpret_cast<const IconGroupEntry*>(group.data() + 6 + i * sizeof(IconGroupEntry));
    std::string image = resources.bytes(RT_ICON, MAKEINTRESOURCEA(entry->id));
    if (image.size() < sizeof(BITMAPINFOHEADER)) continue;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
    // An icon's bitmap height covers the colour image and its mask, so a 32-pixel icon has width
    // 32 and height 64. An image that does not fit this is left out, and the comparison in
    // expectWellDeclared then fails.
    if (header->biWidth * 2 == header->biHeight) sizes.push_back(header->biWidth);
  }
  return sizes;
}

std::string versionString(const std::vector<char>& info, const char* name) {
  char* value = nullptr;
  UINT length = 0;
  std::string query = std::string(versionBlock) + name;
  if (!VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || length == 0)
    return std::string();
  // value points into info and length may count the terminator, so strnlen cuts there and never
  // reads past length.
  return std::string(value, strnlen(value, length));
}

std::vector<char> versionInfo(const std::string& path) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  std::vector<char> info(size);
  // An empty vector is the one sign of failure, whether the size or the data could not be had.
  if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, info.data())) info.clear();
  return info;
}

// The PE checksum worked out here, independently of imagehlp: the file summed
// as 16-bit words with end-around carry, the checksum field left out, plus
// the file's length.
DWORD ownChecksum(const std::string& file, size_t checksumOffset) {
  uint32_t sum = 0;
  for (size_t i = 0; i < file.size(); i += 2) {
    // The field is four bytes, hence two words. checksumOffset must be even, because i moves by 2
    // and would step over an odd one.
    if (i == checksumOffset || i == checksumOffset + 2) continue;
    // The cast keeps a byte such as 0xE9 from being sign-extended to 0xFFFFFFE9. In a file of odd
    // length the last word has a high byte of 0.
    uint32_t word = static_cast<uint8_t>(file[i]);
    if (i + 1 < file.size()) word |= static_cast<uint32_t>(static_cast<uint8_t>(file[i + 1])) << 8;
    sum += word;
    // Puts the carry back at once, so the sum fits 16 bits after each word: 0xFFFF + 3 = 0x10002
    // becomes 2 + 1 = 3.
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  sum = (sum & 0xFFFF) + (sum >> 16);
  // 0xFFFF and 0 are the same sum in ones' complement; CheckSumMappedFile,
  // which takes the old checksum field back out of its sum, says 0.
  if (sum == 0xFFFF) sum = 0;
  // The length is added after the folding, so the result may well pass 16 bits.
  return sum + static_cast<DWORD>(file.size());
}

// A failed ASSERT in this helper or the next two leaves that helper only; expectWellDeclared goes
// on with its other checks.
void expectManifest(const ProgramResources& resources, bool windowed) {
  std::string manifest = resources.bytes(RT_MANIFEST, MAKEINTRESOURCEA(1));
  ASSERT_FALSE(manifest.empty());
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  for (const char* os : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                         "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
    // Looks for this exact text: the same element with other quotes or spacing would not be found.
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + os + "\"/>"), std::string::npos) << os;
  }
  EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos) << "the player keeps the classic controls";
  if (!windowed) return;
  // The match begins at the end of the opening tag, so a namespace declared inside that tag does
  // not matter.
  EXPECT_NE(manifest.find(">false</dpiAware>"), std::string::npos);
  EXPECT_NE(manifest.find(">true</gdiScaling>"), std::string::npos);
}

void expectVersion(const std::string& path) {
  std::vector<char> info = versionInfo(path);
  ASSERT_FALSE(info.empty());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  const WORD numbers[] = {FOBBA_VERSION_NUMBERS};
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(numbers[1], numbers[0])));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(numbers[3], numbers[2])));
  EXPECT_EQ(versionString(info, "ProductName"), "Fobba");
  EXPECT_EQ(versionString(info, "FileVersion"), FOBBA_VERSION_TEXT);
  EXPECT_EQ(versionString(info, "ProductVersion"), FOBBA_VERSION_TEXT);
  EXPECT_FALSE(versionString(info, "FileDescription").empty());
}

void expectHeaders(const std::string& path) {
  std::string file = readFileBytes(path);
  ASSERT_GT(file.size(), 0x40u);
  // The DOS header, 0x40 bytes long, keeps the offset of the PE header at 0x3C.
  LONG peOffset = *reinterpret_cast<const LONG*>(file.data() + 0x3C);
  ASSERT_LT(static_cast<size_t>(peOffset) + sizeof(IMAGE_NT_HEADERS32), file.size());
  // The fields up to the checksum are laid out alike in the 32- and 64-bit headers.
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(file.data() + peOffset);
  const IMAGE_OPTIONAL_HEADER32& optional = headers->OptionalHeader;
  EXPECT_EQ(optional.MajorOperatingSystemVersion, windows7Major);
  EXPECT_EQ(optional.MinorOperatingSystemVersion, windows7Minor);
  EXPECT_EQ(optional.MajorSubsystemVersion, windows7Major);
  EXPECT_EQ(optional.MinorSubsystemVersion, windows7Minor);
  EXPECT_EQ(headers->FileHeader.PointerToSymbolTable, 0u) << "shipped stripped";

  DWORD stored = 0;
  DWORD computed = 0;
  // Gives both the checksum in the header and the one worked out from the file. A file that never
  // got one has 0 stored and fails below.
  ASSERT_EQ(MapFileAndCheckSumA(path.c_str(), &stored, &computed), static_cast<DWORD>(CHECKSUM_SUCCESS));
  EXPECT_EQ(stored, computed);
  // The signature and file header take 24 bytes and CheckSum lies 64 into the optional header, so
  // with peOffset 128 the field is at 216.
  size_t checksumOffset = peOffset + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                          offsetof(IMAGE_OPTIONAL_HEADER32, CheckSum);
  EXPECT_EQ(stored, ownChecksum(file, checksumOffset));
}

void expectWellDeclared(const std::string& path, bool windowed) {
  SCOPED_TRACE(path);
  ProgramResources resources(path);
  // Must stop here: with a null module FindResourceA would search the test program itself, and its
  // resources would be judged instead.
  ASSERT_TRUE(resources.loaded());
  expectManifest(resources, windowed);
  expectVersion(path);
  // The order counts too: smallest first, as the entries stand in the group.
  EXPECT_EQ(iconSizes(resources), (std::vector<int>{16, 32, 48}));
  expectHeaders(path);
}

TEST(ProgramFiles, PlayerAndQuizpackDeclareThemselves) {
  expectWellDeclared(player(), true);
  expectWellDeclared(quizpack(), false);
}

// The editor is never elevated, nor guessed to be an installer by its name.
TEST(ProgramFiles, TheEditorRunsAsTheTeacher) {
  ProgramResources editor(quizedit());
  ASSERT_TRUE(editor.loaded());
  std::string manifest = editor.bytes(RT_MANIFEST, MAKEINTRESOURCEA(1));
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
  // The opposite of what expectManifest asks, so the editor cannot go through expectWellDeclared.
  EXPECT_NE(manifest.find("Common-Controls"), std::string::npos);
}

TEST(ProgramFiles, EveryQuizKeepsThePlayersDeclarationsWithAFreshChecksum) {
  ProgramResources bare(player());
  ASSERT_TRUE(bare.loaded());
  std::vector<std::string> all = quizzes();
  // With a wrong or empty folder the loop would check nothing and the test would pass.
  ASSERT_GE(all.size(), 5u);
  for (const std::string& quiz : all) {
    expectWellDeclared(quiz, true);
    ProgramResources resources(quiz);
    // The same bytes as the player's: no quiz title, no author.
    EXPECT_EQ(resources.bytes(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO)),
              bare.bytes(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO))) << quiz;
  }
}

TEST(ProgramFiles, PlayerIsSmall) {
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  ASSERT_TRUE(GetFileAttributesExA(player().c_str(), GetFileExInfoStandard, &attributes));
  // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined. A
  // size of exactly 409,600 bytes already fails.
  long long size = (static_cast<long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
  EXPECT_LT(size, playerSizeLimit);
}

}  // namespace
