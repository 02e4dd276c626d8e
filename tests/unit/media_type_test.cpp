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

TEST(MediaType, RecognisesFilesByTheirFirstBytes) {
  struct Case {
    std::string bytes;
    MediaType type;
  };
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
      {"RIFF", MediaType::other},
      {"B", MediaType::other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(sniffMediaType(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.type);
  }
  EXPECT_TRUE(mediaFitsLayout(MediaType::gif, 1));
  EXPECT_TRUE(mediaFitsLayout(MediaType::png, 1));  // build converts it
  EXPECT_TRUE(mediaFitsLayout(MediaType::mp3, 2));
  EXPECT_FALSE(mediaFitsLayout(MediaType::avi, 2));
  EXPECT_TRUE(mediaFitsLayout(MediaType::avi, 3));
  EXPECT_TRUE(mediaFitsLayout(MediaType::mp4, 3));
  EXPECT_FALSE(mediaFitsLayout(MediaType::mp4, 2));
  EXPECT_FALSE(mediaFitsLayout(MediaType::jpeg, 0));
}

}  // namespace
