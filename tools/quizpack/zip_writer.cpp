#include "zip_writer.h"

#include <array>
#include <limits>

namespace {

constexpr uint32_t localHeaderSignature = 0x04034b50;
constexpr uint32_t centralHeaderSignature = 0x02014b50;
constexpr uint32_t endOfCentralSignature = 0x06054b50;
constexpr uint16_t versionNeeded = 10;  // 1.0: stored entries, no folders of their own
constexpr uint16_t versionMadeBy = 20;  // 2.0, by an MS-DOS host: no Unix permissions to carry
constexpr uint16_t utf8NameFlag = 1 << 11;
constexpr uint16_t storedMethod = 0;
// 1 January 2000, 00:00, in MS-DOS form: years since 1980 << 9 | month << 5 | day.
constexpr uint16_t fixedDate = (2000 - 1980) << 9 | 1 << 5 | 1;
constexpr uint16_t fixedTime = 0;
constexpr uint64_t zipLimit = std::numeric_limits<uint32_t>::max();

constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> crcTable = makeCrcTable();

void put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void put32(std::string& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

bool isAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// The fields that the local and the central header share, from "version needed" to the name's length.
void putCommonFields(std::string& out, const ZipEntry& entry, uint32_t crc) {
  put16(out, versionNeeded);
  put16(out, isAscii(entry.name) ? 0 : utf8NameFlag);
  put16(out, storedMethod);
  put16(out, fixedTime);
  put16(out, fixedDate);
  put32(out, crc);
  put32(out, static_cast<uint32_t>(entry.bytes.size()));  // compressed size: stored, the same
  put32(out, static_cast<uint32_t>(entry.bytes.size()));
  put16(out, static_cast<uint32_t>(entry.name.size()));
}

}  // namespace

uint32_t crc32Of(const char* bytes, size_t size) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = crcTable[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool makeZip(const std::vector<ZipEntry>& entries, std::string& archive, std::string& error) {
  uint64_t total = 22;
  for (const ZipEntry& entry : entries) total += 30 + 46 + 2 * entry.name.size() + entry.bytes.size();
  if (total > zipLimit || entries.size() > 0xFFFF) {
    error = "the package would be larger than a zip file can hold (4 GB)";
    return false;
  }
  archive.clear();
  archive.reserve(static_cast<size_t>(total));
  std::string central;
  for (const ZipEntry& entry : entries) {
    const uint32_t crc = crc32Of(entry.bytes.data(), entry.bytes.size());
    const uint32_t offset = static_cast<uint32_t>(archive.size());
    put32(archive, localHeaderSignature);
    putCommonFields(archive, entry, crc);
    put16(archive, 0);  // no extra field
    archive += entry.name;
    archive += entry.bytes;

    put32(central, centralHeaderSignature);
    put16(central, versionMadeBy);
    putCommonFields(central, entry, crc);
    put16(central, 0);  // no extra field
    put16(central, 0);  // no comment
    put16(central, 0);  // disk number
    put16(central, 0);  // internal attributes
    put32(central, 0);  // external attributes
    put32(central, offset);
    central += entry.name;
  }
  const uint32_t centralOffset = static_cast<uint32_t>(archive.size());
  archive += central;
  put32(archive, endOfCentralSignature);
  put16(archive, 0);  // this disk
  put16(archive, 0);  // the disk where the central directory starts
  put16(archive, static_cast<uint32_t>(entries.size()));
  put16(archive, static_cast<uint32_t>(entries.size()));
  put32(archive, static_cast<uint32_t>(central.size()));
  put32(archive, centralOffset);
  put16(archive, 0);  // no comment
  return true;
}
