// quizpack's problems said in French for the editor's list. quizpack's own
// words stay as they are (its command line and tests speak them); here each
// message a teacher can meet while editing is matched and told again in
// French, with its names and numbers kept. A message not known here is shown
// as quizpack wrote it.
#pragma once

#include <string>
#include <vector>

// message is quizpack's text (UTF-8); the result is UTF-8.
std::string problemInFrench(const std::string& message);

// A whole line of quizpack's (an import's "TABLE:LINE: message", an error of
// build or of a write, "warning: ..." included) in French, its file names and
// numbers kept. A line not known here is still introduced in French, with
// quizpack's own words after it.
std::string messageInFrench(const std::string& line);
std::vector<std::string> messagesInFrench(const std::vector<std::string>& lines);
// A cause of a failed write (writeFailureCause's suffix) in French; as it is
// when not known.
std::string causeInFrench(const std::string& suffix);
