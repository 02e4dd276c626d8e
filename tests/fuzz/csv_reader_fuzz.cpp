// Feeds arbitrary bytes to the table reader: decoding the text, finding the
// separator and reading the records always ends within the bytes; records
// start on lines that only go up; and a table read without fault, written
// back with every field quoted, reads again as the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "table_text.h"

namespace {

std::string quotedTable(const std::vector<CsvRecord>& records, char separator) {
  std::string text;
  for (const CsvRecord& record : records) {
    for (size_t i = 0; i < record.fields.size(); ++i) {
      if (i > 0) text += separator;
      text += '"';
      for (char c : record.fields[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += '"';
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text;
  CsvError error{0, ""};
  if (!decodeTableText(std::vector<uint8_t>(data, data + size), text, error)) return 0;
  char separator = detectSeparator(text);
  if (separator != ',' && separator != ';' && separator != '\t') std::abort();
  std::vector<CsvRecord> records;
  bool read = readCsv(text, separator, records, error);
  int line = 0;
  for (const CsvRecord& record : records) {
    if (record.line <= line || record.fields.empty()) std::abort();
    line = record.line;
  }
  if (!read) return 0;
  std::vector<CsvRecord> again;
  if (!readCsv(quotedTable(records, separator), separator, again, error)) std::abort();
  if (again.size() != records.size()) std::abort();
  for (size_t i = 0; i < records.size(); ++i) {
    if (again[i].fields != records[i].fields) std::abort();
  }
  return 0;
}
