/*
 * Tells a medium's kind from its leading bytes and turns that kind into an extension, a
 * fits-or-not answer or message text. sniffMediaType tries one signature after another and returns
 * at the first match, leaving ISO files to isoMediaKind. unsuitedMedia joins what
 * describeOtherMedia finds with what mediaNeededFor asks for. mediaFitsLayout and mediaNeededFor
 * switch on the same mediaKind numbers, so they must change together. No state is kept between
 * calls.
 */
#include "media_type.h"

#include <cstring>

#include "quiz/iso_media.h"

namespace {

bool startsWith(const uint8_t* bytes, size_t size, const char* prefix, size_t offset = 0) {
  // The length stops at the first zero byte, so a signature that contains one cannot be tested
  // here. The size test stands before memcmp to keep the read in bounds: "AVI " at offset 8 needs
  // at least 12 bytes.
  size_t length = std::strlen(prefix);
  return size >= offset + length && std::memcmp(bytes + offset, prefix, length) == 0;
}

// An MPEG audio frame header: eleven set sync bits and a layer other than the reserved 00.
bool isMpegAudioFrame(const uint8_t* bytes, size_t size) {
  // A second byte of 0xFB passes, since 0xFB & 0x06 is 0x02; 0xF1, as in an AAC stream with ADTS
  // headers, gives 0 and is refused.
  return size >= 4 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 && (bytes[1] & 0x06) != 0;
}

}  // namespace

MediaType sniffMediaType(const uint8_t* bytes, size_t size) {
  if (size == 0) return MediaType::none;
  if (startsWith(bytes, size, "BM")) return MediaType::bmp;
  if (startsWith(bytes, size, "GIF87a") || startsWith(bytes, size, "GIF89a")) return MediaType::gif;
  if (startsWith(bytes, size, "\xFF\xD8\xFF")) return MediaType::jpeg;
  if (startsWith(bytes, size, "\x89PNG")) return MediaType::png;
  if (startsWith(bytes, size, "ID3") || isMpegAudioFrame(bytes, size)) return MediaType::mp3;
  // RIFF is a container that WAV sounds use too, so the form name at byte 8 has to match as well;
  // a WAV file ends up as other.
  if (startsWith(bytes, size, "RIFF") && startsWith(bytes, size, "AVI ", 8)) return MediaType::avi;
  // An ISO media file begins with its "ftyp" box, whose brands say whether it is an MP4 video.
  if (isoMediaKind(bytes, size) == IsoMedia::video) return MediaType::mp4;
  return MediaType::other;
}

const char* describeOtherMedia(const uint8_t* bytes, size_t size) {
  switch (isoMediaKind(bytes, size)) {
    case IsoMedia::sound: return "an M4A sound (MPEG-4 audio)";
    case IsoMedia::heic: return "an HEIC photo";
    case IsoMedia::avif: return "an AVIF picture";
    case IsoMedia::quicktime: return "a QuickTime video (MOV)";
    case IsoMedia::none:
    case IsoMedia::video:
    case IsoMedia::other: break;
  }
  return nullptr;
}

std::string unsuitedMedia(const std::string& subject, const uint8_t* bytes, size_t size, int mediaKind) {
  // An MP4 video also gives nullptr here, so in a picture question it gets the shorter "is not"
  // wording.
  const char* found = describeOtherMedia(bytes, size);
  if (found == nullptr) return subject + " is not " + mediaNeededFor(mediaKind);
  return subject + " is " + found + ", not " + mediaNeededFor(mediaKind);
}

const char* mediaExtension(MediaType type) {
  switch (type) {
    case MediaType::bmp: return "bmp";
    case MediaType::gif: return "gif";
    case MediaType::jpeg: return "jpg";
    case MediaType::png: return "png";
    case MediaType::mp3: return "mp3";
    case MediaType::avi: return "avi";
    case MediaType::mp4: return "mp4";
    case MediaType::none:
    case MediaType::other: break;
  }
  return "bin";
}

bool mediaFitsLayout(MediaType type, int mediaKind) {
  switch (mediaKind) {
    case 1:
      return type == MediaType::bmp || type == MediaType::gif || type == MediaType::jpeg || type == MediaType::png;
    case 2: return type == MediaType::mp3;
    case 3: return type == MediaType::avi || type == MediaType::mp4;
    default: return false;
  }
}

const char* mediaNeededFor(int mediaKind) {
  switch (mediaKind) {
    case 1: return "a BMP, GIF, JPEG or PNG picture";
    case 2: return "an MP3 sound";
    case 3: return "an AVI or MP4 video";
    default: return "no media";
  }
}
