// A small reader of CSV tables as spreadsheets save them (RFC 4180): fields
// separated by ',', ';' or a tab, quoted fields that hold separators, doubled quotes
// and line breaks, records ended by CR LF, LF or CR. It reads decoded text
// (see table_text.h) in one pass; every loop moves on by at least one byte.
#pragma once

#include <string>
#include <vector>

struct CsvRecord {
  int line = 0;  // where the record starts, from 1
  std::vector<std::string> fields;  // a line break inside a quoted field is "\n"
};

struct CsvError {
  int line;
  std::string message;
};

// The separator of a table: the one of ',' and ';' that its first record
// holds more often outside quotes, ',' when they tie; a tab when the record
// holds as many tabs as either (cells copied from a spreadsheet).
char detectSeparator(const std::string& text);

// Far more rows than any quiz asks for (it holds 96 questions), far fewer than
// would fill the memory: a table of more is refused.
constexpr size_t largestTableRows = 10000;

// Reads every record; lines that hold nothing at all are left out. A quote
// inside an unquoted field is kept as a character. Returns false, with the
// records before the fault, when a quoted field is not closed or its closing
// quote is followed by something other than a separator or a line end, or
// when more than largestTableRows records follow one another.
bool readCsv(const std::string& text, char separator, std::vector<CsvRecord>& records, CsvError& error);
