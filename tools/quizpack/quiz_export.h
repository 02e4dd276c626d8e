// quizpack dump --media: a quiz program taken apart into a source and its media
// files, planned here and written by the command line. The plan is complete
// or it is refused: a quiz whose source, built again, would not play the same
// (a text that a source cannot hold, a quiz text that ends early, media that
// build would refuse) gives problems and no files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quiz_program_contents.h"

struct ExportedMedium {
  std::string name;  // a plain file name in the folder
  const std::vector<uint8_t>* bytes;  // in the resources the plan was made from
};

struct QuizExport {
  std::string sourceName;  // "QUIZ.quiz" for QUIZ.exe
  std::string source;      // the printed source, naming the media files below
  std::vector<ExportedMedium> media;  // each file once, however many questions show it
  std::vector<std::string> problems;  // empty when the plan can be written
};

// programName is the quiz program's file name or path (UTF-8).
QuizExport planQuizExport(const QuizResources& resources, const std::string& programName);

// "QUIZ.quiz" for ".../QUIZ.exe" (either slash), "quiz.quiz" for a name without a stem.
std::string sourceNameFor(const std::string& programName);

// The files of the plan that folder (UTF-8) already holds with other bytes,
// which writing the plan would replace: the source first, then the media, by
// name. A file that holds the very bytes it would get is not listed.
std::vector<std::string> filesReplacedBy(const QuizExport& plan, const std::string& folder);

// Writes the source and the media files of a plan without problems into folder
// (UTF-8), made if need be, all or none; files of the same names are replaced
// (callers ask first: filesReplacedBy). When a file cannot be written, every
// file of the folder is left as it was and error says which one failed.
bool writeQuizExport(const QuizExport& plan, const std::string& folder, std::string& error);
