// Writes the media files that ImageMagick, sox and lame cannot make, for the
// tests, the fixtures and the examples:
//   make_media test-files FOLDER
//     right.avi   one second of uncompressed 32-bit video, 32 x 24 at 8 frames a
//                 second, of a square moving right, with an 8-bit PCM sound track
//     left.avi    the same with the square moving left
//     noise.bin   bytes that are no picture, sound or video file
//   make_media ball-video FILE RRGGBB [WIDTH HEIGHT FRAMES]
//     an uncompressed 24-bit video at 8 frames a second (160 x 120, 16 frames
//     unless told) of a ball of that colour rolling across, with a silent
//     sound track
// Every video has a sound track beside its frames, a chunk of sound after each
// frame: the media player under Wine plays no video without sound (it fails to
// set the volume of a graph that has none).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

constexpr int framesPerSecond = 8;
// 8-bit mono PCM at 8000 Hz, one chunk of it beside each frame.
constexpr int sampleRate = 8000;
constexpr int audioChunkBytes = sampleRate / framesPerSecond;

// What a video is made of: its size, its frames (rows bottom-up, 3 or 4 bytes
// a pixel in BGR order), and the sound that goes with each frame.
struct VideoSpec {
  int width, height, frameCount, bytesPerPixel;
  std::function<Bytes(int frame)> frame;
  std::function<Bytes()> sound;
  int frameBytes() const { return width * height * bytesPerPixel; }
};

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

Bytes videoFormat(const VideoSpec& video) {  // BITMAPINFOHEADER
  Bytes format;
  for (unsigned v : {40u, static_cast<unsigned>(video.width), static_cast<unsigned>(video.height)}) put32(format, v);
  put16(format, 1);
  put16(format, static_cast<unsigned>(8 * video.bytesPerPixel));
  for (unsigned v : {0u, static_cast<unsigned>(video.frameBytes()), 0u, 0u, 0u, 0u}) put32(format, v);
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

Bytes aviFile(const VideoSpec& video) {
  const unsigned frameBytes = static_cast<unsigned>(video.frameBytes());
  const unsigned frames = static_cast<unsigned>(video.frameCount);
  const unsigned width = static_cast<unsigned>(video.width), height = static_cast<unsigned>(video.height);
  Bytes mainHeader;
  for (unsigned v : {1000000u / framesPerSecond, (frameBytes + audioChunkBytes) * framesPerSecond, 0u,
                     0x10u /* AVIF_HASINDEX */, frames, 0u, 2u, frameBytes, width, height, 0u, 0u, 0u, 0u})
    put32(mainHeader, v);

  Bytes videoList = chunk("strh", streamHeader("vids", "DIB ", 1, framesPerSecond, frames, frameBytes, 0, width,
                                               height));
  append(videoList, chunk("strf", videoFormat(video)));
  Bytes soundList = chunk("strh", streamHeader("auds", nullptr, 1, sampleRate, frames * audioChunkBytes,
                                               audioChunkBytes, 1, 0, 0));
  append(soundList, chunk("strf", soundFormat()));
  Bytes headers = chunk("avih", mainHeader);
  append(headers, list("strl", videoList));
  append(headers, list("strl", soundList));

  Bytes movie, index;
  unsigned offset = 4;  // from the "movi" tag
  for (int i = 0; i < video.frameCount; ++i) {
    append(movie, chunk("00db", video.frame(i)));
    indexEntry(index, "00db", offset, frameBytes);
    offset += 8 + frameBytes;
    append(movie, chunk("01wb", video.sound()));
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

// --- the test videos: a light square crossing a dark field, with a tone ----

constexpr int squareWidth = 32, squareHeight = 24, squareFrames = 8;

Bytes squareFrame(int index, bool rightwards) {
  Bytes pixels;
  const int step = rightwards ? index : squareFrames - 1 - index;
  const int left = step * (squareWidth - 8) / (squareFrames - 1);
  for (int y = squareHeight - 1; y >= 0; --y) {
    for (int x = 0; x < squareWidth; ++x) {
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
Bytes tone() {
  Bytes samples;
  for (int i = 0; i < audioChunkBytes; ++i) samples.push_back((i / 10) % 2 == 0 ? 0x90 : 0x70);
  return samples;
}

VideoSpec squareVideo(bool rightwards) {
  return {squareWidth, squareHeight, squareFrames, 4, [rightwards](int i) { return squareFrame(i, rightwards); },
          tone};
}

// --- the quizzes' videos: a ball rolling along the ground, in silence ------

struct Colour {
  uint8_t red, green, blue;
};

bool parseColour(const std::string& text, Colour& colour) {
  std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const unsigned long value = std::stoul(hex, nullptr, 16);
  colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  return true;
}

constexpr Colour sky = {0x20, 0x30, 0x40};
constexpr Colour ground = {0x40, 0x60, 0x80};

// The ball's centre moves from one side to the other, one step a frame, and
// rests on the ground line five sixths of the way down.
Bytes ballFrame(int index, int width, int height, int frames, Colour ball) {
  const int radius = height / 7, groundLine = height * 5 / 6;
  const int centreX = radius + index * (width - 2 * radius) / (frames - 1), centreY = groundLine - radius;
  Bytes pixels;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const int dx = x - centreX, dy = y - centreY;
      const Colour c = dx * dx + dy * dy <= radius * radius ? ball : y >= groundLine ? ground : sky;
      pixels.push_back(c.blue);
      pixels.push_back(c.green);
      pixels.push_back(c.red);
    }
  }
  return pixels;
}

Bytes silence() { return Bytes(audioChunkBytes, 0x80); }

VideoSpec ballVideo(int width, int height, int frames, Colour ball) {
  return {width, height, frames, 3, [=](int i) { return ballFrame(i, width, height, frames, ball); }, silence};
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

int usage() {
  std::fprintf(stderr,
               "usage: make_media test-files FOLDER\n"
               "       make_media ball-video FILE RRGGBB [WIDTH HEIGHT FRAMES]\n");
  return 2;
}

int writeOrSay(const std::string& name, const Bytes& bytes) {
  if (write(name, bytes)) return 0;
  std::fprintf(stderr, "make_media: cannot write %s\n", name.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == "test-files") {
    const std::string& folder = arguments[1];
    if (int status = writeOrSay(folder + "/right.avi", aviFile(squareVideo(true)))) return status;
    if (int status = writeOrSay(folder + "/left.avi", aviFile(squareVideo(false)))) return status;
    return writeOrSay(folder + "/noise.bin", noise());
  }
  if ((arguments.size() == 3 || arguments.size() == 6) && arguments[0] == "ball-video") {
    Colour ball;
    if (!parseColour(arguments[2], ball)) return usage();
    int width = 160, height = 120, frames = 16;
    if (arguments.size() == 6) {
      width = std::atoi(arguments[3].c_str());
      height = std::atoi(arguments[4].c_str());
      frames = std::atoi(arguments[5].c_str());
    }
    if (width < 8 || height < 8 || frames < 2 || width > 4096 || height > 4096 || frames > 1000) return usage();
    return writeOrSay(arguments[1], aviFile(ballVideo(width, height, frames, ball)));
  }
  return usage();
}
