#include "quiz/played_file_type.h"

#include <cstring>

const char* playedFileExtension(MediaKind kind, const uint8_t* bytes, size_t size) {
  if (kind != MediaKind::video) return "mp3";
  if (bytes != nullptr && size >= 8 && std::memcmp(bytes + 4, "ftyp", 4) == 0) return "mp4";
  return "avi";
}
