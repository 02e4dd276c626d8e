// Numbers stored least significant byte first, as BMP, GIF and PE files hold
// them. The caller has checked that the bytes are there.
#pragma once

#include <cstdint>

inline uint16_t littleEndian16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

inline uint32_t littleEndian32(const uint8_t* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
