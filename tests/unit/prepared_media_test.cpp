// The media kept between builds: a picture is made once while its file stays
// as it was, made again once the file changes, and a build that takes them
// stores the same bytes as one that reads every file itself.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../../tools/quizpack/prepared_media.h"
#include "quizpack_test_support.h"

namespace {

// Depends on writeText storing the string unchanged: a carriage return added before each line feed
// would damage a PNG.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  writeText(path, std::string(bytes.begin(), bytes.end()));
}

// The background is the one q.quiz declares in the last test. Were they to differ, the build there
// would find no kept picture for its request and make a second one.
const PictureRequest madeToMeasure{{90, 95, 150}, 260, false};

// preparedCount tells how often a medium was made, not how many are held, so a count that stays
// the same after a load shows that the kept bytes were used.
TEST(PreparedMedia, APictureIsMadeOnceWhileItsFileStaysAsItWas) {
  fs::path folder = testFolder();
  writeBytes(folder / "a.png", samples::png(samples::gradient(600, 300, 3)));
  PreparedMedia prepared;
  std::vector<uint8_t> first, again, direct;
  std::string message;
  ASSERT_TRUE(prepared.load(folder.u8string(), "a.png", 1, madeToMeasure, first, message)) << message;
  // The same file is named by its full path this time and must still lead to the same kept
  // picture.
  ASSERT_TRUE(prepared.load(folder.u8string(), (folder / "a.png").u8string(), 1, madeToMeasure, again, message));
  EXPECT_EQ(prepared.preparedCount(), 1);
  EXPECT_EQ(first, again);
  // loadMedium keeps nothing, so it gives the reference: keeping a picture must not alter its
  // bytes.
  ASSERT_TRUE(loadMedium(folder.u8string(), "a.png", 1, madeToMeasure, direct, message));
  EXPECT_EQ(first, direct);
  // Another background is another picture.
  PictureRequest other = madeToMeasure;
  other.background = {0, 0, 0};
  ASSERT_TRUE(prepared.load(folder.u8string(), "a.png", 1, other, again, message));
  EXPECT_EQ(prepared.preparedCount(), 2);
  // A changed file is read again.
  writeBytes(folder / "a.png", samples::png(samples::gradient(300, 600, 3)));
  // Moves the time on by five seconds, as both writes could otherwise fall within one tick of the
  // file system's clock and look like the same file.
  fs::last_write_time(folder / "a.png", fs::last_write_time(folder / "a.png") + std::chrono::seconds(5));
  ASSERT_TRUE(prepared.load(folder.u8string(), "a.png", 1, madeToMeasure, again, message));
  EXPECT_EQ(prepared.preparedCount(), 3);
  EXPECT_NE(first, again);
}

// A refusal is a result like any other while the file stays the same: two loads, one attempt, the
// same message. A missing file must not be remembered that way, or the picture written afterwards
// would never be found.
TEST(PreparedMedia, RefusalsAreKeptButAMissingFileIsAskedForAgain) {
  fs::path folder = testFolder();
  writeText(folder / "lettre.jpg", "PK\x03\x04 not a picture");
  PreparedMedia prepared;
  std::vector<uint8_t> bytes;
  std::string message, again;
  EXPECT_FALSE(prepared.load(folder.u8string(), "lettre.jpg", 1, madeToMeasure, bytes, message));
  EXPECT_FALSE(prepared.load(folder.u8string(), "lettre.jpg", 1, madeToMeasure, bytes, again));
  EXPECT_EQ(message, again);
  EXPECT_EQ(prepared.preparedCount(), 1);
  EXPECT_FALSE(prepared.load(folder.u8string(), "absente.jpg", 1, madeToMeasure, bytes, message));
  EXPECT_NE(message.find("not found"), std::string::npos) << message;
  writeBytes(folder / "absente.jpg", samples::jpeg(samples::gradient(40, 40, 3)));
  EXPECT_TRUE(prepared.load(folder.u8string(), "absente.jpg", 1, madeToMeasure, bytes, message)) << message;
}

TEST(PreparedMedia, KeepsNoMoreThanItsBound) {
  fs::path folder = testFolder();
  for (const char* name : {"a.png", "b.png", "c.png"}) writeBytes(folder / name, samples::png(samples::gradient(400, 400, 3)));
  std::vector<uint8_t> bytes;
  std::string message;
  PreparedMedia probe;
  ASSERT_TRUE(probe.load(folder.u8string(), "a.png", 1, madeToMeasure, bytes, message));
  // The three files hold the same picture, so their results are equally large and two of them fill
  // the bound exactly. Loading c drops a; b and c are then taken as kept, which leaves the count
  // at 3, and a has to be made again.
  PreparedMedia prepared(bytes.size() * 2);  // room for two
  for (const char* name : {"a.png", "b.png", "c.png", "b.png", "c.png"}) {
    ASSERT_TRUE(prepared.load(folder.u8string(), name, 1, madeToMeasure, bytes, message)) << name << ": " << message;
  }
  EXPECT_EQ(prepared.preparedCount(), 3);
  ASSERT_TRUE(prepared.load(folder.u8string(), "a.png", 1, madeToMeasure, bytes, message));
  EXPECT_EQ(prepared.preparedCount(), 4);  // the oldest went
}

// A build that takes the kept media stores what a build of its own would.
TEST(PreparedMedia, ABuildTakesTheKeptPictures) {
  fs::path folder = testFolder();
  writeBytes(folder / "a.png", samples::png(samples::gradient(600, 300, 3)));
  writeText(folder / "q.quiz", "title: T\nlayout: pictures\nbackground: 90 95 150\n\nquestion: Q\nanswer: A\nmedia: a.png\n");
  PreparedMedia prepared;
  std::vector<uint8_t> bytes;
  std::string message;
  ASSERT_TRUE(prepared.load(folder.u8string(), "a.png", 1, madeToMeasure, bytes, message)) << message;
  CompiledQuiz kept, own;
  std::vector<std::string> errors, warnings;
  CompileOptions options;
  // Only the first build is given the kept media. The second runs with default options and so does
  // all its work itself.
  options.prepared = &prepared;
  ASSERT_TRUE(compileQuiz((folder / "q.quiz").u8string(), kept, errors, warnings, options)) << errors[0];
  ASSERT_TRUE(compileQuiz((folder / "q.quiz").u8string(), own, errors, warnings));
  // Still the one picture made before either build: the first took it, and the second never
  // touched this object.
  EXPECT_EQ(prepared.preparedCount(), 1);
  ASSERT_EQ(kept.media.size(), 1u);
  EXPECT_EQ(kept.media[0].bytes, own.media[0].bytes);
}

}  // namespace
