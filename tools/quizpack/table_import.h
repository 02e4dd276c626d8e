// quizpack import: a spreadsheet saved as CSV becomes a quiz source. The first
// record names the columns, in French or English, in any order, any case, with
// or without accents, spaces or hyphens: question; reponse or answer;
// reponse 2 or answer2; indice or hint; code; media, image, son, video;
// image-reponse or answer-picture. Each further record is a question;
// records of empty cells are skipped. The header keys come from the options,
// or follow from the table: the title from the table's file name, the layout
// from the media files' extensions (the picture layout for hints without
// media), answers: 2 when a second answer is given, the hints from the hint
// and answer-picture columns, apostrophes: alike (a tablet types the
// typographic apostrophe), and alternatives: | when an answer gives several
// spellings between "|". The source is checked as build checks it: its
// problems are listed, each naming the table's own line, and do not stop it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The header keys that import may be given, in the order a source writes them.
extern const char* const importHeaderKeys[13];
bool isImportHeaderKey(const std::string& name);

struct ImportOptions {
  std::string tableName;     // for messages, and the default title
  std::string defaultTitle;  // used when no "title" is given
  std::vector<std::pair<std::string, std::string>> headerKeys;  // key, value, as given on the command line
  // Where the media files named in the table are, seen from the source's
  // folder ("" when it is the same): relative media names are prefixed with it.
  std::string mediaFolder;
  // The "Indice" column is a clue given before answering, not a hint shown
  // after a right answer: each is added to its question, in parentheses, and
  // the quiz needs no hints (a text quiz when there are no media).
  bool cluesBeforeAnswering = false;
};

// Returns false, with the reasons in errors ("TABLE:LINE: message"), only when
// the table cannot become a source at all: it is no text, a quoted field is
// not closed, it is empty, its first row names neither a question nor an
// answer column, a column is named twice, or an option has a value that a
// source cannot take; source is then not to be used. Otherwise source is the
// whole source and warnings lists, in line order, the columns and cells left
// out, the layout chosen, and every problem that build will report until it
// is mended (an empty answer, a hint in a text layout, a text too long).
bool importTable(const std::vector<uint8_t>& bytes, const ImportOptions& options, std::string& source,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings);

// A table's questions as the quiz editor takes them in: each cell as it is
// (UTF-8; a line break made a space), media names as the source would say
// them.
struct ImportedQuestion {
  int line = 0;  // in the table
  std::string question, answer, answer2, hint, code, media, answerPicture;
};
struct ImportedTable {
  std::string header;  // the header lines of the source that import would write
  std::vector<ImportedQuestion> questions;
};

// The same reading as importTable, refusing the same tables, without the
// checks of build, which the editor makes itself.
bool importTableQuestions(const std::vector<uint8_t>& bytes, const ImportOptions& options, ImportedTable& imported,
                          std::vector<std::string>& errors, std::vector<std::string>& warnings);
