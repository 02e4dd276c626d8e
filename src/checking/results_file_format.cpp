/*
 * Handles results lines purely in memory, with the caller keeping the read position between calls,
 * and hashes a results path into a session-local kernel object name.
 */
#include "checking/results_file_format.h"

#include <cstdio>
#include <cstring>

#include "quiz/quiz_content.h"

void appendResultsLine(std::string& bytes, const char* fieldText) {
  bytes += fieldText;
  bytes += resultsLineEnd;
}

void readResultsLine(const uint8_t* data, size_t size, size_t& position, char* out) {
  size_t length = 0;
  while (position < size && data[position] != '\r') {
    // Bytes past the limit are dropped but still stepped over, so the next call starts at the next
    // line.
    if (length < textSize - 1) out[length++] = static_cast<char>(data[position]);
    ++position;
  }
  out[length] = '\0';
  if (position < size) {
    while (position < size && data[position] != '\n') ++position;
    if (position < size) ++position;
  }
}

std::string instanceNameFor(const std::string& resultsPath) {
  // 64-bit FNV-1a over the path with a-z folded to A-Z.
  uint64_t hash = 14695981039346656037ull;
  for (char c : resultsPath) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
    hash = (hash ^ byte) * 1099511628211ull;
  }
  // Prefix 12, hex digits 16 and the null take 29 of these 40 bytes.
  char name[40];
  std::snprintf(name, sizeof name, "Local\\fobba-%016llx", static_cast<unsigned long long>(hash));
  return name;
}
