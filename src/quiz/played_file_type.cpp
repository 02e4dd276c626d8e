#include "quiz/played_file_type.h"

#include "quiz/iso_media.h"

const char* playedFileExtension(MediaKind kind, const uint8_t* bytes, size_t size) {
  if (kind != MediaKind::video) return "mp3";
  // Every ISO media file is played as .mp4, whatever its brands: of the two
  // names it is the only one under which Windows Media Player can read one.
  if (isoMediaKind(bytes, size) != IsoMedia::none) return "mp4";
  return "avi";
}
