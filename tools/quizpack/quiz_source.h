// The quiz source: the UTF-8 text file that an author writes by hand, and its
// parser. A source is a list of "key: value" lines: the header keys first, then
// one block per question, each opened by a "question:" line. Blank lines and
// lines starting with "#" are ignored. Texts are converted to code page 1252
// here, so that every limit is checked on the bytes the player will get.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quiz/quiz_content.h"

// Longest text, in code page 1252 bytes, that fits the player's buffers.
constexpr int maxTextBytes = textSize - 1;

struct SourceQuestion {
  int line = 0;  // of the "question:" line
  std::string question;  // the texts are code page 1252 bytes
  std::string answer1;
  std::string answer2;
  std::string hint;
  std::string code;
  std::string media;  // file names as written (UTF-8), relative to the source file
  std::string answerPicture;
  int mediaLine = 0;
  int answerPictureLine = 0;
};

struct QuizSource {
  std::string title;
  std::string author;
  std::string headline;
  std::string column1;
  std::string column2;
  int mediaKind = 0;  // `mediaKind`: 0 text, 1 pictures, 2 sound, 3 video
  int answersPerQuestion = 1;
  int hintMode = 0;   // `hintMode`: 0 none, 1 picture, 2 text, 3 both, 4 all
  uint8_t backgroundRed = 90;
  uint8_t backgroundGreen = 95;
  uint8_t backgroundBlue = 150;
  bool accentedCapitals = false;  // "capitals: accents": judging folds accented letters too
  bool optionalAccents = false;   // "accents: optional": accents and ligatures are not graded
  bool alikeApostrophes = false;  // "apostrophes: alike": ' and the typographic apostrophes are one
  // "alternatives: |": an answer may give several spellings between "|"; the
  // answers then hold storedSpellingSeparator between them.
  bool alternatives = false;
  std::vector<SourceQuestion> questions;
};

struct SourceError {
  int line;  // 1-based
  std::string message;
};

// A source saved as Notepad's "ANSI": not UTF-8 (no UTF-8 character of several
// bytes, some byte that UTF-8 does not take), and every byte a character of
// Windows-1252. utf8 then holds it as UTF-8. False for any other text.
bool readsAsWindows1252(const std::string& bytes, std::string& utf8);
constexpr const char* windows1252Warning =
    "the source is Windows-1252 text (Notepad's ANSI), not UTF-8: it is read as Windows-1252; save it as UTF-8";

// Parses a whole source (UTF-8, or Windows-1252 with a warning). Returns true when there is no error; otherwise every
// error found is in errors, in line order, and source is not to be used.
// Warnings name what is allowed but probably not meant.
bool parseQuizSource(const std::string& text, QuizSource& source, std::vector<SourceError>& errors,
                     std::vector<SourceError>& warnings);

// "FILE:LINE: message", the form that editors and build tools recognise.
std::string formatSourceError(const std::string& fileName, const SourceError& error);

// The words of the "layout:" and "hints:" keys, indexed by `mediaKind` and `hintMode`.
extern const char* const layoutNames[4];
extern const char* const hintModeNames[5];

// The words of the "capitals:" key: a to z only (as every quiz before it), or
// accented letters too.
extern const char* const capitalsNames[2];

// The words of the "accents:" key (graded, as every quiz before it, or
// optional) and of the "apostrophes:" key (exact or alike); the one value of
// "alternatives:", the separator of spellings in a source.
extern const char* const accentsNames[2];
extern const char* const apostrophesNames[2];
constexpr char sourceSpellingSeparator = '|';

// An answer's spellings as a source writes them, "LOIRE | LA LOIRE", from the
// stored answer (the spellings between storedSpellingSeparator, cp1252 bytes).
std::string sourceSpellings(const std::string& stored);
