/*
 * Runs a table of opening bytes through playedFileExtension and compares the extension chosen for
 * each. A sound is mp3 even when its bytes carry an MP4 mark. A video is mp4 when "ftyp" follows
 * its first four bytes, and avi otherwise, down to empty or null input.
 */
#include <gtest/gtest.h>

#include <string>

#include "quiz/played_file_type.h"

namespace {

TEST(PlayedFileType, VideosAreNamedByTheirFormSoundsAreMp3) {
  struct Case {
    MediaKind kind;
    std::string bytes;
    const char* extension;
  } cases[] = {
      {MediaKind::video, std::string("\x00\x00\x00\x20" "ftypisom", 12), "mp4"},
      {MediaKind::video, std::string("RIFF\x10\x00\x00\x00" "AVI LIST", 16), "avi"},
      {MediaKind::video, "ftyp", "avi"},  // too short to be an MP4
      {MediaKind::video, std::string("\x00\x00\x00\x14" "ftypqt  \0\0\0\0" "qt  ", 20), "mp4"},  // old quizzes play on
      {MediaKind::video, "", "avi"},
      {MediaKind::sound, std::string("\x00\x00\x00\x20" "ftypM4A ", 12), "mp3"},
      {MediaKind::sound, "ID3", "mp3"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(playedFileExtension(c.kind, reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                 c.extension);
  }
  EXPECT_STREQ(playedFileExtension(MediaKind::video, nullptr, 0), "avi");
}

}  // namespace
