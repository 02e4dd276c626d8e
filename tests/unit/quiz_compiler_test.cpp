// quizpack build without the resource API: media, errors and packed texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/media_type.h"
#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_printer.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "../../tools/quizpack/quiz_scan.h"
#include "quiz/quiz_text.h"
#include "quizpack_test_support.h"

namespace {

// The reason expected for a file that holds the eight bytes of the PNG signature and nothing more:
// it counts as a PNG by its first bytes, but no header follows to give a size.
const char* const pngSignatureOnly = "its header is damaged or cut short: it gives no size";

// Four bad media in one source must give four errors, in source order: the compiler goes on after
// the first one.
TEST(QuizpackCompiler, RefusesMissingOrUnsuitableMedia) {
  fs::path folder = testFolder();
  writeText(folder / "sound.png", "\x89PNG\r\n\x1A\n");
  writeText(folder / "song.mp3", mediaBytes(".mp3"));
  writeText(folder / "empty.gif", "");
  writeText(folder / "q.quiz",
            "title: T\nlayout: pictures\nhints: both\n"
            "question: a\nanswer: A\nmedia: nowhere.jpg\n"
            "question: b\nanswer: B\nmedia: song.mp3\n"
            "question: c\nanswer: C\nmedia: sound.png\nanswer-picture: empty.gif\n");
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  // Messages begin with the path as UTF-8, so the expected text is built from the same form.
  std::string path = (folder / "q.quiz").u8string();
  EXPECT_FALSE(compileFile(folder / "q.quiz", quiz, errors));
  EXPECT_EQ(joined(errors), path + ":6: media file 'nowhere.jpg' not found\n" +
                                path + ":9: 'song.mp3' is not a BMP, GIF, JPEG or PNG picture\n" +
                                path + ":12: 'sound.png' cannot be decoded as a picture: " + pngSignatureOnly + "\n" +
                                path + ":13: 'empty.gif' is not a BMP, GIF, JPEG or PNG picture\n");
}

TEST(QuizpackCompiler, VideoQuizzesTakeAviAndMp4Alike) {
  fs::path folder = testFolder();
  fs::path source = layOut(folder, "v.quiz",
                           "title: T\nlayout: video\n"
                           "question: a\nanswer: A\nmedia: a.avi\n"
                           "question: b\nanswer: B\nmedia: b.mp4\n"
                           "question: c\nanswer: C\nmedia: c.mp3\n");
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  EXPECT_FALSE(compileFile(source, quiz, errors));
  EXPECT_EQ(joined(errors), source.u8string() + ":11: 'c.mp3' is not an AVI or MP4 video\n");
}

// A sound, a film or a photo that begins as an MP4 does is refused, and the
// message says what the file is.
TEST(QuizpackCompiler, AnMp4OfTheWrongKindIsRefusedByName) {
  fs::path folder = testFolder();
  fs::path video = layOut(folder, "v.quiz",
                          "title: T\nlayout: video\n"
                          "question: a\nanswer: A\nmedia: a.m4v\n"
                          "question: b\nanswer: B\nmedia: b.m4a\n"
                          "question: c\nanswer: C\nmedia: c.mov\n");
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  EXPECT_FALSE(compileFile(video, quiz, errors));
  EXPECT_EQ(joined(errors), video.u8string() + ":8: 'b.m4a' is an M4A sound (MPEG-4 audio), not an AVI or MP4 video\n" +
                                video.u8string() + ":11: 'c.mov' is a QuickTime video (MOV), not an AVI or MP4 video\n");
  fs::path pictures = layOut(folder, "p.quiz",
                             "title: T\nlayout: pictures\n"
                             "question: a\nanswer: A\nmedia: a.heic\n"
                             "question: b\nanswer: B\nmedia: b.avif\n");
  // Emptied so that the comparison below concerns the second quiz alone.
  errors.clear();
  EXPECT_FALSE(compileFile(pictures, quiz, errors));
  EXPECT_EQ(joined(errors),
            pictures.u8string() + ":5: 'a.heic' is an HEIC photo, not a BMP, GIF, JPEG or PNG picture\n" +
                pictures.u8string() + ":8: 'b.avif' is an AVIF picture, not a BMP, GIF, JPEG or PNG picture\n");
}

// A source that cannot be opened is reported without a line number, a mistake inside one with its
// line.
TEST(QuizpackCompiler, ReportsSourceErrorsWithTheFileName) {
  fs::path folder = testFolder();
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  EXPECT_FALSE(compileFile(folder / "absent.quiz", quiz, errors));
  EXPECT_EQ(joined(errors), (folder / "absent.quiz").u8string() + ": cannot be read\n");
  errors.clear();
  // The test does not create a.mp3, yet no message about it is expected: with an error in the
  // source itself, only that error is reported.
  writeText(folder / "bad.quiz", "title: T\nlayout: sound\nquestion: q\nanswer: a\nmedia: a.mp3\nsize: 3\n");
  EXPECT_FALSE(compileFile(folder / "bad.quiz", quiz, errors));
  EXPECT_EQ(joined(errors), (folder / "bad.quiz").u8string() + ":6: unknown key 'size'\n");
}

// Text that packs badly: a different byte sequence in every field.
std::string scrambled(int seed) {
  std::string text;
  // The xorshift steps below would stay at zero for ever if the state were zero. The seeds used
  // here run from 0 to 383, too small to make this sum wrap round to it.
  uint32_t state = 2463534242u + seed;
  // 259 bytes is the longest text the player keeps, so no field is over its own limit.
  for (int i = 0; i < 259; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The bytes run from '!' (33) to 'z' (33 + 89 = 122), so a field holds no space, control
    // character or bar that could change how it is read.
    text += static_cast<char>('!' + state % 90 == '|' ? '#' : '!' + state % 90);
  }
  return text;
}

// Respects the limit of 96 questions and of 259 bytes per text, so that the total size is what
// fails: 96 questions of 4 fields of 259 bytes make 99456 bytes before packing.
TEST(QuizpackCompiler, RefusesAQuizTooLongToPack) {
  fs::path folder = testFolder();
  std::string source = "title: T\nanswers: 2\nlayout: sound\nhints: text\n";
  for (int i = 0; i < 96; ++i) {
    // Seeds 4i to 4i + 3 give every field its own text; repeated fields would pack well and might
    // let the quiz through.
    source += "question: " + scrambled(4 * i) + "\nanswer: " + scrambled(4 * i + 1) + "\nanswer2: " +
              scrambled(4 * i + 2) + "\nhint: " + scrambled(4 * i + 3) + "\n";
  }
  writeText(folder / "long.quiz", source);
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  EXPECT_FALSE(compileFile(folder / "long.quiz", quiz, errors));
  // Stops the test if the list is empty, because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u) << joined(errors);
  EXPECT_NE(errors[0].find("is too long to pack"), std::string::npos) << errors[0];
}

TEST(QuizpackCompiler, PackedTextsUnpackToThemselves) {
  // A single byte, a long run that packs very well and 518 bytes that pack badly: three shapes
  // that put different demands on the packer.
  for (const std::string& text : {std::string("a"), std::string(5000, 'z'), scrambled(1) + scrambled(2)}) {
    std::vector<uint8_t> packed;
    ASSERT_TRUE(packText(text, packed));
    UnpackedText back = unpacked(packed);
    // Zero is the result of a successful unpacking; the bytes are compared as well, since the
    // result alone does not prove that the text came back whole.
    EXPECT_EQ(back.result, 0);
    EXPECT_EQ(std::string(back.bytes.begin(), back.bytes.end()), text);
  }
}

}  // namespace
