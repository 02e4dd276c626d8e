#include "command_line.h"

const char* const usageText =
    "usage:\n"
    "  quizpack build QUIZ-SOURCE -o OUT.exe [--player PLAYER.exe]\n"
    "      makes a playable quiz: a copy of the player (default: fobba.exe beside\n"
    "      quizpack.exe) with the quiz and its media in its resources\n"
    "  quizpack dump QUIZ.exe\n"
    "      prints the quiz source of a quiz program\n"
    "  quizpack check QUIZ.exe\n"
    "      prints one line per problem of a quiz program; OK when there is none\n";

namespace {

bool parseBuild(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool hasValue = i + 1 < arguments.size();
    if (argument == "-o" || argument == "--player") {
      if (!hasValue) {
        error = argument + " needs a file name";
        return false;
      }
      std::string& target = argument == "-o" ? command.output : command.player;
      if (!target.empty()) {
        error = argument + " is given twice";
        return false;
      }
      target = arguments[++i];
    } else if (!argument.empty() && argument[0] == '-') {
      error = "unknown option " + argument;
      return false;
    } else if (command.input.empty()) {
      command.input = argument;
    } else {
      error = "more than one quiz source";
      return false;
    }
  }
  if (command.input.empty()) {
    error = "build needs a quiz source";
  } else if (command.output.empty()) {
    error = "build needs -o OUT.exe";
  }
  return error.empty();
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  command = Command();
  error.clear();
  if (arguments.empty()) {
    error = "no command";
    return false;
  }
  const std::string& name = arguments[0];
  if (name == "help" || name == "-h" || name == "--help") return true;
  if (name == "build") {
    command.name = CommandName::build;
    return parseBuild(arguments, command, error);
  }
  if (name != "dump" && name != "check") {
    error = "unknown command " + name;
    return false;
  }
  command.name = name == "dump" ? CommandName::dump : CommandName::check;
  if (arguments.size() != 2) {
    error = name + " needs exactly one quiz program";
    return false;
  }
  command.input = arguments[1];
  return true;
}
