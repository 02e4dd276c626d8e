// quizpack's problems said in French for the editor's list. quizpack's own
// words stay as they are (its command line and tests speak them); here each
// message a teacher can meet while editing is matched and told again in
// French, with its names and numbers kept. A message not known here is shown
// as quizpack wrote it.
#pragma once

#include <string>

// message is quizpack's text (UTF-8); the result is UTF-8.
std::string problemInFrench(const std::string& message);
