/*
 * Splits decoded text into records of fields and guesses which separator a table uses. The reader
 * and its helpers share one cursor that holds the position and the line number; each helper stops
 * on the separator or line end after its field, and the main loop steps over it. Since line
 * numbers feed the error messages, line ends must be passed through skipLineEnd and not by moving
 * the position alone.
 */
#include "csv_reader.h"

namespace {

constexpr char quote = '"';

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Moves over one line end (CR LF counts as one) and counts it.
void skipLineEnd(const std::string& text, size_t& position, int& line) {
  // The position must be on a line end. CR LF moves it by two and adds one line; LF CR counts as
  // two line ends.
  if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') ++position;
  ++position;
  ++line;
}

struct CsvCursor {
  // Held by reference, so the text must outlive the cursor. current() may be called only when
  // atEnd() is false.
  const std::string& text;
  char separator;
  size_t position = 0;
  int line = 1;

  bool atEnd() const { return position >= text.size(); }
  char current() const { return text[position]; }
};

// A quoted field, from its opening quote. Line breaks inside become "\n".
bool readQuoted(CsvCursor& cursor, std::string& field, CsvError& error) {
  // Kept so that an unclosed quote is reported where the field began, not at the end of the text.
  const int openedAt = cursor.line;
  ++cursor.position;
  while (!cursor.atEnd()) {
    char c = cursor.current();
    if (c == quote) {
      // A doubled quote stands for one character: "a""b" gives a"b.
      bool doubled = cursor.position + 1 < cursor.text.size() && cursor.text[cursor.position + 1] == quote;
      cursor.position += doubled ? 2 : 1;
      if (!doubled) {
        if (cursor.atEnd() || cursor.current() == cursor.separator || isLineEnd(cursor.current())) return true;
        error = {cursor.line, "a quoted field goes on after its closing quote: a quote inside it is written twice"};
        return false;
      }
      field += quote;
    } else if (isLineEnd(c)) {
      skipLineEnd(cursor.text, cursor.position, cursor.line);
      field += '\n';
    } else {
      field += c;
      ++cursor.position;
    }
  }
  error = {openedAt, "a quoted field is not closed: its closing quote is missing"};
  return false;
}

void readUnquoted(CsvCursor& cursor, std::string& field) {
  while (!cursor.atEnd() && cursor.current() != cursor.separator && !isLineEnd(cursor.current())) {
    field += cursor.current();
    ++cursor.position;
  }
}

// A line with only a pair of quotes is blank too, while a lone separator makes two fields and is
// kept.
bool isBlank(const CsvRecord& record) { return record.fields.size() == 1 && record.fields[0].empty(); }

}  // namespace

char detectSeparator(const std::string& text) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == quote) quoted = !quoted;  // a doubled quote turns it twice
    if (quoted) continue;
    // Line breaks inside quotes were skipped above, so this ends the first record and not merely
    // its first line.
    if (isLineEnd(c)) break;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
    if (c == '\t') ++tabs;
  }
  // Cells copied from a spreadsheet come between tabs.
  if (tabs > 0 && tabs >= commas && tabs >= semicolons) return '\t';
  return semicolons > commas ? ';' : ',';
}

bool readCsv(const std::string& text, char separator, std::vector<CsvRecord>& records, CsvError& error) {
  records.clear();
  CsvCursor cursor{text, separator};
  while (!cursor.atEnd()) {
    CsvRecord record;
    record.line = cursor.line;
    for (;;) {
      std::string field;
      // After a trailing separator the cursor may be at the end; the unquoted branch then adds the
      // empty last field, so "a," has two fields.
      if (!cursor.atEnd() && cursor.current() == quote) {
        if (!readQuoted(cursor, field, error)) return false;
      } else {
        readUnquoted(cursor, field);
      }
      record.fields.push_back(field);
      if (cursor.atEnd()) break;
      if (isLineEnd(cursor.current())) {
        skipLineEnd(text, cursor.position, cursor.line);
        break;
      }
      ++cursor.position;  // over the separator
    }
    if (isBlank(record)) continue;
    // Blank lines were left out before this test and do not count. Row 10001 is refused and the
    // first 10000 stay in records.
    if (records.size() == largestTableRows) {
      error = {record.line, "more than " + std::to_string(largestTableRows) + " rows, more than a table may hold"};
      return false;
    }
    records.push_back(std::move(record));
  }
  return true;
}
