// The text of a spreadsheet saved as CSV, as UTF-8: spreadsheets write UTF-8
// with or without a byte-order mark, or Windows-1252 (the "CSV" of a French
// Excel). A file that is valid UTF-8 is taken as UTF-8; one that holds no
// UTF-8 character of several bytes is read as Windows-1252; one that holds both
// UTF-8 characters and bytes that are not UTF-8 is mixed and refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "csv_reader.h"

// Returns false for bytes that are neither: UTF-8 after a byte-order mark that
// is not valid, UTF-8 mixed with other bytes, a byte that Windows-1252 leaves
// undefined, or UTF-16. error names the first line that is not as it should be.
bool decodeTableText(const std::vector<uint8_t>& bytes, std::string& text, CsvError& error);
