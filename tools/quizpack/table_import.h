// quizpack import: a spreadsheet saved as CSV becomes a quiz source. The first
// record names the columns (question, answer, answer2, hint, code, media,
// answer-picture, in any order, any case); each further record is a question.
// The header keys come from the options, or follow from the table: the title
// from the table's file name, the layout from the media files' extensions,
// answers: 2 when a second answer is given, the hints from the hint and
// answer-picture columns. The source is checked as build checks it, and every
// problem names the table's own line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The header keys that import may be given, in the order a source writes them.
extern const char* const importHeaderKeys[10];
bool isImportHeaderKey(const std::string& name);

struct ImportOptions {
  std::string tableName;     // for messages, and the default title
  std::string defaultTitle;  // used when no "title" is given
  std::vector<std::pair<std::string, std::string>> headerKeys;  // key, value, as given on the command line
  // Where the media files named in the table are, seen from the source's
  // folder ("" when it is the same): relative media names are prefixed with it.
  std::string mediaFolder;
};

// Returns false, with every problem in errors ("TABLE:LINE: message"), when
// the table cannot become a source that builds; source is then not to be used.
bool importTable(const std::vector<uint8_t>& bytes, const ImportOptions& options, std::string& source,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings);
