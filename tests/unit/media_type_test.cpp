// Recognising media files by their first bytes.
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

// The signatures need different lengths of prefix: two bytes settle a BMP, while GIF needs its
// full version, so GIF90a is refused though it starts like the others. Empty input gives none,
// whereas bytes that match nothing, or stop too early such as "RIFF" alone, give other.
TEST(MediaType, RecognisesFilesByTheirFirstBytes) {
  struct Case {
    std::string bytes;
    MediaType type;
  };
  // Rows holding zero bytes pass an explicit length, since a std::string built from a plain
  // literal stops at the first zero. The literals are split after a hex escape because letters
  // such as A or f would be read as more hex digits. For MP3 frames the layer bits decide: 0xFB
  // and 0xF3 both carry 01 there, 0xF9 carries 00.
  const std::vector<Case> cases = {
      {"", MediaType::none},
      {"BM\x36", MediaType::bmp},
      {"GIF87a", MediaType::gif},
      {"GIF89a", MediaType::gif},
      {"GIF90a", MediaType::other},
      {"\xFF\xD8\xFF\xE1", MediaType::jpeg},
      {"\x89PNG\r\n", MediaType::png},
      {"ID3\x04", MediaType::mp3},
      {"\xFF\xFB\x90\x64", MediaType::mp3},
      {"\xFF\xF3\x48\xC4", MediaType::mp3},
      {"\xFF\xF9\x50\x80", MediaType::other},  // AAC: layer bits 00
      {std::string("RIFF\x10\x00\x00\x00" "AVI LIST", 16), MediaType::avi},
      {std::string("RIFF\x10\x00\x00\x00" "WAVEfmt ", 16), MediaType::other},
      {std::string("\x00\x00\x00\x20" "ftypisom", 12), MediaType::mp4},
      {std::string("\x00\x00\x00\x18" "ftypmp42", 12), MediaType::mp4},
      {mediaBytes(".m4v"), MediaType::mp4},
      {mediaBytes(".m4a"), MediaType::other},
      {mediaBytes(".heic"), MediaType::other},
      {mediaBytes(".avif"), MediaType::other},
      {mediaBytes(".mov"), MediaType::other},
      {"RIFF", MediaType::other},
      {"B", MediaType::other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // The length goes along with the pointer because the bytes may hold zeros and have no
    // terminator that could mark their end.
    EXPECT_EQ(sniffMediaType(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.type);
  }
  // Layout 1 takes pictures, 2 sound and 3 video; under layout 0 even a JPEG is refused. AVI and
  // MP4 are tried against both 2 and 3, so that a check which merely accepts known types would
  // fail.
  EXPECT_TRUE(mediaFitsLayout(MediaType::gif, 1));
  EXPECT_TRUE(mediaFitsLayout(MediaType::png, 1));  // build converts it
  EXPECT_TRUE(mediaFitsLayout(MediaType::mp3, 2));
  EXPECT_FALSE(mediaFitsLayout(MediaType::avi, 2));
  EXPECT_TRUE(mediaFitsLayout(MediaType::avi, 3));
  EXPECT_TRUE(mediaFitsLayout(MediaType::mp4, 3));
  EXPECT_FALSE(mediaFitsLayout(MediaType::mp4, 2));
  EXPECT_FALSE(mediaFitsLayout(MediaType::jpeg, 0));
}

// The brands of an ISO media file, major then compatible, say what it is; a
// file of no brand known is other, and said no more of.
TEST(MediaType, TheBrandsOfAnIsoMediaFileSayWhatItIs) {
  // Builds an ftyp box: four bytes of size, the tag, the major brand, four zero bytes of version,
  // then the compatible brands. The fixed part is 16 bytes, so "isommp42" gives a size of 24. The
  // size is written into one byte, which limits the compatible brands to 239 bytes; brands are
  // four characters, padded with spaces.
  auto box = [](const std::string& major, const std::string& compatible) {
    std::string bytes = std::string("\x00\x00\x00", 3) + static_cast<char>(16 + compatible.size()) + "ftyp" + major +
                        std::string(4, '\0') + compatible;
    return bytes;
  };
  // The major brand alone does not decide: mp42 with M4A among its compatible brands is a sound,
  // yet M4V with the same M4A stays a video.
  const struct {
    std::string bytes;
    MediaType type;
    const char* found;  // describeOtherMedia
  } cases[] = {
      {box("mp42", "isommp42"), MediaType::mp4, nullptr},        // a phone's video
      {box("isom", "isomiso2avc1mp41"), MediaType::mp4, nullptr},  // ffmpeg's
      {box("3gp4", "isom3gp4"), MediaType::mp4, nullptr},
      {box("dash", "iso6avc1"), MediaType::mp4, nullptr},
      {box("M4V ", "M4V M4A mp42isom"), MediaType::mp4, nullptr},
      {box("M4A ", "M4A mp42isom"), MediaType::other, "an M4A sound (MPEG-4 audio)"},
      {box("M4B ", "M4B mp42isom"), MediaType::other, "an M4A sound (MPEG-4 audio)"},
      {box("mp42", "isomM4A "), MediaType::other, "an M4A sound (MPEG-4 audio)"},
      {box("heic", "mif1heic"), MediaType::other, "an HEIC photo"},
      {box("mif1", "mif1heicmiaf"), MediaType::other, "an HEIC photo"},
      {box("mif1", "mif1avifmiaf"), MediaType::other, "an AVIF picture"},
      {box("avif", "avifmif1miafMA1B"), MediaType::other, "an AVIF picture"},
      {box("qt  ", "qt  "), MediaType::other, "a QuickTime video (MOV)"},
      {box("f4v ", "f4v "), MediaType::other, nullptr},
      {box("isom", "") .substr(0, 11), MediaType::other, nullptr},  // cut before its major brand
      // A compatible brand past the box's own size belongs to the next box.
      {std::string("\x00\x00\x00\x10" "ftypmp42\0\0\0\0" "M4A ", 20), MediaType::mp4, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(sniffMediaType(bytes, c.bytes.size()), c.type);
    const char* found = describeOtherMedia(bytes, c.bytes.size());
    // Compares the text, not the addresses, and accepts null only where null is expected: for
    // playable MP4 files and for files whose brand is unknown or cut off.
    EXPECT_STREQ(found, c.found);
  }
}

}  // namespace
