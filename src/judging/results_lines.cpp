#include "judging/results_lines.h"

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
    if (length < textSize - 1) out[length++] = static_cast<char>(data[position]);
    ++position;
  }
  out[length] = '\0';
  if (position < size) {
    while (position < size && data[position] != '\n') ++position;
    if (position < size) ++position;
  }
}
