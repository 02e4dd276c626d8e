// The command line of quizpack:
//   quizpack build QUIZ-SOURCE -o OUT.exe [--player PLAYER.exe]
//   quizpack dump QUIZ.exe
//   quizpack check QUIZ.exe
#pragma once

#include <string>
#include <vector>

enum class CommandName { build, dump, check, help };

struct Command {
  CommandName name = CommandName::help;
  std::string input;   // the quiz source (build) or the quiz program (dump, check)
  std::string output;  // build only
  std::string player;  // build only; empty: fobba.exe beside quizpack.exe
};

// arguments excludes the program name. Returns false with a message for a wrong
// command line; "help", "-h" and "--help" give CommandName::help.
bool parseCommandLine(const std::vector<std::string>& arguments, Command& command, std::string& error);

extern const char* const usageText;
