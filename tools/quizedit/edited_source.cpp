/*
 * Converts the edited quiz to source text and back. Writing builds the header's entries and then
 * each question's, all through EntryWriter, and joins their lines while noting which field each
 * line came from. Reading lets parseQuizSource do the parsing, then copies the result into a fresh
 * quiz, turning its code page 1252 texts into UTF-8. A field that is to survive saving and opening
 * needs its line in both directions.
 */
#include "edited_source.h"

#include "codec/cp1252.h"

namespace {

// A source line holds one value: line breaks become spaces, as import makes
// them, and the parser would drop the spaces at either end anyway.
std::string oneLine(const std::string& value) {
  std::string text = value;
  // Breaks are replaced before trimming, so one at either end disappears: "Paris\r\n" becomes
  // "Paris". A break left inside would make one entry span two lines and shift the line numbering
  // of writeEditedSource.
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Appends to the caller's vector, which has to outlive the writer, and marks each entry with the
// same question index, -1 for the header.
class EntryWriter {
 public:
  EntryWriter(std::vector<SourceEntry>& entries, int question) : entries_(entries), question_(question) {}

  void key(const char* name, const std::string& value, Field field) {
    std::string text = oneLine(value);
    entries_.push_back({name, text.empty() ? std::string(name) + ":" : std::string(name) + ": " + text, question_, field});
  }
  // The test is on the cleaned value, so a text of spaces or line breaks alone is left out as
  // empty.
  void optionalKey(const char* name, const std::string& value, Field field) {
    if (!oneLine(value).empty()) key(name, value, field);
  }

 private:
  std::vector<SourceEntry>& entries_;
  int question_;
};

}  // namespace

std::vector<SourceEntry> headerEntries(const EditedQuiz& quiz) {
  std::vector<SourceEntry> entries;
  EntryWriter out(entries, -1);
  out.key("title", quiz.title, Field::title);
  out.optionalKey("author", quiz.author, Field::author);
  out.optionalKey("headline", quiz.headline, Field::headline);
  // The mask keeps the index within 0 to 3 whatever mediaKind holds.
  out.key("layout", layoutNames[quiz.mediaKind & 3], Field::layout);
  out.key("answers", std::to_string(quiz.answersPerQuestion), Field::answers);
  if (usesColumns(quiz)) {
    out.optionalKey("column1", quiz.column1, Field::column1);
    out.optionalKey("column2", quiz.column2, Field::column2);
  }
  out.key("hints", hintModeNames[quiz.hintMode >= 0 && quiz.hintMode <= 4 ? quiz.hintMode : 0], Field::hints);
  out.key("background", std::to_string(quiz.red) + " " + std::to_string(quiz.green) + " " + std::to_string(quiz.blue),
          Field::background);
  // A judging option that is off is expressed by leaving its line out.
  if (quiz.accentedCapitals) out.key("capitals", capitalsNames[1], Field::capitals);
  if (quiz.optionalAccents) out.key("accents", accentsNames[1], Field::accents);
  if (quiz.alikeApostrophes) out.key("apostrophes", apostrophesNames[1], Field::apostrophes);
  // Asks statesAlternatives rather than the flag, so that an answer containing the separator
  // brings the line its spellings depend on.
  if (statesAlternatives(quiz)) out.key("alternatives", std::string(1, sourceSpellingSeparator), Field::alternatives);
  return entries;
}

// index is not checked here and has to name an existing question.
std::vector<SourceEntry> questionEntries(const EditedQuiz& quiz, int index) {
  std::vector<SourceEntry> entries;
  const EditedQuestion& q = quiz.questions[index];
  EntryWriter out(entries, index);
  out.key("question", q.question, Field::question);
  out.key("answer", q.answer, Field::answer);
  if (usesAnswer2(quiz)) out.key("answer2", q.answer2, Field::answer2);
  if (usesHints(quiz)) out.optionalKey("hint", q.hint, Field::hint);
  out.optionalKey("code", q.code, Field::code);
  if (usesMedia(quiz)) out.optionalKey("media", q.media, Field::media);
  if (usesAnswerPictures(quiz)) out.optionalKey("answer-picture", q.answerPicture, Field::answerPicture);
  return entries;
}

std::string writeEditedSource(const EditedQuiz& quiz, std::vector<FieldRef>* lines) {
  if (lines != nullptr) lines->clear();
  std::string text;
  auto add = [&](const std::vector<SourceEntry>& entries) {
    for (const SourceEntry& entry : entries) {
      text += entry.line + "\n";
      if (lines != nullptr) lines->push_back({entry.question, entry.field});
    }
  };
  add(headerEntries(quiz));
  for (size_t i = 0; i < quiz.questions.size(); ++i) {
    text += "\n";
    // The blank line needs an entry too, or later ones would point at the wrong line. With only
    // the five header keys that are always written, entry 5 is this blank and entry 6 the first
    // question's text.
    if (lines != nullptr) lines->push_back({-1, Field::title});
    add(questionEntries(quiz, static_cast<int>(i)));
  }
  return text;
}

bool readEditedSource(const std::string& text, EditedQuiz& quiz, std::vector<SourceError>& errors) {
  QuizSource source;
  std::vector<SourceError> warnings;
  errors.clear();
  // A failed parse returns before quiz is touched; the parser's warnings are not passed on.
  if (!parseQuizSource(text, source, errors, warnings)) return false;
  // Starting afresh matters because the questions are appended below: those of an earlier quiz
  // would otherwise stay.
  quiz = EditedQuiz();
  quiz.title = utf8FromCp1252(source.title);
  quiz.author = utf8FromCp1252(source.author);
  quiz.headline = utf8FromCp1252(source.headline);
  quiz.mediaKind = source.mediaKind;
  quiz.answersPerQuestion = source.answersPerQuestion;
  quiz.column1 = utf8FromCp1252(source.column1);
  quiz.column2 = utf8FromCp1252(source.column2);
  quiz.hintMode = source.hintMode;
  quiz.red = source.backgroundRed;
  quiz.green = source.backgroundGreen;
  quiz.blue = source.backgroundBlue;
  quiz.accentedCapitals = source.accentedCapitals;
  quiz.optionalAccents = source.optionalAccents;
  quiz.alikeApostrophes = source.alikeApostrophes;
  quiz.alternatives = source.alternatives;
  for (const SourceQuestion& q : source.questions) {
    // The values follow the member order of EditedQuestion. Answers go through sourceSpellings
    // before they become UTF-8, while the media names are copied unconverted.
    quiz.questions.push_back({utf8FromCp1252(q.question), utf8FromCp1252(sourceSpellings(q.answer1)),
                              utf8FromCp1252(sourceSpellings(q.answer2)),
                              utf8FromCp1252(q.hint), utf8FromCp1252(q.code), q.media, q.answerPicture});
  }
  return true;
}
