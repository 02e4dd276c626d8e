#include "quiz/iso_media.h"

#include <cstring>

namespace {

constexpr size_t brandSize = 4;
constexpr size_t firstCompatibleBrand = 16;  // after the box's size, "ftyp", the major brand and its version

bool isBrand(const uint8_t* brand, const char* const* list) {
  for (; *list != nullptr; ++list) {
    if (std::memcmp(brand, *list, brandSize) == 0) return true;
  }
  return false;
}

const char* const videoBrands[] = {"avc1", "M4V ", nullptr};  // an M4V also lists "M4A "
const char* const isoBrands[] = {"isom", "iso2", "mp41", "mp42", nullptr};
const char* const soundBrands[] = {"M4A ", "M4B ", "M4P ", nullptr};
const char* const heicBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", nullptr};
const char* const avifBrands[] = {"avif", "avis", nullptr};
const char* const stillImageBrands[] = {"mif1", "msf1", "miaf", nullptr};  // HEIF of any coding: HEIC or AVIF
const char* const quicktimeBrands[] = {"qt  ", nullptr};

// How sure a brand is of what the file holds: the more telling wins. A sound
// or a photo lists isom or mp42 among its compatible brands too.
enum Weight { unknown, video, generic, telling };

Weight weigh(const uint8_t* brand, IsoMedia& kind) {
  if (isBrand(brand, soundBrands)) return kind = IsoMedia::sound, telling;
  if (isBrand(brand, avifBrands)) return kind = IsoMedia::avif, telling;
  if (isBrand(brand, heicBrands)) return kind = IsoMedia::heic, telling;
  if (isBrand(brand, quicktimeBrands)) return kind = IsoMedia::quicktime, telling;
  if (isBrand(brand, stillImageBrands)) return kind = IsoMedia::heic, generic;
  if (isBrand(brand, videoBrands)) return kind = IsoMedia::video, telling;
  if (isBrand(brand, isoBrands)) return kind = IsoMedia::video, video;
  return kind = IsoMedia::other, unknown;
}

uint32_t bigEndian32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}

}  // namespace

IsoMedia isoMediaKind(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size < firstCompatibleBrand - 4 || std::memcmp(bytes + 4, "ftyp", 4) != 0) {
    return IsoMedia::none;
  }
  // A telling major brand decides; otherwise the most telling of all the
  // brands, the major one first among equals.
  IsoMedia found = IsoMedia::other;
  Weight best = weigh(bytes + 8, found);
  if (best == telling) return found;
  size_t end = bigEndian32(bytes);
  if (end > size) end = size;
  for (size_t at = firstCompatibleBrand; at + brandSize <= end; at += brandSize) {
    IsoMedia kind = IsoMedia::other;
    Weight weight = weigh(bytes + at, kind);
    if (weight == telling) return kind;
    if (weight > best) {
      best = weight;
      found = kind;
    }
  }
  return found;
}
