// quizpack: makes playable quizzes from quiz sources, prints a quiz program's
// source back, and checks quiz programs. A console program; everything but the
// resource reading and writing is portable.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bounded_read.h"
#include "command_line.h"
#include "file_identity.h"
#include "file_output.h"
#include "full_paths.h"
#include "grade_report.h"
#include "played_quiz.h"
#include "program_resources.h"
#include "pupil_names.h"
#include "quiz_check.h"
#include "quiz_compiler.h"
#include "quiz_export.h"
#include "quiz_file_writer.h"
#include "quiz_printer.h"
#include "scorm_package.h"
#include "system/system_libraries.h"
#include "table_import.h"
#include "web_page.h"

namespace {

constexpr int exitSuccess = 0;
constexpr int exitProblems = 1;
constexpr int exitUsage = 2;
constexpr int exitInternal = 3;

void write(FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

void writeLine(FILE* stream, const std::string& text) { write(stream, text + "\n"); }

std::vector<std::string> utf8Arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}

// The page without a quiz beside quizpack.exe, as fobba.exe is.
std::string defaultWebPagePath() {
  std::string path = defaultPlayerPath();
  return path.substr(0, path.size() - std::string("fobba.exe").size()) + "fobba-web.html";
}

// The quiz's web page, alone (--html) or in its package for learning platforms (--scorm).
int writeWebPage(const Command& command, const CompiledQuiz& quiz) {
  std::string pagePath = command.player.empty() ? defaultWebPagePath() : command.player;
  std::vector<uint8_t> bytes;
  std::string page, error;
  if (!readPlayerPageFile(pagePath, bytes, error)) {
    writeLine(stderr, error);
    return exitProblems;
  }
  std::vector<std::string> warnings;
  if (!makeWebPage(std::string(bytes.begin(), bytes.end()), quiz, page, error, warnings)) {
    writeLine(stderr, pagePath + ": " + error);
    return exitProblems;
  }
  for (const std::string& warning : warnings) writeLine(stderr, command.input + ": " + warning);
  std::string output = page;
  if (command.scorm && !makeScormPackage(page, quiz, packagePageName(command.output), output, error)) {
    writeLine(stderr, command.output + ": " + error);
    return exitProblems;
  }
  if (!writeWholeFile(command.output, output)) {
    writeLine(stderr, command.output + ": cannot be written");
    return exitProblems;
  }
  return exitSuccess;
}

int writeWebPageOfMadeQuiz(const Command& command) {
  QuizResources resources;
  std::string error;
  if (!readQuizProgram(command.input, resources, error)) {
    writeLine(stderr, error);
    return exitProblems;
  }
  if (!resources.quizText.found) {
    writeLine(stderr, command.input + ": holds no quiz (PATCH 104 is missing)");
    return exitProblems;
  }
  return writeWebPage(command, compiledQuizOf(resources));
}

int runBuild(const Command& command) {
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  CompileOptions options;
  options.keepPictures = command.keepPictures;
  // The web page is made from a page of the player, as the program is from the player.
  const bool page = command.html || command.scorm;
  std::string player = !command.player.empty() ? command.player : page ? defaultWebPagePath() : defaultPlayerPath();
  std::string overInput = outputOverInput(command.output, {command.input}, "source");
  if (overInput.empty()) overInput = outputOverInput(command.output, {player}, "player");
  if (!overInput.empty()) {
    writeLine(stderr, overInput);
    return exitProblems;
  }
  // A quiz made already, a program or a quiz file, gives its page as it is.
  if (page && namesMadeQuiz(command.input)) return writeWebPageOfMadeQuiz(command);
  bool compiled = compileQuiz(command.input, quiz, errors, warnings, options);
  for (const std::string& warning : warnings) writeLine(stderr, warning);
  for (const std::string& error : errors) writeLine(stderr, error);
  if (!compiled) return exitProblems;
  overInput = outputOverInput(command.output, quiz.mediaPaths, "media file");
  if (!overInput.empty()) {
    writeLine(stderr, overInput);
    return exitProblems;
  }
  if (page) return writeWebPage(command, quiz);
  std::string error;
  if (namesQuizFile(command.output)) {
    if (!writeQuizFileTo(command.output, quiz, error)) {
      writeLine(stderr, error);
      return exitProblems;
    }
    return exitSuccess;
  }
  if (!writeQuizProgram(player, command.output, quiz, error)) {
    writeLine(stderr, error);
    return exitProblems;
  }
  return exitSuccess;
}

// dump --media: the source and every medium into a folder, or nothing at all.
int runDumpWithMedia(const Command& command, const QuizResources& resources) {
  QuizExport plan = planQuizExport(resources, command.input);
  for (const std::string& problem : plan.problems) {
    writeLine(stderr, command.input + ": cannot be written back as a source: " + problem);
  }
  if (!plan.problems.empty()) return exitProblems;
  std::vector<std::string> outputs = {plan.sourceName};
  for (const ExportedMedium& medium : plan.media) outputs.push_back(medium.name);
  for (const std::string& name : outputs) {
    std::string path = (std::filesystem::u8path(command.mediaFolder) / std::filesystem::u8path(name)).u8string();
    std::string overInput = outputOverInput(path, {command.input}, "quiz program");
    if (!overInput.empty()) {
      writeLine(stderr, overInput);
      return exitProblems;
    }
  }
  // The teacher's own files are never replaced unasked.
  std::vector<std::string> replaced = filesReplacedBy(plan, command.mediaFolder);
  if (!replaced.empty() && !command.replace) {
    writeLine(stderr, command.mediaFolder + ": already holds other files of these names; nothing is written "
                                            "(--replace replaces them):");
    for (const std::string& name : replaced) writeLine(stderr, "  " + name);
    return exitProblems;
  }
  std::string error;
  if (!writeQuizExport(plan, command.mediaFolder, error)) {
    writeLine(stderr, error);
    return exitProblems;
  }
  return exitSuccess;
}

int runDump(const Command& command) {
  QuizResources resources;
  std::string error;
  if (!readQuizProgram(command.input, resources, error)) {
    writeLine(stderr, error);
    return exitProblems;
  }
  if (!command.mediaFolder.empty()) return runDumpWithMedia(command, resources);
  std::string source;
  bool printed = printQuizSource(resources, source);
  write(printed ? stdout : stderr, source);
  return printed ? exitSuccess : exitProblems;
}

int runCheck(const Command& command) {
  QuizResources resources;
  std::string error;
  if (!readQuizProgram(command.input, resources, error)) {
    writeLine(stdout, error);
    return exitProblems;
  }
  std::vector<std::string> problems = checkQuiz(resources);
  for (const std::string& problem : problems) writeLine(stdout, command.input + ": " + problem);
  for (const std::string& warning : checkPictureSizes(resources)) {
    writeLine(stdout, command.input + ": warning: " + warning);
  }
  for (const std::string& warning : checkTyping(resources)) writeLine(stdout, command.input + ": warning: " + warning);
  if (!problems.empty()) return exitProblems;
  writeLine(stdout, "OK");
  return exitSuccess;
}

// Where the table's folder is, seen from the folder of the source written.
std::string mediaFolderFor(const std::string& table, const std::string& output) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path from = fs::absolute(fs::u8path(output), error).parent_path();
  fs::path to = fs::absolute(fs::u8path(table), error).parent_path();
  fs::path relative = to.lexically_relative(from);
  return relative.empty() || relative == "." ? "" : relative.generic_u8string();
}

int runImport(const Command& command) {
  std::string error;
  std::string overInput = outputOverInput(command.output, {command.input}, "table");
  if (!overInput.empty()) {
    writeLine(stderr, overInput);
    return exitProblems;
  }
  std::vector<uint8_t> bytes;
  if (!readTableFile(command.input, bytes, error)) {
    writeLine(stderr, error);
    return exitProblems;
  }
  ImportOptions options;
  options.tableName = command.input;
  options.defaultTitle = std::filesystem::u8path(command.input).stem().u8string();
  options.headerKeys = command.headerKeys;
  options.mediaFolder = mediaFolderFor(command.input, command.output);
  std::string source;
  std::vector<std::string> errors, warnings;
  bool imported = importTable(bytes, options, source, errors, warnings);
  for (const std::string& warning : warnings) writeLine(stderr, warning);
  for (const std::string& error : errors) writeLine(stderr, error);
  if (!imported) return exitProblems;
  if (!writeWholeFile(command.output, source)) {
    writeLine(stderr, command.output + ": cannot be written");
    return exitProblems;
  }
  return exitSuccess;
}

// The files a pattern such as "pays - *.txt" names, sorted by name: Windows'
// command interpreter leaves patterns to the program. Windows also matches a
// pattern against the short 8.3 names, so each long name is matched again.
std::vector<std::string> filesMatching(const std::string& pattern) {
  const size_t slash = pattern.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
  const std::string namePattern = pattern.substr(folder.size());
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(widen(pattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = narrow(found.cFileName);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && matchesFilePattern(name, namePattern))
      names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return CompareStringOrdinal(widen(a).c_str(), -1, widen(b).c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  for (std::string& name : names) name = folder + name;
  return names;
}

// The quiz that grade judges against: a quiz program, or a quiz's page (build
// --html), which carries the same two packed texts.
bool readGradedQuiz(const std::string& path, QuizResources& resources, std::string& error) {
  std::vector<uint8_t> bytes;
  if (readFileBytes(path, bytes) && looksLikePage(bytes)) {
    if (readQuizPage(std::string(bytes.begin(), bytes.end()), resources, error)) return true;
    error = path + ": " + error;
    return false;
  }
  return readQuizProgram(path, resources, error);
}

int runGrade(const Command& command) {
  QuizResources resources;
  std::string error;
  if (!readGradedQuiz(command.input, resources, error)) {
    writeLine(stderr, error);
    return exitProblems;
  }
  auto quiz = std::make_unique<QuizContent>();
  PlayedQuiz played = loadPlayedQuiz(resources, *quiz);
  if (!played.quizTextRead) {
    writeLine(stderr, command.input + ": warning: the player cannot read the whole quiz text; graded as it reads it");
  }
  int result = exitSuccess;
  std::vector<GradedFile> files;
  std::vector<std::string> answerFiles;
  for (const std::string& argument : command.answerFiles) {
    if (!isFilePattern(argument)) {
      answerFiles.push_back(argument);
      continue;
    }
    std::vector<std::string> matching = filesMatching(argument);
    if (matching.empty()) {
      writeLine(stderr, argument + ": no file matches");
      result = exitProblems;
    }
    answerFiles.insert(answerFiles.end(), matching.begin(), matching.end());
  }
  if (!command.csvOutput.empty()) {
    std::string overInput = outputOverInput(command.csvOutput, {command.input}, "quiz program");
    if (overInput.empty()) overInput = outputOverInput(command.csvOutput, answerFiles, "answers file");
    if (!overInput.empty()) {
      writeLine(stderr, overInput);
      return exitProblems;
    }
  }
  // A file that cannot be read, or is larger than an answers file, is named and the others are graded.
  std::vector<PupilAnswers> read;
  for (const std::string& name : answerFiles) {
    PupilAnswers answers;
    if (!readAnswersFile(name, answerFieldCount(*quiz), answers.bytes, error)) {
      writeLine(stderr, error + (error.find(": cannot be read") == std::string::npos ? "; not graded" : ""));
      result = exitProblems;
      continue;
    }
    answers.name = name;
    answers.pupil = pupilNameOf(name, command.input);
    std::error_code unknown;
    answers.written = static_cast<int64_t>(
        std::filesystem::last_write_time(std::filesystem::u8path(name), unknown).time_since_epoch().count());
    read.push_back(std::move(answers));
  }
  // A pupil who worked on two computers has one row: their own file with the
  // newer answer of each field.
  mergeOtherComputers(read, answerFieldCount(*quiz));
  for (const PupilAnswers& answers : read) {
    files.push_back({answers.name, gradeAnswers(*quiz, answers.bytes.data(), answers.bytes.size()), answers.pupil,
                     answers.mergedFrom});
    write(stdout, formatGradeReport(files.back()));
  }
  if (command.csvOutput.empty()) return result;
  if (!writeWholeFile(command.csvOutput, gradesTable(files, quiz->questionCount, quiz->answersPerQuestion))) {
    writeLine(stderr, command.csvOutput + ": cannot be written");
    return exitProblems;
  }
  return result;
}

int run(const std::vector<std::string>& arguments) {
  Command command;
  std::string error;
  if (!parseCommandLine(arguments, command, error)) {
    writeLine(stderr, "quizpack: " + error);
    write(stderr, usageText);
    return exitUsage;
  }
  resolveFullPaths(command);
  switch (command.name) {
    case CommandName::build: return runBuild(command);
    case CommandName::dump: return runDump(command);
    case CommandName::check: return runCheck(command);
    case CommandName::grade: return runGrade(command);
    case CommandName::import: return runImport(command);
    case CommandName::help: break;
  }
  write(stdout, usageText);
  return exitSuccess;
}

}  // namespace

int main() {
  // A quizpack.exe kept in Downloads or a class share must not load a DLL
  // that someone left beside it or in the current folder.
  restrictLibrarySearch();
  // Sources and messages are UTF-8; line ends stay LF, as in the sources.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  UINT consoleCodePage = GetConsoleOutputCP();
  SetConsoleOutputCP(CP_UTF8);
  int result = exitInternal;
  // Out of memory, or any other failure deep in the core: said in one line
  // rather than an abort with no word.
  try {
    result = run(utf8Arguments());
  } catch (const std::exception& failure) {
    writeLine(stderr, std::string("quizpack: internal error: ") + failure.what());
  }
  std::fflush(stdout);
  std::fflush(stderr);
  SetConsoleOutputCP(consoleCodePage);
  return result;
}
