// The results file: one line per answer field, the field's text followed by
// CR LF, in field order. These are the byte rules of its name, its lines and
// their reading; the file handles live with the panel that writes and reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "quiz/quiz_content.h"

// Builds the results file name from the program's own file path: the part after
// the last backslash with its last three characters replaced by "txt". A name of
// fewer than three characters gets ".txt" appended instead. out holds 260
// characters: code page 1252 bytes, or the UTF-16 of a name of any characters.
template <typename Char>
void resultsFileNameFrom(const Char* modulePath, Char* out) {
  const Char* name = modulePath;
  for (const Char* c = modulePath; *c != 0; ++c)
    if (*c == '\\') name = c + 1;
  size_t length = 0;
  for (; length < textSize - 1 && name[length] != 0; ++length) out[length] = name[length];
  const char* ending = length >= 3 ? "txt" : ".txt";
  if (length >= 3) length -= 3;
  for (; *ending != '\0'; ++ending) out[length++] = static_cast<Char>(*ending);
  out[length] = 0;
}

// The typed answers as the results file holds them: one line per answer field,
// in field order, each the field's text in code page 1252 with '?' for a
// character the code page cannot hold. The panel that shows the fields fills
// it and the answers place writes it; fixed in size, since both run inside
// window procedures.
struct TypedAnswers {
  int count = 0;  // the lines in use, at most maxAnswerFieldCount
  char line[maxAnswerFieldCount][textSize];
};

// What ends every line.
constexpr const char* resultsLineEnd = "\r\n";

// Appends one line: the text exactly as given, then CR LF.
void appendResultsLine(std::string& bytes, const char* fieldText);

// The whole file's bytes for answers, in one buffer, so that a save is one
// write (on a share, each write may go to the server and back): at most
// resultsFileCapacity bytes. Returns the bytes used.
constexpr size_t resultsFileCapacity = static_cast<size_t>(maxAnswerFieldCount) * (textSize + 1);
size_t formResultsFile(const TypedAnswers& answers, char (&out)[resultsFileCapacity]);

// Reads the next line at position into out (260 bytes): the bytes up to the next
// CR, then everything up to and over the next LF is skipped. A line longer than
// 259 bytes keeps its first 259. Past the end every line is empty.
void readResultsLine(const uint8_t* data, size_t size, size_t& position, char* out);

// Whether bytes can be an answers file of a quiz of fieldCount fields: no more
// lines than fields, no line over 259 bytes, no zero byte. The player never
// writes over a file that cannot be one (a teacher's notes that happen to
// share the quiz's name).
bool couldBeAnswersFile(const uint8_t* data, size_t size, int fieldCount);
