// The editor's quiz to and from the quiz source text that quizpack reads: the
// file the editor saves, and the text its problems are checked on.
#pragma once

#include <string>
#include <vector>

#include "edited_quiz.h"
#include "quiz_source.h"

// Where a line of a written source came from: the header (question -1) or a
// question, and the field.
struct FieldRef {
  int question = -1;
  Field field = Field::title;
};

// One key line of a source in the fixed form below: its key, the line without
// its line end, and the field it holds.
struct SourceEntry {
  std::string key;
  std::string line;
  int question = -1;
  Field field = Field::title;
};

// The lines of the header, and of one question, in the fixed form.
std::vector<SourceEntry> headerEntries(const EditedQuiz& quiz);
std::vector<SourceEntry> questionEntries(const EditedQuiz& quiz, int index);

// The source in quizpack dump's fixed form: keys in their order, empty optional
// keys and the keys the layout and hint mode give no meaning left out. Values
// are written on one line without the spaces at either end, which the source
// cannot keep. lines, when given, gets one entry per line of the text (index
// 0 for line 1).
std::string writeEditedSource(const EditedQuiz& quiz, std::vector<FieldRef>* lines = nullptr);

// Parses a source with quizpack's parser. Returns false with its errors when
// the source does not parse; quiz is then not to be used.
bool readEditedSource(const std::string& text, EditedQuiz& quiz, std::vector<SourceError>& errors);
