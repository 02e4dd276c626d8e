// What an ISO media file (MP4 and its kin) holds, from the brands of its first
// box, "ftyp": the major brand and the compatible ones after it. The same
// box begins an MP4 video, an M4A sound, a QuickTime film and an HEIC or
// AVIF photo; only the brands tell them apart.
#pragma once

#include <cstddef>
#include <cstdint>

enum class IsoMedia {
  none,       // not an ISO media file: no "ftyp" box at its start
  video,      // an MP4 video: isom, iso2, mp41, mp42, avc1 or "M4V "
  sound,      // an MPEG-4 sound: "M4A ", "M4B " (a book), "M4P "
  heic,       // an HEIC (HEIF) photo
  avif,       // an AVIF picture
  quicktime,  // a QuickTime film ("qt  ", .mov)
  other,      // another brand (3GP, ...)
};

// Reads at most the first box; bytes may be cut short anywhere.
IsoMedia isoMediaKind(const uint8_t* bytes, size_t size);
