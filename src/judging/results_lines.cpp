/*
 * Converts between typed answers and the bytes of the results file. Writing and reading both cut a
 * long line at textSize - 1 bytes, while couldBeAnswersFile walks the lines in the same way but
 * refuses such a line.
 */
#include "judging/results_lines.h"

#include <cstdio>
#include <cstring>

#include "quiz/quiz_content.h"

void appendResultsLine(std::string& bytes, const char* fieldText) {
  bytes += fieldText;
  bytes += resultsLineEnd;
}

size_t formResultsFile(const TypedAnswers& answers, char (&out)[resultsFileCapacity]) {
  // With the count held between 0 and maxAnswerFieldCount, and each line at most textSize - 1
  // bytes plus CR LF, out cannot overflow. No zero byte is added at the end.
  const int lines = answers.count < 0 ? 0 : answers.count < maxAnswerFieldCount ? answers.count : maxAnswerFieldCount;
  size_t used = 0;
  for (int k = 0; k < lines; ++k) {
    // A line holds at most 259 bytes, whatever the buffer it came in.
    for (size_t i = 0; i < textSize - 1 && answers.line[k][i] != '\0'; ++i) out[used++] = answers.line[k][i];
    out[used++] = '\r';
    out[used++] = '\n';
  }
  return used;
}

void readResultsLine(const uint8_t* data, size_t size, size_t& position, char* out) {
  size_t length = 0;
  while (position < size && data[position] != '\r') {
    // Bytes that no longer fit are dropped but still passed over, so the next call starts at the
    // next line.
    if (length < textSize - 1) out[length++] = static_cast<char>(data[position]);
    ++position;
  }
  out[length] = '\0';
  if (position < size) {
    while (position < size && data[position] != '\n') ++position;
    if (position < size) ++position;
  }
}

bool couldBeAnswersFile(const uint8_t* data, size_t size, int fieldCount) {
  int lines = 0;
  for (size_t position = 0; position < size;) {
    // A final CR LF opens no further line: "a\r\nb\r\n" counts as 2, and empty data as 0.
    if (++lines > fieldCount) return false;
    size_t length = 0;
    for (; position < size && data[position] != '\r'; ++position, ++length)
      if (data[position] == 0 || length >= textSize - 1) return false;
    for (; position < size && data[position] != '\n'; ++position)
      if (data[position] == 0) return false;
    if (position < size) ++position;
  }
  return true;
}
