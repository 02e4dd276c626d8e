/*
 * Turns the arguments of quizpack into a filled Command, or into one message that says what is
 * wrong, and holds the usage text. The first argument picks a parser from a table; that parser
 * walks the rest, stores options and inputs, and checks what is missing or does not go together
 * only after the walk, so options may come in any order. The parsers share helpers that treat an
 * empty string as not given yet and a non-empty error as failure. They therefore rely on the
 * command and the error being reset before they run.
 */
#include "command_line.h"

#include "quiz_file_writer.h"
#include "table_import.h"

// The \xC3\xA9 pairs are the UTF-8 bytes of an accented e. The literal is split before "dia"
// because d is a hexadecimal digit and would otherwise be read as part of the escape.
const char* const usageText =
    "usage:\n"
    "  quizpack build QUIZ-SOURCE -o OUT.exe [--player PLAYER.exe] [--keep-pictures]\n"
    "      makes a playable quiz: a copy of the player (default: fobba.exe beside\n"
    "      quizpack.exe) with the quiz and its media in its resources; pictures are\n"
    "      turned upright and reduced to the size the player shows them at, unless\n"
    "      --keep-pictures keeps those that Windows shows as they are\n"
    "  quizpack build QUIZ-SOURCE -o OUT.fobba [--keep-pictures]\n"
    "      makes a quiz file: the same quiz as data, which an installed fobba.exe\n"
    "      opens (fobba.exe OUT.fobba, or a double click once Fobba is installed)\n"
    "  quizpack build QUIZ-SOURCE --html -o OUT.html [--player PAGE.html] [--keep-pictures]\n"
    "      makes the quiz's web page: one file that plays offline in a browser, with\n"
    "      the quiz and its media inside (default page: fobba-web.html beside quizpack.exe)\n"
    "  quizpack build QUIZ-SOURCE --scorm -o OUT.zip [--player PAGE.html] [--keep-pictures]\n"
    "      makes a package for learning platforms (SCORM 1.2, for Moodle): the quiz's\n"
    "      web page and its manifest in one zip; the page reports each pupil's score\n"
    "      to the platform and keeps the answers there\n"
    "      (--html and --scorm also take a quiz program or quiz file, QUIZ.exe or\n"
    "      QUIZ.fobba, in place of the source)\n"
    "  quizpack dump QUIZ.exe|QUIZ.fobba [--media DIR [--replace]]\n"
    "      prints the quiz source of a quiz program or quiz file; with --media, writes the source\n"
    "      (DIR/QUIZ.quiz) and every picture, sound and video into DIR instead, each\n"
    "      named with the extension of its kind; files of DIR that hold other bytes\n"
    "      under those names are listed and left alone unless --replace is given\n"
    "  quizpack check QUIZ.exe|QUIZ.fobba\n"
    "      prints one line per problem of a quiz program or quiz file; OK when there is none\n"
    "  quizpack import TABLE.csv -o QUIZ-SOURCE [--title TEXT] [--KEY VALUE]...\n"
    "      makes a quiz source from a spreadsheet saved as CSV (columns question,\n"
    "      answer, answer2, hint, code, media, answer-picture, or in French Question,\n"
    "      R\xC3\xA9ponse, R\xC3\xA9ponse 2, Indice, Code, M\xC3\xA9""dia or Image, Son, Vid\xC3\xA9o,\n"
    "      Image-r\xC3\xA9ponse); the options set the header keys: title, author,\n"
    "      headline, layout, answers, column1, column2, hints, background, capitals,\n"
    "      accents, apostrophes, alternatives.\n"
    "      What build would refuse (an empty answer...) is listed and the source\n"
    "      written all the same\n"
    "  quizpack grade QUIZ.exe|QUIZ.fobba|QUIZ.html ANSWERS.txt... [--csv OUT.csv]\n"
    "      judges each answers file as the player does and prints its score, its\n"
    "      reward code and each verdict; --csv also writes one row per file, with\n"
    "      the pupil named by the file (\"QUIZ - NAME.txt\"); a pattern such as\n"
    "      \"QUIZ - *.txt\" names every pupil's file of a shared folder\n";

namespace {

// Reads the value of an option into target, refusing a missing or repeated one.
bool takeValue(const std::vector<std::string>& arguments, size_t& i, std::string& target, std::string& error) {
  // The reference stays on the option when i moves on, so each message below names the option and
  // not its value.
  const std::string& option = arguments[i];
  if (i + 1 >= arguments.size()) {
    error = option + " needs a value";
    return false;
  }
  // A filled target is the sign of a repeat, which works because an empty value is refused below.
  if (!target.empty()) {
    error = option + " is given twice";
    return false;
  }
  // i is the caller's loop index: moving it here keeps the value from being read as the next
  // argument. The value is taken as it stands, even when it starts with a dash.
  target = arguments[++i];
  if (target.empty()) error = option + " needs a value";
  return error.empty();
}

// The result is always false, so that a parser can return the call itself.
bool unknownOption(const std::string& argument, std::string& error) {
  error = "unknown option " + argument;
  return false;
}

// A single "-" and an empty argument are not options and are treated as inputs.
bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

// The one file that a command takes besides its options.
bool takeInput(const std::string& argument, Command& command, const char* what, std::string& error) {
  if (command.input.empty()) {
    command.input = argument;
    return true;
  }
  error = std::string("more than one ") + what;
  return false;
}

bool parseBuild(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-o") {
      if (!takeValue(arguments, i, command.output, error)) return false;
    } else if (argument == "--player") {
      if (!takeValue(arguments, i, command.player, error)) return false;
    } else if (argument == "--keep-pictures") {
      // The flags may be repeated without an error, since setting one twice changes nothing.
      command.keepPictures = true;
    } else if (argument == "--html") {
      command.html = true;
    } else if (argument == "--scorm") {
      command.scorm = true;
    } else if (isOption(argument)) {
      // This test comes after the known options and before the input, so a misspelt option is
      // reported as such and is not taken for the quiz source.
      return unknownOption(argument, error);
    } else if (!takeInput(argument, command, "quiz source", error)) {
      return false;
    }
  }
  // Only the first problem found is reported. The clash of the two formats comes first, because
  // the message for a missing output below depends on which format was chosen.
  if (command.html && command.scorm) {
    error = "--html and --scorm cannot go together: --scorm writes the page inside its package";
  } else if (command.input.empty()) {
    error = "build needs a quiz source";
  } else if (command.output.empty()) {
    error = command.html ? "build needs -o OUT.html" : command.scorm ? "build needs -o OUT.zip" : "build needs -o OUT.exe";
  } else if (!command.html && !command.scorm && namesQuizFile(command.output) && !command.player.empty()) {
    error = "a quiz file (-o OUT.fobba) holds no player: --player goes with -o OUT.exe";
  }
  return error.empty();
}

bool parseDump(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--media") {
      if (!takeValue(arguments, i, command.mediaFolder, error)) return false;
    } else if (argument == "--replace") {
      command.replace = true;
    } else if (isOption(argument)) {
      return unknownOption(argument, error);
    } else if (!takeInput(argument, command, "quiz program", error)) {
      return false;
    }
  }
  if (command.input.empty()) {
    error = "dump needs a quiz program";
  } else if (command.replace && command.mediaFolder.empty()) {
    error = "--replace goes with --media DIR";
  }
  return error.empty();
}

bool parseImport(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-o") {
      if (!takeValue(arguments, i, command.output, error)) return false;
    } else if (argument.compare(0, 2, "--") == 0 && isImportHeaderKey(argument.substr(2))) {
      std::string key = argument.substr(2);
      // Repeats are found by key, not by an empty value as in takeValue, so an empty value is
      // accepted here: --title "" stores the pair title and "".
      for (const auto& given : command.headerKeys) {
        if (given.first == key) {
          error = argument + " is given twice";
          return false;
        }
      }
      if (i + 1 >= arguments.size()) {
        error = argument + " needs a value";
        return false;
      }
      // The pairs keep the order in which the options were given.
      command.headerKeys.emplace_back(key, arguments[++i]);
    } else if (isOption(argument)) {
      return unknownOption(argument, error);
    } else if (!takeInput(argument, command, "table", error)) {
      return false;
    }
  }
  if (command.input.empty()) {
    error = "import needs a table (a CSV file)";
  } else if (command.output.empty()) {
    error = "import needs -o QUIZ-SOURCE";
  }
  return error.empty();
}

bool parseGrade(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--csv") {
      if (!takeValue(arguments, i, command.csvOutput, error)) return false;
    } else if (isOption(argument)) {
      return unknownOption(argument, error);
    } else if (command.input.empty()) {
      command.input = argument;
    } else {
      command.answerFiles.push_back(argument);
    }
  }
  if (command.input.empty()) {
    error = "grade needs a quiz program";
  } else if (command.answerFiles.empty()) {
    error = "grade needs at least one answers file";
  }
  return error.empty();
}

bool parseCheck(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  // The two arguments are the command's own name and the file. There is no test for options, so
  // whatever follows "check" is taken as the file.
  if (arguments.size() != 2) {
    error = "check needs exactly one quiz program";
    return false;
  }
  command.input = arguments[1];
  return true;
}

}  // namespace

bool parseCommandLine(const std::vector<std::string>& arguments, Command& command, std::string& error) {
  // Both resets are needed: a value left in command would be reported as given twice, and an old
  // error would make a correct line fail, since the parsers return error.empty().
  command = Command();
  error.clear();
  if (arguments.empty()) {
    error = "no command";
    return false;
  }
  const std::string& name = arguments[0];
  // Command starts with the name help, so nothing needs to be set for it. Arguments after it are
  // ignored.
  if (name == "help" || name == "-h" || name == "--help") return true;
  // Ties a command's word to its enumerator and its parser. All the parsers share one signature,
  // so another command needs a parser, an enumerator and a row below.
  struct Entry {
    const char* name;
    CommandName command;
    bool (*parse)(const std::vector<std::string>&, Command&, std::string&);
  };
  const Entry entries[] = {{"build", CommandName::build, parseBuild},   {"dump", CommandName::dump, parseDump},
                           {"check", CommandName::check, parseCheck},   {"import", CommandName::import, parseImport},
                           {"grade", CommandName::grade, parseGrade}};
  for (const Entry& entry : entries) {
    if (name == entry.name) {
      // Set before parsing, so the name is known even when the parser refuses the rest of the
      // line.
      command.name = entry.command;
      return entry.parse(arguments, command, error);
    }
  }
  error = "unknown command " + name;
  return false;
}
