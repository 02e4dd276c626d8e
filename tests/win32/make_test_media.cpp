// Writes the test files that ImageMagick, sox and lame cannot make:
//   right.avi   one second of uncompressed 32-bit video, 32 x 24 at 8 frames a
//               second, of a square moving right, with an 8-bit PCM sound track
//   left.avi    the same with the square moving left
//   noise.bin   bytes that are no picture, sound or video file
// Usage: make_test_media OUTPUT-FOLDER
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void putTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// A chunk: tag, size, body (padded to an even size, as RIFF wants).
Bytes chunk(const char* tag, const Bytes& body) {
  Bytes out;
  putTag(out, tag);
  put32(out, static_cast<unsigned>(body.size()));
  append(out, body);
  if (body.size() % 2 != 0) out.push_back(0);
  return out;
}

Bytes list(const char* type, const Bytes& body) {
  Bytes content;
  putTag(content, type);
  append(content, body);
  return chunk("LIST", content);
}

constexpr int videoWidth = 32, videoHeight = 24, frameCount = 8, framesPerSecond = 8;
constexpr int frameBytes = videoWidth * videoHeight * 4;
// 8-bit mono PCM at 8000 Hz, one chunk of it beside each frame.
constexpr int sampleRate = 8000;
constexpr int audioChunkBytes = sampleRate / framesPerSecond;

// A light square crossing a dark background; rows bottom-up, BGRX.
Bytes frame(int index, bool rightwards) {
  Bytes pixels;
  const int step = rightwards ? index : frameCount - 1 - index;
  const int left = step * (videoWidth - 8) / (frameCount - 1);
  for (int y = videoHeight - 1; y >= 0; --y) {
    for (int x = 0; x < videoWidth; ++x) {
      const bool square = x >= left && x < left + 8 && y >= 8 && y < 16;
      pixels.push_back(square ? 0x20 : 0x40);
      pixels.push_back(square ? 0xD0 : 0x30);
      pixels.push_back(square ? 0xF0 : 0x20);
      pixels.push_back(0);
    }
  }
  return pixels;
}

// A soft 400 Hz square wave.
Bytes soundChunk() {
  Bytes samples;
  for (int i = 0; i < audioChunkBytes; ++i) samples.push_back((i / 10) % 2 == 0 ? 0x90 : 0x70);
  return samples;
}

Bytes streamHeader(const char* type, const char* handler, unsigned scale, unsigned rate, unsigned length,
                   unsigned bufferSize, unsigned sampleSize, unsigned width, unsigned height) {
  Bytes header;
  putTag(header, type);
  if (handler != nullptr) {
    putTag(header, handler);
  } else {
    put32(header, 0);
  }
  put32(header, 0);  // flags
  put16(header, 0);  // priority
  put16(header, 0);  // language
  for (unsigned v : {0u, scale, rate, 0u, length, bufferSize, 0xFFFFFFFFu, sampleSize}) put32(header, v);
  for (unsigned v : {0u, 0u, width, height}) put16(header, v);
  return header;
}

Bytes videoFormat() {  // BITMAPINFOHEADER
  Bytes format;
  for (unsigned v : {40u, static_cast<unsigned>(videoWidth), static_cast<unsigned>(videoHeight)}) put32(format, v);
  put16(format, 1);
  put16(format, 32);
  for (unsigned v : {0u, static_cast<unsigned>(frameBytes), 0u, 0u, 0u, 0u}) put32(format, v);
  return format;
}

Bytes soundFormat() {  // WAVEFORMATEX, PCM
  Bytes format;
  put16(format, 1);  // WAVE_FORMAT_PCM
  put16(format, 1);  // channels
  put32(format, sampleRate);
  put32(format, sampleRate);  // bytes a second
  put16(format, 1);           // block size
  put16(format, 8);           // bits a sample
  put16(format, 0);
  return format;
}

void indexEntry(Bytes& index, const char* tag, unsigned offset, unsigned size) {
  putTag(index, tag);
  put32(index, 0x10);  // AVIIF_KEYFRAME
  put32(index, offset);
  put32(index, size);
}

// Video with a sound track: the media player under Wine refuses a file
// without one (it cannot set the volume of a graph that has no sound).
Bytes aviFile(bool rightwards) {
  Bytes mainHeader;
  for (unsigned v : {1000000u / framesPerSecond, static_cast<unsigned>((frameBytes + audioChunkBytes) * framesPerSecond),
                     0u, 0x10u /* AVIF_HASINDEX */, static_cast<unsigned>(frameCount), 0u, 2u,
                     static_cast<unsigned>(frameBytes), static_cast<unsigned>(videoWidth),
                     static_cast<unsigned>(videoHeight), 0u, 0u, 0u, 0u})
    put32(mainHeader, v);

  Bytes videoList = chunk("strh", streamHeader("vids", "DIB ", 1, framesPerSecond, frameCount, frameBytes, 0,
                                               videoWidth, videoHeight));
  append(videoList, chunk("strf", videoFormat()));
  Bytes soundList = chunk("strh", streamHeader("auds", nullptr, 1, sampleRate, frameCount * audioChunkBytes,
                                               audioChunkBytes, 1, 0, 0));
  append(soundList, chunk("strf", soundFormat()));
  Bytes headers = chunk("avih", mainHeader);
  append(headers, list("strl", videoList));
  append(headers, list("strl", soundList));

  Bytes movie, index;
  unsigned offset = 4;  // from the "movi" tag
  for (int i = 0; i < frameCount; ++i) {
    append(movie, chunk("00db", frame(i, rightwards)));
    indexEntry(index, "00db", offset, frameBytes);
    offset += 8 + frameBytes;
    append(movie, chunk("01wb", soundChunk()));
    indexEntry(index, "01wb", offset, audioChunkBytes);
    offset += 8 + audioChunkBytes;
  }

  Bytes riff;
  putTag(riff, "AVI ");
  append(riff, list("hdrl", headers));
  append(riff, list("movi", movie));
  append(riff, chunk("idx1", index));
  return chunk("RIFF", riff);
}

// Starts with bytes that no picture, sound or video format begins with.
Bytes noise() {
  Bytes out = {0x00, 0x13, 0x37, 0xFE};
  uint32_t state = 12345;
  while (out.size() < 4096) {
    state = state * 1103515245u + 12345u;
    out.push_back(static_cast<uint8_t>(state >> 16));
  }
  return out;
}

bool write(const std::string& name, const Bytes& bytes) {
  FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_test_media OUTPUT-FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!write(folder + "/right.avi", aviFile(true)) || !write(folder + "/left.avi", aviFile(false)) ||
      !write(folder + "/noise.bin", noise())) {
    std::fprintf(stderr, "make_test_media: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
