#include "table_import.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "csv_reader.h"
#include "quiz_source.h"
#include "table_text.h"

namespace {

// The question keys that columns may name, in the order a source writes them.
const char* const columnKeys[] = {"question", "answer", "answer2", "hint", "code", "media", "answer-picture"};
constexpr int headerRecordLine = 1;

std::string lowerTrimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  std::string word = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

bool isColumnKey(const std::string& name) {
  return std::find_if(std::begin(columnKeys), std::end(columnKeys),
                      [&name](const char* key) { return name == key; }) != std::end(columnKeys);
}

// The generated source, with where each of its lines comes from, so that the
// parser's messages can name the table's line instead.
struct SourceBuilder {
  std::string text;
  std::vector<std::string> origins;  // of source line n at n - 1: "TABLE:LINE" or "TABLE: --layout"

  void add(const std::string& key, const std::string& value, const std::string& origin) {
    text += key + ":" + (value.empty() ? "" : " " + value) + "\n";
    origins.push_back(origin);
  }
  void blank() {
    text += "\n";
    origins.push_back("");
  }
  std::string originOf(int line) const {
    return line >= 1 && static_cast<size_t>(line) <= origins.size() ? origins[line - 1] : "";
  }
};

struct Table {
  std::map<std::string, size_t> columns;  // key -> field index
  std::vector<CsvRecord> rows;
};

std::string cell(const Table& table, const CsvRecord& row, const char* key) {
  auto column = table.columns.find(key);
  if (column == table.columns.end() || column->second >= row.fields.size()) return "";
  std::string value = row.fields[column->second];
  std::replace(value.begin(), value.end(), '\n', ' ');  // the player shows one line
  return value;
}

bool anyCell(const Table& table, const char* key) {
  for (const CsvRecord& row : table.rows) {
    if (!cell(table, row, key).empty()) return true;
  }
  return false;
}

std::string layoutOfMedia(const Table& table) {
  for (const CsvRecord& row : table.rows) {
    std::string name = cell(table, row, "media");
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) continue;
    std::string extension = lowerTrimmed(name.substr(dot + 1));
    if (extension == "mp3") return "sound";
    if (extension == "avi") return "video";
    return "pictures";
  }
  return "";
}

std::string hintsOf(const Table& table) {
  bool hints = anyCell(table, "hint"), pictures = anyCell(table, "answer-picture");
  if (hints && pictures) return "both";
  if (hints) return "text";
  return pictures ? "picture" : "";
}

bool readColumns(const CsvRecord& header, const ImportOptions& options, Table& table,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  const std::string where = options.tableName + ":" + std::to_string(header.line) + ": ";
  for (size_t i = 0; i < header.fields.size(); ++i) {
    std::string name = lowerTrimmed(header.fields[i]);
    if (name.empty()) continue;
    if (!isColumnKey(name)) {
      warnings.push_back(where + "warning: unknown column '" + header.fields[i] +
                         "' is left out (the columns are question, answer, answer2, hint, code, media, "
                         "answer-picture)");
    } else if (!table.columns.emplace(name, i).second) {
      errors.push_back(where + "the column '" + name + "' is named twice");
    }
  }
  if (table.columns.count("answer") == 0) errors.push_back(where + "the table has no 'answer' column");
  return errors.empty();
}

// Fields past the named columns may only be empty: spreadsheets pad rows so.
void checkRowWidths(const Table& table, size_t width, const ImportOptions& options, std::vector<std::string>& errors) {
  for (const CsvRecord& row : table.rows) {
    for (size_t i = width; i < row.fields.size(); ++i) {
      if (row.fields[i].empty()) continue;
      errors.push_back(options.tableName + ":" + std::to_string(row.line) + ": the row has " +
                       std::to_string(row.fields.size()) + " fields; the header names " + std::to_string(width));
      break;
    }
  }
}

std::string givenKey(const ImportOptions& options, const std::string& key) {
  for (const auto& [name, value] : options.headerKeys) {
    if (name == key) return value;
  }
  return "";
}

bool isGiven(const ImportOptions& options, const std::string& key) {
  return std::any_of(options.headerKeys.begin(), options.headerKeys.end(),
                     [&key](const auto& given) { return given.first == key; });
}

void writeHeader(const Table& table, const ImportOptions& options, SourceBuilder& source) {
  const std::string fromTable = options.tableName + ":" + std::to_string(headerRecordLine);
  std::map<std::string, std::string> derived = {{"title", options.defaultTitle},
                                                {"layout", layoutOfMedia(table)},
                                                {"answers", anyCell(table, "answer2") ? "2" : ""},
                                                {"hints", hintsOf(table)}};
  for (const char* key : importHeaderKeys) {
    if (isGiven(options, key)) {
      source.add(key, givenKey(options, key), options.tableName + ": --" + key);
    } else if (!derived[key].empty()) {
      source.add(key, derived[key], fromTable);
    }
  }
}

std::string mediaPath(const ImportOptions& options, const std::string& name) {
  bool relative = !name.empty() && name[0] != '/' && name[0] != '\\' && name.find(':') == std::string::npos;
  return relative && !options.mediaFolder.empty() ? options.mediaFolder + "/" + name : name;
}

void writeQuestions(const Table& table, const ImportOptions& options, bool twoAnswers, SourceBuilder& source) {
  for (const CsvRecord& row : table.rows) {
    const std::string origin = options.tableName + ":" + std::to_string(row.line);
    source.blank();
    for (const char* key : columnKeys) {
      std::string value = cell(table, row, key);
      std::string name = key;
      bool always = name == "question" || name == "answer" || (name == "answer2" && twoAnswers);
      if (value.empty() && !always) continue;
      if (name == "media" || name == "answer-picture") value = mediaPath(options, value);
      source.add(key, value, origin + ": " + name);
    }
  }
}

// "TABLE:5: answer: an answer cannot be empty", from the parser's source line.
std::string tableMessage(const SourceBuilder& source, const SourceError& error, const ImportOptions& options) {
  std::string origin = source.originOf(error.line);
  return (origin.empty() ? options.tableName : origin) + ": " + error.message;
}

}  // namespace

const char* const importHeaderKeys[10] = {"title",   "author",  "headline", "layout",     "answers",
                                          "column1", "column2", "hints",    "background", "capitals"};

bool isImportHeaderKey(const std::string& name) {
  return std::find(std::begin(importHeaderKeys), std::end(importHeaderKeys), name) != std::end(importHeaderKeys);
}

bool importTable(const std::vector<uint8_t>& bytes, const ImportOptions& options, std::string& source,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  source.clear();
  size_t errorsBefore = errors.size();
  std::string text;
  CsvError csvError{0, ""};
  std::vector<CsvRecord> records;
  if (!decodeTableText(bytes, text, csvError) || !readCsv(text, detectSeparator(text), records, csvError)) {
    errors.push_back(options.tableName + ":" + std::to_string(csvError.line) + ": " + csvError.message);
    return false;
  }
  if (records.empty()) {
    errors.push_back(options.tableName + ": the table is empty: its first row names the columns");
    return false;
  }
  Table table;
  table.rows.assign(records.begin() + 1, records.end());
  if (!readColumns(records.front(), options, table, errors, warnings)) return false;
  checkRowWidths(table, records.front().fields.size(), options, errors);

  SourceBuilder builder;
  writeHeader(table, options, builder);
  QuizSource header;
  std::vector<SourceError> ignored, ignoredWarnings;
  parseQuizSource(builder.text, header, ignored, ignoredWarnings);
  writeQuestions(table, options, header.answersPerQuestion == 2, builder);

  QuizSource parsed;
  std::vector<SourceError> sourceErrors, sourceWarnings;
  parseQuizSource(builder.text, parsed, sourceErrors, sourceWarnings);
  for (const SourceError& error : sourceErrors) errors.push_back(tableMessage(builder, error, options));
  for (const SourceError& warning : sourceWarnings) {
    warnings.push_back(tableMessage(builder, {warning.line, "warning: " + warning.message}, options));
  }
  if (errors.size() != errorsBefore) return false;
  source = builder.text;
  return true;
}
