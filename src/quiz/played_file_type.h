// The name ending of the temporary file that a sound or video question is
// played from. Windows Media Player chooses how to read a file by its name:
// an MP4 video (H.264/AAC, the form browsers play too) must be called .mp4,
// an AVI .avi, a sound .mp3.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quiz/quiz_rules.h"

// "mp3" for sound; for video "mp4" when the bytes begin as an ISO media file
// (a "ftyp" box and its major brand), "avi" otherwise.
const char* playedFileExtension(MediaKind kind, const uint8_t* bytes, size_t size);

// Every ending playedFileExtension gives for kind, for removing the files.
constexpr const char* const videoFileExtensions[] = {"avi", "mp4"};
