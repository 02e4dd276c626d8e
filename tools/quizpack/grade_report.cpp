/*
 * Turns graded answers into two UTF-8 texts: a readable report for one file and a table with one
 * row per file. Verdicts, codes and typed answers arrive in code page 1252 and are converted as
 * they are added, while file and pupil names go in unchanged. Both texts walk the fields in their
 * stored order, so these must run by question and then by answer.
 */
#include "grade_report.h"

#include <cstdio>

#include "codec/cp1252.h"

namespace {

constexpr char tableSeparator = ';';
const char* const byteOrderMark = "\xEF\xBB\xBF";
const char* const rowEnd = "\r\n";

// A typed text on one line of the report: control characters (a line feed
// that an answers file left in a field) are shown as \xNN.
std::string shownText(const std::string& cp1252) {
  std::string text;
  for (char c : cp1252) {
    // The cast matters where char is signed: an accented letter would be negative and pass for a
    // control character.
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      text += escaped;
    } else {
      text += utf8FromCp1252(std::string(1, c));
    }
  }
  return text;
}

std::string codeText(const GradedAnswers& graded) {
  // Tested first because the code text at score 0 is spaces, not empty, and would otherwise be
  // printed as a code.
  if (graded.score == 0) return "no code yet";
  if (graded.code.empty() && graded.codesRead) return "no code at this score";
  if (graded.code.empty()) return "no code (the quiz's codes cannot be read)";
  return "code " + utf8FromCp1252(graded.code);
}

// The code as the code box shows it once a level is reached, for the table.
std::string reachedCode(const GradedAnswers& graded) {
  return graded.score == 0 ? "" : utf8FromCp1252(graded.code);
}

std::string fieldColumn(int question, int answer, int answersPerQuestion) {
  std::string name = "Q" + std::to_string(question);
  // Question 3, answer 2 gives Q3b; with one answer per question it is just Q3.
  if (answersPerQuestion == 2) name += answer == 1 ? "a" : "b";
  return name;
}

void appendRow(std::string& table, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) table += tableSeparator;
    table += csvField(cells[i], tableSeparator);
  }
  table += rowEnd;
}

}  // namespace

std::string formatGradeReport(const GradedFile& file) {
  const GradedAnswers& graded = file.graded;
  std::string shownName = file.pupil.empty() ? file.name : file.name + " (" + file.pupil + ")";
  for (const std::string& other : file.mergedFrom) shownName += " + " + other;
  if (!file.mergedFrom.empty()) shownName += ", the newer answer of each field";
  std::string report = shownName + ": " + std::to_string(graded.score) + " / " +
                       std::to_string(graded.questionCount) + ", " + codeText(graded) + "\n";
  for (size_t i = 0; i < graded.fields.size(); ++i) {
    const FieldVerdict& field = graded.fields[i];
    if (field.answer == 1) report += "  question " + std::to_string(field.question) + ":";
    report += std::string(field.answer == 1 ? " " : ", ") + utf8FromCp1252(field.verdict) + " (" +
              shownText(field.typed) + ")";
    // The end of the list is tested first, so fields[i + 1] is never read past it.
    bool lastOfQuestion = i + 1 == graded.fields.size() || graded.fields[i + 1].question != field.question;
    if (lastOfQuestion) report += "\n";
  }
  return report;
}

std::string gradesTable(const std::vector<GradedFile>& files, int questionCount, int answersPerQuestion) {
  std::string table = byteOrderMark;
  std::vector<std::string> header = {"file", "pupil", "score", "questions", "code"};
  for (int question = 1; question <= questionCount; ++question) {
    for (int answer = 1; answer <= answersPerQuestion; ++answer) {
      header.push_back(fieldColumn(question, answer, answersPerQuestion));
    }
  }
  appendRow(table, header);
  for (const GradedFile& file : files) {
    std::string names = file.name;
    for (const std::string& other : file.mergedFrom) names += " + " + other;
    std::vector<std::string> row = {names, file.pupil, std::to_string(file.graded.score),
                                    std::to_string(file.graded.questionCount), reachedCode(file.graded)};
    // Header columns come from the two counts and these cells from the graded fields, so the
    // counts must be those of the quiz the files were graded against.
    for (const FieldVerdict& field : file.graded.fields) row.push_back(utf8FromCp1252(field.verdict));
    appendRow(table, row);
  }
  return table;
}

// The text a;"b" becomes "a;""b""": the separator makes quoting necessary, and each inner quote is
// doubled so that it does not end the field.
std::string csvField(const std::string& text, char separator) {
  if (text.find_first_of(std::string(1, separator) + "\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}
