#include "edited_source.h"

#include "codec/cp1252.h"

namespace {

// A source line holds one value: line breaks become spaces, as import makes
// them, and the parser would drop the spaces at either end anyway.
std::string oneLine(const std::string& value) {
  std::string text = value;
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

class SourceWriter {
 public:
  explicit SourceWriter(std::vector<FieldRef>* lines) : lines_(lines) {}

  void key(const char* name, const std::string& value, int question, Field field) {
    std::string text = oneLine(value);
    text_ += text.empty() ? std::string(name) + ":\n" : std::string(name) + ": " + text + "\n";
    if (lines_ != nullptr) lines_->push_back({question, field});
  }
  void optionalKey(const char* name, const std::string& value, int question, Field field) {
    if (!oneLine(value).empty()) key(name, value, question, field);
  }
  void blankLine() {
    text_ += "\n";
    if (lines_ != nullptr) lines_->push_back({-1, Field::title});
  }
  const std::string& text() const { return text_; }

 private:
  std::vector<FieldRef>* lines_;
  std::string text_;
};

void writeHeader(SourceWriter& out, const EditedQuiz& quiz) {
  out.key("title", quiz.title, -1, Field::title);
  out.optionalKey("author", quiz.author, -1, Field::author);
  out.optionalKey("headline", quiz.headline, -1, Field::headline);
  out.key("layout", layoutNames[quiz.mediaKind & 3], -1, Field::layout);
  out.key("answers", std::to_string(quiz.answersPerQuestion), -1, Field::answers);
  if (usesColumns(quiz)) {
    out.optionalKey("column1", quiz.column1, -1, Field::column1);
    out.optionalKey("column2", quiz.column2, -1, Field::column2);
  }
  out.key("hints", hintModeNames[quiz.hintMode >= 0 && quiz.hintMode <= 4 ? quiz.hintMode : 0], -1, Field::hints);
  out.key("background", std::to_string(quiz.red) + " " + std::to_string(quiz.green) + " " + std::to_string(quiz.blue),
          -1, Field::background);
  if (quiz.accentedCapitals) out.key("capitals", capitalsNames[1], -1, Field::capitals);
}

void writeQuestion(SourceWriter& out, const EditedQuiz& quiz, int index) {
  const EditedQuestion& q = quiz.questions[index];
  out.blankLine();
  out.key("question", q.question, index, Field::question);
  out.key("answer", q.answer, index, Field::answer);
  if (usesAnswer2(quiz)) out.key("answer2", q.answer2, index, Field::answer2);
  if (usesHints(quiz)) out.optionalKey("hint", q.hint, index, Field::hint);
  out.optionalKey("code", q.code, index, Field::code);
  if (usesMedia(quiz)) out.optionalKey("media", q.media, index, Field::media);
  if (usesAnswerPictures(quiz)) out.optionalKey("answer-picture", q.answerPicture, index, Field::answerPicture);
}

}  // namespace

std::string writeEditedSource(const EditedQuiz& quiz, std::vector<FieldRef>* lines) {
  if (lines != nullptr) lines->clear();
  SourceWriter out(lines);
  writeHeader(out, quiz);
  for (size_t i = 0; i < quiz.questions.size(); ++i) writeQuestion(out, quiz, static_cast<int>(i));
  return out.text();
}

bool readEditedSource(const std::string& text, EditedQuiz& quiz, std::vector<SourceError>& errors) {
  QuizSource source;
  std::vector<SourceError> warnings;
  errors.clear();
  if (!parseQuizSource(text, source, errors, warnings)) return false;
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
  for (const SourceQuestion& q : source.questions) {
    quiz.questions.push_back({utf8FromCp1252(q.question), utf8FromCp1252(q.answer1), utf8FromCp1252(q.answer2),
                              utf8FromCp1252(q.hint), utf8FromCp1252(q.code), q.media, q.answerPicture});
  }
  return true;
}
