// The results file: one line per answer field, the field's text followed by
// CR LF, in field order. These are the byte rules of its name, its lines and
// their reading; the file handles live with the panel that writes and reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Builds the results file name from the program's own file path: the part after
// the last backslash with its last three characters replaced by "txt". A name of
// fewer than three characters gets ".txt" appended instead. out holds 260 bytes.
void resultsFileNameFrom(const char* modulePath, char* out);

// What ends every line.
constexpr const char* resultsLineEnd = "\r\n";

// Appends one line: the text exactly as given, then CR LF.
void appendResultsLine(std::string& bytes, const char* fieldText);

// Reads the next line at position into out (260 bytes): the bytes up to the next
// CR, then everything up to and over the next LF is skipped. A line longer than
// 259 bytes keeps its first 259. Past the end every line is empty.
void readResultsLine(const uint8_t* data, size_t size, size_t& position, char* out);
