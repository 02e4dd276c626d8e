// What quizpack grade prints for each answers file, and the table it writes
// with --csv: UTF-8 with a byte-order mark, so that a spreadsheet shows the
// accents, fields separated by ';' (what French spreadsheets read by
// default), quoted as RFC 4180 says where needed, rows ended by CR LF.
#pragma once

#include <string>
#include <vector>

#include "grading.h"

struct GradedFile {
  std::string name;  // as given on the command line, or found for a pattern given there (UTF-8)
  GradedAnswers graded;
  std::string pupil;  // from the file's name (pupil_names.h); empty when it names nobody
  std::vector<std::string> mergedFrom;  // files of the same pupil taken on another computer, folded in
};

// "NAME (PUPIL): 5 / 8, code TOUR" then one line per question: its verdicts
// and what was typed. Texts are UTF-8.
std::string formatGradeReport(const GradedFile& file);

// A header row (file, pupil, score, questions, code, then Q1, Q2, ... or Q1a,
// Q1b, ... with two answers per question) and one row per file: its name, the
// pupil, the score, the number of questions, the code reached (empty before
// the first) and the verdict of each answer field.
std::string gradesTable(const std::vector<GradedFile>& files, int questionCount, int answersPerQuestion);

// One CSV field, quoted when it holds the separator, a quote or a line break.
std::string csvField(const std::string& text, char separator);
