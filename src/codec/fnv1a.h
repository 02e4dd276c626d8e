// The one hash of the project: 64-bit FNV-1a. It names a quiz by its packed
// texts, a folder's running player by its results file, and a picture already
// decoded by its bytes. Not for secrets: only to tell things apart.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint64_t fnv1aStart = 0xCBF29CE484222325ull;

// Folds bytes into hash, one at a time.
inline void fnv1a(uint64_t& hash, const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
}

// Folds a number into hash as its eight bytes, lowest first.
inline void fnv1aNumber(uint64_t& hash, uint64_t number) {
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(number >> (8 * i));
  fnv1a(hash, bytes, sizeof bytes);
}
