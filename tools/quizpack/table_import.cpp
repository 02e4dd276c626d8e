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

// The letters of U+00C0 to U+00FF without their accents, in lower case ('*' for signs).
const char latin1Letters[] = "aaaaaaaceeeeiiiidnooooo*ouuuuytsaaaaaaaceeeeiiiidnooooo*ouuuuyty";

// A column name as teachers write it, folded to compare: "R\xC3\xA9ponse 2",
// "REPONSE-2" and "reponse2" are alike. Case, accents, spaces, hyphens and
// underscores do not count.
std::string foldedColumnName(const std::string& name) {
  std::string folded;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == 0xC3 && i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
      folded += latin1Letters[(static_cast<unsigned char>(name[++i]) & 0x3F)];
      continue;
    }
    if (c == ' ' || c == '-' || c == '_' || c == '\t' || c == '\'') continue;
    folded += static_cast<char>(std::tolower(c));
  }
  return folded;
}

// The question key that a column name stands for, or "" for a column not known.
std::string columnKeyOf(const std::string& name) {
  static const std::map<std::string, std::string> keys = {
      {"question", "question"},     {"answer", "answer"},          {"answer1", "answer"},
      {"reponse", "answer"},        {"reponse1", "answer"},        {"answer2", "answer2"},
      {"reponse2", "answer2"},      {"hint", "hint"},              {"indice", "hint"},
      {"code", "code"},             {"media", "media"},            {"image", "media"},
      {"son", "media"},             {"video", "media"},            {"answerpicture", "answer-picture"},
      {"imagereponse", "answer-picture"},
  };
  auto found = keys.find(foldedColumnName(name));
  return found == keys.end() ? "" : found->second;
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

// Whether an answer gives several spellings between the sign.
bool anyCellHolds(const Table& table, char sign) {
  for (const CsvRecord& row : table.rows) {
    for (const char* key : {"answer", "answer2"})
      if (cell(table, row, key).find(sign) != std::string::npos) return true;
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

// The names that the warning of a column not known lists.
const char* const knownColumns =
    "question; r\xC3\xA9ponse or answer; r\xC3\xA9ponse 2 or answer2; indice or hint; code; m\xC3\xA9""dia, image, son, "
    "vid\xC3\xA9o or media; image-r\xC3\xA9ponse or answer-picture";

bool readColumns(const CsvRecord& header, const ImportOptions& options, Table& table,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  const std::string where = options.tableName + ":" + std::to_string(header.line) + ": ";
  for (size_t i = 0; i < header.fields.size(); ++i) {
    if (lowerTrimmed(header.fields[i]).empty()) continue;
    std::string key = columnKeyOf(header.fields[i]);
    if (key.empty()) {
      warnings.push_back(where + "warning: unknown column '" + header.fields[i] + "' is left out (the columns are " +
                         knownColumns + ")");
    } else if (!table.columns.emplace(key, i).second) {
      errors.push_back(where + "the column '" + header.fields[i] + "' is named twice (as '" + key + "')");
    }
  }
  if (table.columns.count("question") == 0 && table.columns.count("answer") == 0) {
    errors.push_back(where + "the table has no 'question' column (nor 'answer'): its first row names the columns");
  }
  return errors.empty();
}

// Fields past the named columns are left out, said once per row: spreadsheets
// pad rows with empty ones, which are not worth a word.
void checkRowWidths(const Table& table, size_t width, const ImportOptions& options, std::vector<std::string>& warnings) {
  for (const CsvRecord& row : table.rows) {
    for (size_t i = width; i < row.fields.size(); ++i) {
      if (row.fields[i].empty()) continue;
      warnings.push_back(options.tableName + ":" + std::to_string(row.line) + ": warning: the row has " +
                         std::to_string(row.fields.size()) + " fields; the header names " + std::to_string(width) +
                         ": the others are left out");
      break;
    }
  }
}

// A row of empty cells (";;", as spreadsheets save formatted empty rows).
bool isEmptyRow(const CsvRecord& row) {
  return std::all_of(row.fields.begin(), row.fields.end(),
                     [](const std::string& field) { return lowerTrimmed(field).empty() && field.find('\n') == std::string::npos; });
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

// The header keys that follow from the table: the title from its file name,
// the layout from the media's extensions, or, for hints without media, the
// picture layout that shows them.
std::map<std::string, std::string> derivedHeader(const Table& table, const ImportOptions& options) {
  std::map<std::string, std::string> derived = {{"title", options.defaultTitle},
                                                {"layout", layoutOfMedia(table)},
                                                {"answers", anyCell(table, "answer2") ? "2" : ""},
                                                {"hints", hintsOf(table)},
                                                {"apostrophes", apostrophesNames[1]},
                                                {"alternatives", anyCellHolds(table, '|') ? "|" : ""}};
  if (derived["layout"].empty() && !derived["hints"].empty()) derived["layout"] = "pictures";
  return derived;
}

void warnOfChosenLayout(const Table& table, const ImportOptions& options, std::vector<std::string>& warnings) {
  if (isGiven(options, "layout") || !layoutOfMedia(table).empty() || hintsOf(table).empty()) return;
  warnings.push_back(options.tableName + ":" + std::to_string(headerRecordLine) +
                     ": warning: a text layout shows no hint: 'layout: pictures' is chosen, which shows them "
                     "(--layout chooses another)");
}

void writeHeader(const Table& table, const ImportOptions& options, SourceBuilder& source) {
  const std::string fromTable = options.tableName + ":" + std::to_string(headerRecordLine);
  std::map<std::string, std::string> derived = derivedHeader(table, options);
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

const char* const importHeaderKeys[13] = {"title",   "author",  "headline", "layout",     "answers",
                                          "column1", "column2", "hints",    "background", "capitals",
                                          "accents", "apostrophes", "alternatives"};

bool isImportHeaderKey(const std::string& name) {
  return std::find(std::begin(importHeaderKeys), std::end(importHeaderKeys), name) != std::end(importHeaderKeys);
}

namespace {

// Each row's hint, a clue before answering, put after its question in
// parentheses: "Capital of Italy? (the city of the Colosseum)".
void foldCluesIntoQuestions(Table& table) {
  auto hint = table.columns.find("hint");
  auto question = table.columns.find("question");
  if (hint == table.columns.end() || question == table.columns.end()) return;
  for (CsvRecord& row : table.rows) {
    if (hint->second >= row.fields.size()) continue;
    std::string clue = row.fields[hint->second];
    row.fields[hint->second].clear();
    if (lowerTrimmed(clue).empty()) continue;
    if (row.fields.size() <= question->second) row.fields.resize(question->second + 1);
    std::string& text = row.fields[question->second];
    text += (text.empty() ? "(" : " (") + clue + ")";
  }
}

// The table read and its columns named; false, with the reasons in errors,
// for what cannot become a source at all.
bool readTable(const std::vector<uint8_t>& bytes, const ImportOptions& options, Table& table,
               std::vector<std::string>& errors, std::vector<std::string>& warnings) {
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
  for (size_t i = 1; i < records.size(); ++i) {
    if (!isEmptyRow(records[i])) table.rows.push_back(records[i]);
  }
  if (!readColumns(records.front(), options, table, errors, warnings)) return false;
  checkRowWidths(table, records.front().fields.size(), options, warnings);
  if (options.cluesBeforeAnswering) foldCluesIntoQuestions(table);
  warnOfChosenLayout(table, options, warnings);
  return true;
}

// The header lines alone, parsed: a value given that the source cannot take
// (--layout grid) is refused, since the teacher typed it just now.
bool checkGivenHeader(const SourceBuilder& builder, const ImportOptions& options, QuizSource& header,
                      std::vector<std::string>& errors) {
  std::vector<SourceError> headerErrors, headerWarnings;
  parseQuizSource(builder.text, header, headerErrors, headerWarnings);
  size_t before = errors.size();
  for (const SourceError& error : headerErrors) {
    if (builder.originOf(error.line).find(": --") != std::string::npos) {
      errors.push_back(tableMessage(builder, error, options));
    }
  }
  return errors.size() == before;
}

}  // namespace

bool importTable(const std::vector<uint8_t>& bytes, const ImportOptions& options, std::string& source,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  source.clear();
  Table table;
  if (!readTable(bytes, options, table, errors, warnings)) return false;
  SourceBuilder builder;
  writeHeader(table, options, builder);
  QuizSource header;
  if (!checkGivenHeader(builder, options, header, errors)) return false;
  writeQuestions(table, options, header.answersPerQuestion == 2, builder);

  // What build will say of the source is listed, and the source written all the same.
  QuizSource parsed;
  std::vector<SourceError> sourceErrors, sourceWarnings;
  parseQuizSource(builder.text, parsed, sourceErrors, sourceWarnings);
  std::vector<SourceError> all = sourceErrors;
  for (const SourceError& warning : sourceWarnings) all.push_back({warning.line, "warning: " + warning.message});
  std::stable_sort(all.begin(), all.end(), [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
  for (const SourceError& problem : all) warnings.push_back(tableMessage(builder, problem, options));
  source = builder.text;
  return true;
}

bool importTableQuestions(const std::vector<uint8_t>& bytes, const ImportOptions& options, ImportedTable& imported,
                          std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  imported = ImportedTable();
  Table table;
  if (!readTable(bytes, options, table, errors, warnings)) return false;
  SourceBuilder builder;
  writeHeader(table, options, builder);
  imported.header = builder.text;
  for (const CsvRecord& row : table.rows) {
    imported.questions.push_back({row.line, cell(table, row, "question"), cell(table, row, "answer"),
                                  cell(table, row, "answer2"), cell(table, row, "hint"), cell(table, row, "code"),
                                  mediaPath(options, cell(table, row, "media")),
                                  mediaPath(options, cell(table, row, "answer-picture"))});
  }
  return true;
}
