// The command line of quizpack:
//   quizpack build QUIZ-SOURCE -o OUT.exe [--player PLAYER.exe] [--keep-pictures]
//   quizpack build QUIZ-SOURCE --html -o OUT.html [--player PAGE.html] [--keep-pictures]
//   quizpack build QUIZ-SOURCE --scorm -o OUT.zip [--player PAGE.html] [--keep-pictures]
//   quizpack dump QUIZ.exe [--media DIR [--replace]]
//   quizpack check QUIZ.exe
//   quizpack import TABLE.csv -o QUIZ-SOURCE [--title TEXT] [--layout NAME] ...
//   quizpack grade QUIZ.exe ANSWERS.txt... [--csv OUT.csv]
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class CommandName { build, dump, check, import, grade, help };

struct Command {
  CommandName name = CommandName::help;
  std::string input;   // the quiz source (build), the quiz program (dump, check, grade), the table (import)
  std::string output;  // build and import
  std::string player;  // build only; empty: fobba.exe beside quizpack.exe
  bool keepPictures = false;               // build only
  bool html = false;                       // build only: the web page, not the program
  bool scorm = false;                      // build only: the web page in a package for learning platforms
  std::string mediaFolder;                 // dump only; empty: print the source
  bool replace = false;                    // dump --media only: files of other bytes in the folder may be replaced
  std::vector<std::string> answerFiles;    // grade only
  std::string csvOutput;                   // grade only; empty: no table
  std::vector<std::pair<std::string, std::string>> headerKeys;  // import only: key, value
};

// arguments excludes the program name. Returns false with a message for a wrong
// command line; "help", "-h" and "--help" give CommandName::help.
bool parseCommandLine(const std::vector<std::string>& arguments, Command& command, std::string& error);

extern const char* const usageText;
