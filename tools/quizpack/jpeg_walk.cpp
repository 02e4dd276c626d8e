#include "jpeg_walk.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t markerLead = 0xFF;
constexpr uint8_t startOfImage = 0xD8;
constexpr uint8_t endOfImage = 0xD9;
constexpr uint8_t startOfScan = 0xDA;
constexpr uint8_t huffmanTables = 0xC4;
constexpr uint8_t quantisationTables = 0xDB;
constexpr uint8_t restartInterval = 0xDD;
constexpr uint8_t adobe = 0xEE;
constexpr uint8_t firstRestart = 0xD0;
constexpr uint8_t lastRestart = 0xD7;
constexpr uint8_t temporary = 0x01;

constexpr int maxCodeLength = 16;
constexpr int maxHuffmanCodes = 256;
constexpr int tableSlots = 4;
constexpr int maxComponents = 4;
constexpr int maxSampling = 4;
constexpr int blockSide = 8;
constexpr int coefficients = 64;
// The shortest a block can be coded in: one bit for its DC difference and one
// for the end of its coefficients.
constexpr uint64_t fewestBitsPerBlock = 2;

int bigEndian16(const uint8_t* bytes) { return (bytes[0] << 8) | bytes[1]; }

bool isSequentialHuffmanFrame(uint8_t marker) { return marker == 0xC0 || marker == 0xC1; }

// Huffman-coded frames: C0 to C3 and C5 to C7; C9 and above are arithmetic-coded.
bool isHuffmanFrame(uint8_t marker) { return marker >= 0xC0 && marker <= 0xC7 && marker != 0xC4; }

// Start-of-frame markers are C0 to CF, except C4 (Huffman tables), C8
// (reserved) and CC (arithmetic conditioning).
bool isFrameMarker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != huffmanTables && marker != 0xC8 && marker != 0xCC;
}

bool isRestart(uint8_t marker) { return marker >= firstRestart && marker <= lastRestart; }

// A table in the decoding form of the JPEG standard (F.2.2.3): for each code
// length, the largest code, and where its symbols start.
struct HuffmanTable {
  bool defined = false;
  int maxCode[maxCodeLength + 1] = {};
  int firstCode[maxCodeLength + 1] = {};
  int firstSymbol[maxCodeLength + 1] = {};
  uint8_t symbols[maxHuffmanCodes] = {};
};

struct Component {
  int id = 0;
  int horizontal = 1;
  int vertical = 1;
  int table = 0;
  int dcTable = 0;
  int acTable = 0;
  int blocksWide = 0;  // of its plane: whole MCUs
  int blocksHigh = 0;
  int predictor = 0;
  bool scanned = false;
  std::vector<uint8_t> plane;  // one sample a block, when kept
};

struct Frame {
  bool seen = false;
  uint8_t marker = 0;
  int width = 0;
  int height = 0;
  int maxHorizontal = 1;
  int maxVertical = 1;
  int mcusWide = 0;
  int mcusHigh = 0;
  int count = 0;
  Component components[maxComponents];
};

struct Walker {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  size_t position = 0;
  bool keep = false;
  HuffmanTable dc[tableSlots];
  HuffmanTable ac[tableSlots];
  int quantiserDc[tableSlots] = {};
  bool quantiserDefined[tableSlots] = {};
  int restart = 0;
  int adobeTransform = -1;
  Frame frame;
  bool decodedScan = false;
  JpegWalk walk;

  bool fail(JpegWalkResult result, const std::string& reason) {
    walk.result = result;
    walk.reason = reason;
    return false;
  }
  bool truncated() { return fail(JpegWalkResult::truncated, "the file ends before the picture does"); }
  bool damaged(const std::string& what) { return fail(JpegWalkResult::damaged, "damaged JPEG: " + what); }
};

// The entropy-coded data of a scan, one bit at a time: stuffed zero bytes are
// skipped, and a marker ends the data (the reader stops before it).
class BitReader {
 public:
  BitReader(const uint8_t* bytes, size_t size, size_t position) : bytes_(bytes), size_(size), position_(position) {}

  // 0 or 1; -1 once the data has ended.
  int bit() {
    if (count_ == 0 && !fill()) return -1;
    --count_;
    return (current_ >> count_) & 1;
  }

  // n bits (n at most 16), most significant first; -1 once the data has ended.
  int bits(int n) {
    int value = 0;
    for (int i = 0; i < n; ++i) {
      int b = bit();
      if (b < 0) return -1;
      value = (value << 1) | b;
    }
    return value;
  }

  // Drops the bits left in the current byte, as at a restart or the scan's end.
  void align() { count_ = 0; }
  size_t position() const { return position_; }
  bool atEnd() const { return position_ >= size_; }
  void moveTo(size_t position) {
    position_ = position;
    count_ = 0;
  }

 private:
  bool fill() {
    if (position_ >= size_) return false;
    uint8_t byte = bytes_[position_];
    if (byte == markerLead) {
      if (position_ + 1 >= size_) return false;
      if (bytes_[position_ + 1] != 0x00) return false;  // a marker: the data ends here
      position_ += 2;
    } else {
      ++position_;
    }
    current_ = byte;
    count_ = 8;
    return true;
  }

  const uint8_t* bytes_;
  size_t size_;
  size_t position_;
  uint32_t current_ = 0;
  int count_ = 0;
};

// -1 when the data ends, -2 for a code the table does not hold.
int decodeSymbol(BitReader& reader, const HuffmanTable& table) {
  int code = 0;
  for (int length = 1; length <= maxCodeLength; ++length) {
    int b = reader.bit();
    if (b < 0) return -1;
    code = (code << 1) | b;
    if (code <= table.maxCode[length]) {
      return table.symbols[table.firstSymbol[length] + code - table.firstCode[length]];
    }
  }
  return -2;
}

int extend(int value, int length) {
  return value < (1 << (length - 1)) ? value - (1 << length) + 1 : value;
}

bool readHuffmanTables(Walker& w, const uint8_t* payload, size_t length) {
  size_t at = 0;
  while (at < length) {
    if (length - at < 1 + maxCodeLength) return w.damaged("a Huffman table segment is cut short");
    int classAndSlot = payload[at];
    int tableClass = classAndSlot >> 4;
    int slot = classAndSlot & 0x0F;
    if (tableClass > 1 || slot >= tableSlots) return w.damaged("a Huffman table of an unknown class or number");
    const uint8_t* counts = payload + at + 1;
    int total = 0;
    for (int i = 0; i < maxCodeLength; ++i) total += counts[i];
    if (total > maxHuffmanCodes) {
      return w.damaged("a Huffman table of " + std::to_string(total) + " codes (at most 256)");
    }
    if (total == 0) return w.damaged("a Huffman table of no code");
    at += 1 + maxCodeLength;
    if (length - at < static_cast<size_t>(total)) return w.damaged("a Huffman table segment is cut short");
    HuffmanTable& table = tableClass == 0 ? w.dc[slot] : w.ac[slot];
    table = HuffmanTable();
    std::memcpy(table.symbols, payload + at, static_cast<size_t>(total));
    int code = 0, symbol = 0;
    for (int len = 1; len <= maxCodeLength; ++len) {
      int n = counts[len - 1];
      table.firstCode[len] = code;
      table.firstSymbol[len] = symbol;
      table.maxCode[len] = n > 0 ? code + n - 1 : -1;
      code += n;
      symbol += n;
      if (code > (1 << len)) return w.damaged("a Huffman table whose codes overflow their lengths");
      code <<= 1;
    }
    table.defined = true;
    at += static_cast<size_t>(total);
  }
  return true;
}

bool readQuantisationTables(Walker& w, const uint8_t* payload, size_t length) {
  size_t at = 0;
  while (at < length) {
    int precisionAndSlot = payload[at];
    int precision = precisionAndSlot >> 4;
    int slot = precisionAndSlot & 0x0F;
    if (precision > 1 || slot >= tableSlots) return w.damaged("a quantisation table of an unknown kind");
    size_t tableSize = precision == 0 ? coefficients : 2 * coefficients;
    if (length - at - 1 < tableSize) return w.damaged("a quantisation table segment is cut short");
    const uint8_t* values = payload + at + 1;
    w.quantiserDc[slot] = precision == 0 ? values[0] : bigEndian16(values);
    w.quantiserDefined[slot] = true;
    at += 1 + tableSize;
  }
  return true;
}

bool readFrame(Walker& w, uint8_t marker, const uint8_t* payload, size_t length) {
  if (w.frame.seen) return w.damaged("a second frame");
  Frame& f = w.frame;
  if (length < 6) return w.damaged("a frame header cut short");
  f.seen = true;
  f.marker = marker;
  int precision = payload[0];
  f.height = bigEndian16(payload + 1);
  f.width = bigEndian16(payload + 3);
  f.count = payload[5];
  w.walk.width = f.width;
  w.walk.height = f.height;
  w.walk.components = f.count;
  if (f.count < 1 || f.count > maxComponents || length < 6 + 3 * static_cast<size_t>(f.count)) {
    return w.damaged("a frame of " + std::to_string(f.count) + " components");
  }
  if (f.width == 0 || f.height == 0) return w.fail(JpegWalkResult::unsupported, "a JPEG of no declared size");
  for (int i = 0; i < f.count; ++i) {
    Component& c = f.components[i];
    const uint8_t* entry = payload + 6 + 3 * i;
    c.id = entry[0];
    c.horizontal = entry[1] >> 4;
    c.vertical = entry[1] & 0x0F;
    c.table = entry[2];
    if (c.horizontal < 1 || c.horizontal > maxSampling || c.vertical < 1 || c.vertical > maxSampling ||
        c.table >= tableSlots) {
      return w.damaged("a component of unknown sampling or table");
    }
    f.maxHorizontal = std::max(f.maxHorizontal, c.horizontal);
    f.maxVertical = std::max(f.maxVertical, c.vertical);
  }
  f.mcusWide = (f.width + blockSide * f.maxHorizontal - 1) / (blockSide * f.maxHorizontal);
  f.mcusHigh = (f.height + blockSide * f.maxVertical - 1) / (blockSide * f.maxVertical);
  uint64_t blocks = 0;
  for (int i = 0; i < f.count; ++i) {
    Component& c = f.components[i];
    c.blocksWide = f.mcusWide * c.horizontal;
    c.blocksHigh = f.mcusHigh * c.vertical;
    blocks += static_cast<uint64_t>(c.blocksWide) * c.blocksHigh;
  }
  // A bomb: a frame that declares more blocks than its bytes could code. A
  // progressive frame codes each block's DC in one bit at the least.
  uint64_t fewestBits = isSequentialHuffmanFrame(marker) ? fewestBitsPerBlock : 1;
  if (isHuffmanFrame(marker) && blocks * fewestBits > static_cast<uint64_t>(w.size) * 8) {
    return w.fail(JpegWalkResult::tooSmall, "declares " + std::to_string(f.width) + " x " +
                                                std::to_string(f.height) + " pixels, more than its " +
                                                std::to_string(w.size) + " bytes can hold");
  }
  if (!isSequentialHuffmanFrame(marker)) return true;
  if (precision != 8) return w.fail(JpegWalkResult::unsupported, "a JPEG of " + std::to_string(precision) + " bits");
  w.walk.sequential = true;
  if (w.keep) {
    for (int i = 0; i < f.count; ++i) {
      Component& c = f.components[i];
      c.plane.assign(static_cast<size_t>(c.blocksWide) * c.blocksHigh, 128);
    }
  }
  return true;
}

// Moves past coded data up to the next marker that is neither a stuffed zero
// nor a restart; false, at the end of the bytes, when there is none.
bool findNextMarker(Walker& w) {
  while (w.position + 1 < w.size) {
    if (w.bytes[w.position] == markerLead) {
      uint8_t next = w.bytes[w.position + 1];
      if (next != 0x00 && !isRestart(next) && next != markerLead) return true;
    }
    ++w.position;
  }
  w.position = w.size;
  return false;
}

// Past the coded data of a scan that is not decoded.
bool skipCodedData(Walker& w) { return findNextMarker(w) || w.truncated(); }

bool decodeBlock(Walker& w, BitReader& reader, Component& c, int blockX, int blockY) {
  const HuffmanTable& dcTable = w.dc[c.dcTable];
  const HuffmanTable& acTable = w.ac[c.acTable];
  int category = decodeSymbol(reader, dcTable);
  if (category == -1) return reader.atEnd() ? w.truncated() : w.damaged("its coded data ends early");
  if (category < 0 || category > 15) return w.damaged("a DC code of no value");
  int difference = 0;
  if (category > 0) {
    int value = reader.bits(category);
    if (value < 0) return reader.atEnd() ? w.truncated() : w.damaged("its coded data ends early");
    difference = extend(value, category);
  }
  c.predictor += difference;
  for (int k = 1; k < coefficients; ++k) {
    int symbol = decodeSymbol(reader, acTable);
    if (symbol == -1) return reader.atEnd() ? w.truncated() : w.damaged("its coded data ends early");
    if (symbol < 0) return w.damaged("an AC code of no value");
    int run = symbol >> 4;
    int bitsCount = symbol & 0x0F;
    if (bitsCount == 0) {
      if (run != 15) break;
      k += 15;
      continue;
    }
    k += run;
    if (reader.bits(bitsCount) < 0) return reader.atEnd() ? w.truncated() : w.damaged("its coded data ends early");
  }
  if (!c.plane.empty() && blockX < c.blocksWide && blockY < c.blocksHigh) {
    // The DC coefficient is eight times the block's mean, less the level shift.
    long mean = static_cast<long>(c.predictor) * w.quantiserDc[c.table];
    long sample = (mean >= 0 ? (mean + 4) / 8 : -((-mean + 4) / 8)) + 128;
    c.plane[static_cast<size_t>(blockY) * c.blocksWide + blockX] = static_cast<uint8_t>(std::clamp(sample, 0L, 255L));
  }
  return true;
}

// At the end of a restart interval: the marker that begins the next one.
bool passRestart(Walker& w, BitReader& reader) {
  reader.align();
  size_t at = reader.position();
  while (at < w.size && w.bytes[at] == markerLead && at + 1 < w.size && w.bytes[at + 1] == markerLead) ++at;
  if (at + 1 >= w.size) return w.truncated();
  if (w.bytes[at] != markerLead || !isRestart(w.bytes[at + 1])) return w.damaged("a restart marker is missing");
  reader.moveTo(at + 2);
  for (int i = 0; i < w.frame.count; ++i) w.frame.components[i].predictor = 0;
  return true;
}

bool decodeScan(Walker& w, Component* const* members, int count) {
  Frame& f = w.frame;
  for (int i = 0; i < count; ++i) {
    members[i]->predictor = 0;
    if (!w.dc[members[i]->dcTable].defined || !w.ac[members[i]->acTable].defined) {
      return w.damaged("a scan uses a Huffman table that is not defined");
    }
    if (!w.quantiserDefined[members[i]->table]) return w.damaged("a quantisation table is not defined");
  }
  BitReader reader(w.bytes, w.size, w.position);
  // One component alone is coded block by block over its own size; several
  // interleave in MCUs.
  int unitsWide = f.mcusWide, unitsHigh = f.mcusHigh;
  if (count == 1) {
    Component& c = *members[0];
    int samplesWide = (f.width * c.horizontal + f.maxHorizontal - 1) / f.maxHorizontal;
    int samplesHigh = (f.height * c.vertical + f.maxVertical - 1) / f.maxVertical;
    unitsWide = (samplesWide + blockSide - 1) / blockSide;
    unitsHigh = (samplesHigh + blockSide - 1) / blockSide;
  }
  long long units = static_cast<long long>(unitsWide) * unitsHigh;
  for (long long unit = 0; unit < units; ++unit) {
    if (w.restart > 0 && unit > 0 && unit % w.restart == 0 && !passRestart(w, reader)) return false;
    int unitX = static_cast<int>(unit % unitsWide);
    int unitY = static_cast<int>(unit / unitsWide);
    if (count == 1) {
      if (!decodeBlock(w, reader, *members[0], unitX, unitY)) return false;
      continue;
    }
    for (int i = 0; i < count; ++i) {
      Component& c = *members[i];
      for (int by = 0; by < c.vertical; ++by) {
        for (int bx = 0; bx < c.horizontal; ++bx) {
          if (!decodeBlock(w, reader, c, unitX * c.horizontal + bx, unitY * c.vertical + by)) return false;
        }
      }
    }
  }
  reader.align();
  w.position = reader.position();
  for (int i = 0; i < count; ++i) members[i]->scanned = true;
  w.decodedScan = true;
  for (int i = 0; i < f.count; ++i) w.decodedScan = w.decodedScan && f.components[i].scanned;
  findNextMarker(w);  // the bytes may end here: the picture is whole once every component is
  return true;
}

bool readScan(Walker& w, const uint8_t* payload, size_t length) {
  if (!w.frame.seen) return w.damaged("a scan before its frame");
  if (length < 1) return w.damaged("a scan header cut short");
  int count = payload[0];
  if (count < 1 || count > maxComponents || length < 1 + 2 * static_cast<size_t>(count) + 3) {
    return w.damaged("a scan header of " + std::to_string(count) + " components");
  }
  Component* members[maxComponents] = {};
  int blocksInUnit = 0;
  for (int i = 0; i < count; ++i) {
    int id = payload[1 + 2 * i];
    int tables = payload[2 + 2 * i];
    Component* found = nullptr;
    for (int j = 0; j < w.frame.count; ++j) {
      if (w.frame.components[j].id == id) found = &w.frame.components[j];
    }
    if (found == nullptr) return w.damaged("a scan of a component the frame does not have");
    for (int j = 0; j < i; ++j) {
      if (members[j] == found) return w.damaged("a scan that names a component twice");
    }
    found->dcTable = tables >> 4;
    found->acTable = tables & 0x0F;
    if (found->dcTable >= tableSlots || found->acTable >= tableSlots) return w.damaged("a scan of unknown tables");
    members[i] = found;
    blocksInUnit += found->horizontal * found->vertical;
  }
  if (count > 1 && blocksInUnit > 10) return w.damaged("an MCU of more than 10 blocks");
  if (!w.walk.sequential) {
    // stb_image does not check that a scan's tables were defined, and then
    // decodes with what its memory held: every table a scan codes with must be.
    const uint8_t* spectrum = payload + 1 + 2 * count;
    int start = spectrum[0];
    int refinement = spectrum[2] >> 4;
    for (int i = 0; i < count; ++i) {
      bool needsDc = start == 0 && refinement == 0;
      bool needsAc = start > 0;
      if ((needsDc && !w.dc[members[i]->dcTable].defined) || (needsAc && !w.ac[members[i]->acTable].defined)) {
        return w.damaged("a scan uses a Huffman table that is not defined");
      }
      if (!w.quantiserDefined[members[i]->table]) return w.damaged("a quantisation table is not defined");
    }
    return skipCodedData(w);
  }
  return decodeScan(w, members, count);
}

uint8_t clampSample(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// The eighth-size picture, from the DC planes: each output pixel is one block
// of the largest sampling; a subsampled component covers several.
void assembleEighth(const Walker& w, Pixels& eighth) {
  const Frame& f = w.frame;
  eighth = Pixels();
  eighth.width = (f.width + blockSide - 1) / blockSide;
  eighth.height = (f.height + blockSide - 1) / blockSide;
  eighth.channels = 4;
  eighth.data.resize(static_cast<size_t>(eighth.width) * eighth.height * 4);
  bool rgb = f.count == 3 && w.adobeTransform == 0;
  uint8_t* out = eighth.data.data();
  for (int y = 0; y < eighth.height; ++y) {
    for (int x = 0; x < eighth.width; ++x) {
      int samples[maxComponents] = {};
      for (int i = 0; i < f.count; ++i) {
        const Component& c = f.components[i];
        int bx = std::min(x * c.horizontal / f.maxHorizontal, c.blocksWide - 1);
        int by = std::min(y * c.vertical / f.maxVertical, c.blocksHigh - 1);
        samples[i] = c.plane[static_cast<size_t>(by) * c.blocksWide + bx];
      }
      if (f.count < 3) {
        out[0] = out[1] = out[2] = static_cast<uint8_t>(samples[0]);
      } else if (rgb) {
        out[0] = static_cast<uint8_t>(samples[0]);
        out[1] = static_cast<uint8_t>(samples[1]);
        out[2] = static_cast<uint8_t>(samples[2]);
      } else {
        // JFIF's YCbCr, in fixed point with 16 fraction bits.
        int luma = samples[0] << 16;
        int cb = samples[1] - 128;
        int cr = samples[2] - 128;
        out[0] = clampSample((luma + 91881 * cr + 32768) >> 16);
        out[1] = clampSample((luma - 22554 * cb - 46802 * cr + 32768) >> 16);
        out[2] = clampSample((luma + 116130 * cb + 32768) >> 16);
      }
      out[3] = 255;
      out += 4;
    }
  }
}

bool readRestartInterval(Walker& w, const uint8_t* payload, size_t length) {
  if (length < 2) return w.damaged("a restart interval cut short");
  w.restart = bigEndian16(payload);
  return true;
}

// Adobe's APP14 says whether three components are RGB (transform 0) or YCbCr.
void readAdobe(Walker& w, const uint8_t* payload, size_t length) {
  if (length >= 12 && std::memcmp(payload, "Adobe", 5) == 0) w.adobeTransform = payload[11];
}

// One segment with a length; segments the walk does not need are passed over.
bool readSegment(Walker& w, uint8_t marker, const uint8_t* payload, size_t length) {
  if (marker == huffmanTables) return readHuffmanTables(w, payload, length);
  if (marker == quantisationTables) return readQuantisationTables(w, payload, length);
  if (marker == restartInterval) return readRestartInterval(w, payload, length);
  if (marker == adobe) readAdobe(w, payload, length);
  if (isFrameMarker(marker)) return readFrame(w, marker, payload, length);
  if (marker == startOfScan) return readScan(w, payload, length);
  return true;
}

bool walkSegments(Walker& w) {
  if (w.size < 2 || w.bytes[0] != markerLead || w.bytes[1] != startOfImage) return w.damaged("no start of image");
  w.position = 2;
  for (;;) {
    // The bytes may end after a whole segment or scan, never inside one.
    if (w.position >= w.size) break;
    if (w.position + 1 >= w.size) return w.truncated();
    if (w.bytes[w.position] != markerLead) return w.damaged("bytes where a marker should be");
    uint8_t marker = w.bytes[w.position + 1];
    if (marker == markerLead) {  // a fill byte before the marker
      ++w.position;
      continue;
    }
    w.position += 2;
    if (marker == endOfImage) {
      if (!w.frame.seen) return w.damaged("no frame");
      if (!w.decodedScan && w.walk.sequential) return w.truncated();
      w.walk.result = JpegWalkResult::complete;
      return true;
    }
    if (marker == temporary || isRestart(marker)) continue;
    if (marker == startOfImage) return w.damaged("a second start of image");
    if (w.position + 2 > w.size) return w.truncated();
    size_t length = static_cast<size_t>(bigEndian16(w.bytes + w.position));
    if (length < 2) return w.damaged("a segment of no length");
    if (length > w.size - w.position) return w.truncated();
    const uint8_t* payload = w.bytes + w.position + 2;
    size_t payloadLength = length - 2;
    w.position += length;
    if (!readSegment(w, marker, payload, payloadLength)) return false;
  }
  // Without its end-of-image marker a file is cut short, as stb_image finds too.
  return w.truncated();
}

}  // namespace

JpegWalk walkJpeg(const uint8_t* bytes, size_t size, Pixels* eighth) {
  Walker w;
  w.bytes = bytes;
  w.size = size;
  w.keep = eighth != nullptr;
  walkSegments(w);
  if (w.walk.result == JpegWalkResult::complete && eighth != nullptr && w.walk.sequential) assembleEighth(w, *eighth);
  return w.walk;
}
