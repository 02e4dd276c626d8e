// Recognises the kind of a media file by its first bytes, so that a picture quiz
// gets pictures, a sound quiz MP3 files and a video quiz AVI or MP4 files (MP4
// for the videos that browsers play too: H.264 video, AAC sound).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class MediaType { none, bmp, gif, jpeg, png, mp3, avi, mp4, other };

// none for an empty file; other for bytes of no kind listed. An ISO media file
// is mp4 only when its brands say MP4 video: an M4A sound, a QuickTime film
// and an HEIC or AVIF photo begin the same way and are other.
MediaType sniffMediaType(const uint8_t* bytes, size_t size);

// What bytes of the kind other are, when their first box says it: "an M4A
// sound (MPEG-4 audio)", "an HEIC photo", "an AVIF picture", "a QuickTime
// video (MOV)"; nullptr for any other bytes.
const char* describeOtherMedia(const uint8_t* bytes, size_t size);

// Why bytes do not suit a question of that mediaKind, after subject ("'chant.m4a'"):
// "'chant.m4a' is an M4A sound (MPEG-4 audio), not an AVI or MP4 video", or
// "... is not an AVI or MP4 video" when the bytes say nothing of what they are.
std::string unsuitedMedia(const std::string& subject, const uint8_t* bytes, size_t size, int mediaKind);

// The file name extension that quizpack dump gives the kind: "jpg", "mp3", ...;
// "bin" for other.
const char* mediaExtension(MediaType type);

// Whether quizpack build takes this type for the media of a question of that
// `mediaKind` (1 pictures, 2 sound, 3 video). PNG counts as a picture: build
// converts it, since the system picture loader of Windows does not read PNG.
bool mediaFitsLayout(MediaType type, int mediaKind);

// What a question of that `mediaKind` needs, for messages: "a BMP, GIF, JPEG or PNG picture", ...
const char* mediaNeededFor(int mediaKind);
