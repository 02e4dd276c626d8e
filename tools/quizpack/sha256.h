// SHA-256 (FIPS 180-4), for the hashes a web page's content policy lists: the
// browser runs an inline script or style only when its hash is in the policy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

std::array<uint8_t, 32> sha256Of(const uint8_t* bytes, size_t size);
inline std::array<uint8_t, 32> sha256Of(const std::string& text) {
  return sha256Of(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
