// Quizzes with missing or damaged resources: the player reports what it could
// not read, opens with what it has, and ends normally.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codec/lzw.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

// Builds quiz programs whose PATCH resources 104 and 105 are absent or spoiled, runs them and
// compares the message boxes, caption and exit code with what is expected. Resource bytes are
// taken from a fixture or compressed from literal text, then written into a copy of the player,
// which is started and observed until it ends. An intact fixture goes through the same run as the
// baseline.
const char* quizTextMessage = "Erreur dans le d\xE9" "cryptage des reponses";
// The literals break after \xE9 because a hex escape takes every hex digit that follows, and the c
// of "cryptage" is one.
const char* codesMessage = "Erreur dans le d\xE9" "cryptage des codes";

std::string fixture(const std::string& name) { return environmentOr("FOBBA_FIXTURES", ".") + "\\" + name; }

std::vector<uint8_t> pack(const std::string& text) {
  uint8_t* stream = nullptr;
  int32_t length = 0;
  lzwEncode(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()), &stream, &length);
  std::vector<uint8_t> bytes(stream, stream + length);
  lzwRelease(stream);
  return bytes;
}

// Gives an empty vector when the program cannot be loaded or has no such resource. The bytes are
// copied before FreeLibrary, since the locked pointer leads into the mapped module.
std::vector<uint8_t> fixturePatch(const std::string& fixtureName, int id) {
  std::vector<uint8_t> bytes;
  HMODULE module = LoadLibraryExA(fixture(fixtureName).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC found = module != nullptr ? FindResourceA(module, MAKEINTRESOURCEA(id), "PATCH") : nullptr;
  if (found != nullptr) {
    const uint8_t* data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    bytes.assign(data, data + SizeofResource(module, found));
  }
  if (module != nullptr) FreeLibrary(module);
  return bytes;
}

// Writes a quiz from the bare player and the given PATCH resources; a null one
// is left out. (Wine's resource updater cannot delete a resource from a copy.)
bool makeQuiz(const std::string& target, const std::vector<uint8_t>* quizText, const std::vector<uint8_t>* codes) {
  if (!CopyFileA(environmentOr("FOBBA_PLAYER", "fobba.exe").c_str(), target.c_str(), FALSE)) return false;
  HANDLE update = BeginUpdateResourceA(target.c_str(), FALSE);
  if (update == nullptr) return false;
  bool ok = true;
  int id = 104;
  for (const std::vector<uint8_t>* bytes : {quizText, codes}) {
    if (bytes != nullptr)
      ok = ok && UpdateResourceA(update, "PATCH", MAKEINTRESOURCEA(id), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                 const_cast<uint8_t*>(bytes->data()), static_cast<DWORD>(bytes->size()));
    // The id advances for a null resource too, so the codes stay at 105 when the quiz text is left
    // out.
    ++id;
  }
  // After a failed update the second argument is true, which discards the changes.
  return EndUpdateResourceA(update, !ok) && ok;
}

// The initial values stand when the player does not start or shows no window: STILL_ACTIVE is 259,
// so a check for exit code 0 then fails.
struct QuizRun {
  std::vector<SeenMessageBox> boxes;
  std::string caption;
  DWORD exitCode = STILL_ACTIVE;
};

QuizRun runQuiz(const std::string& quiz, const std::string& name) {
  QuizRun run;
  std::string work = makeWorkFolder(name);
  PlayerProcess process(quiz, work, name + ".exe");
  if (!process.started()) return run;
  HWND window;
  {
    MessageBoxWatcher watcher(process.id());
    window = process.waitForMainWindow();
    // Leaves time for a box that comes up after the main window; the list is read while the
    // watcher still exists.
    Sleep(300);
    run.boxes = watcher.seen();
  }
  if (window == nullptr) return run;
  run.caption = windowText(window);
  run.exitCode = process.closeAndWait(window);
  return run;
}

TEST(QuizResources, FixtureOpensWithItsTitle) {
  QuizRun run = runQuiz(fixture("text.exe"), "title");
  EXPECT_TRUE(run.boxes.empty());
  EXPECT_EQ(run.caption, "Capitales d'Europe");
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(QuizResources, MissingQuizTextGivesOneMessageAndTheDefaultTitle) {
  std::string copy = makeWorkFolder("no104") + "\\source.exe";
  std::vector<uint8_t> codes = fixturePatch("text.exe", 105);
  ASSERT_TRUE(makeQuiz(copy, nullptr, &codes));
  QuizRun run = runQuiz(copy, "no104");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "Fobba");
  EXPECT_EQ(run.boxes[0].text, quizTextMessage);
  EXPECT_EQ(run.caption, "nom du fobba");
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(QuizResources, MissingCodesGiveTheirMessageAndKeepTheQuiz) {
  std::string copy = makeWorkFolder("no105") + "\\source.exe";
  std::vector<uint8_t> quizText = fixturePatch("text.exe", 104);
  ASSERT_TRUE(makeQuiz(copy, &quizText, nullptr));
  QuizRun run = runQuiz(copy, "no105");
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, "Fobba");
  EXPECT_EQ(run.boxes[0].text, codesMessage);
  EXPECT_EQ(run.caption, "Capitales d'Europe");
  EXPECT_EQ(run.exitCode, 0u);
}

TEST(QuizResources, DamagedQuizTextsOpenWithAMessageAndEndNormally) {
  // The lengths are explicit because a string built from a bare literal would stop at its first
  // zero byte.
  const std::string wellFormed =
      std::string("\x00\x01\x02\x01", 4) + "Abime|A|H|||PARIS|Capitale ?|ROME|Capitale ?|" + std::string("\x00", 1) +
      "\x5A\x5F\x96";
  std::vector<uint8_t> whole = pack(wellFormed);
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + whole.size() / 2);
  std::vector<uint8_t> random;
  // A fixed formula gives the same bytes on each run: 13, 151, 38 and so on, all below 251.
  for (int i = 0; i < 300; ++i) random.push_back(static_cast<uint8_t>((i * 7919 + 13) % 251));
  // Here the compressed stream is complete and the text inside it stops mid-field, whereas "cut"
  // halves the stream itself.
  std::vector<uint8_t> endsEarly = pack(std::string("\x00\x01\x02\x01", 4) + "Abime|A|H|||PARIS|Capit");
  // The third byte is 255 where the well-formed text has 2, with only a few fields after it.
  std::vector<uint8_t> count255 = pack(std::string("\x00\x02\xFF\x02", 4) + "Beaucoup|A|H|a|b|X|Y|q|");
  std::vector<uint8_t> codes = fixturePatch("text.exe", 105);
  struct Case {
    const char* name;
    const std::vector<uint8_t>* bytes;
    const char* caption;
  } cases[] = {
      {"cut", &cut, "nom du fobba"},
      {"random", &random, nullptr},  // may decode to anything: only the message is sure
      {"early", &endsEarly, "Abime"},
      {"count255", &count255, "Beaucoup"},
  };
  for (const Case& c : cases) {
    std::string copy = makeWorkFolder(c.name) + "\\source.exe";
    ASSERT_TRUE(makeQuiz(copy, c.bytes, &codes)) << c.name;
    QuizRun run = runQuiz(copy, c.name);
    // Further boxes are allowed, but the first must be the quiz text message. An empty list ends
    // the whole test, as boxes[0] would not exist.
    ASSERT_FALSE(run.boxes.empty()) << c.name;
    EXPECT_EQ(run.boxes[0].text, quizTextMessage) << c.name;
    if (c.caption != nullptr) {
      EXPECT_EQ(run.caption, c.caption) << c.name;
    }
    EXPECT_EQ(run.exitCode, 0u) << c.name;
  }
}

}  // namespace
