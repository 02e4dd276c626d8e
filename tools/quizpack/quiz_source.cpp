/*
 * Turns the text of a quiz source into a QuizSource in one pass over its lines, collecting errors
 * instead of stopping at the first. parseQuizSource settles the encoding and hands each line to
 * parseLine, which looks up the key, checks that it may stand there and passes the value to
 * setHeaderKey or setQuestionKey. They share one ParseState, whose current line is where errors
 * are placed by default. Rules about a whole block wait until the next "question:" line or the end
 * of the text, when checkHeader and checkQuestion run. These may point back to earlier lines, so
 * the errors are sorted at the end.
 */
#include "quiz_source.h"

#include <algorithm>
#include <cstdio>

#include "codec/cp1252.h"

// parseChoice turns a word into its index, and that index is what the source stores. Reordering
// this list or the ones below would change the meaning of existing sources.
const char* const layoutNames[4] = {"text", "pictures", "sound", "video"};
const char* const hintModeNames[5] = {"none", "picture", "text", "both", "all"};
const char* const capitalsNames[2] = {"a-z", "accents"};
const char* const accentsNames[2] = {"graded", "optional"};
const char* const apostrophesNames[2] = {"exact", "alike"};

// Undoes the joining done by convertAnswer, with one blank on each side of the sign however the
// author spaced it. The bytes stay in code page 1252.
std::string sourceSpellings(const std::string& stored) {
  std::string text;
  for (char c : stored) {
    if (c == storedSpellingSeparator) {
      text += " | ";
    } else {
      text += c;
    }
  }
  return text;
}

namespace {

enum class Key {
  title, author, headline, layout, answers, column1, column2, hints, background, capitals,
  accents, apostrophes, alternatives, question, answer, answer2, hint, code, media, answerPicture,
};

struct KeyName {
  const char* name;
  Key key;
  bool header;
};

// The last column decides where a key may stand and which of the two setters receives it. A new
// key needs an entry here and a case in the matching switch, whose default would otherwise ignore
// it silently.
constexpr KeyName keyNames[] = {
    {"title", Key::title, true},          {"author", Key::author, true},
    {"headline", Key::headline, true},    {"layout", Key::layout, true},
    {"answers", Key::answers, true},      {"column1", Key::column1, true},
    {"column2", Key::column2, true},      {"hints", Key::hints, true},
    {"background", Key::background, true}, {"capitals", Key::capitals, true},
    {"accents", Key::accents, true},      {"apostrophes", Key::apostrophes, true},
    {"alternatives", Key::alternatives, true},
    {"question", Key::question, false},
    {"answer", Key::answer, false},       {"answer2", Key::answer2, false},
    {"hint", Key::hint, false},           {"code", Key::code, false},
    {"media", Key::media, false},         {"answer-picture", Key::answerPicture, false},
};

// The match is exact, capitals included: "Title" is an unknown key.
const KeyName* findKey(const std::string& name) {
  for (const KeyName& entry : keyNames) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

// Where each header key that later rules refer to was given, and which keys the
// current block (the header, or the current question) already has.
struct ParseState {
  ParseState(QuizSource& parsed, std::vector<SourceError>& errorList, std::vector<SourceError>& warningList)
      : source(parsed), errors(errorList), warnings(warningList) {}
  QuizSource& source;
  std::vector<SourceError>& errors;
  std::vector<SourceError>& warnings;
  int line = 0;
  std::vector<Key> blockKeys;
  // In this and the other line fields 0 means "not given", which works because lines count from 1.
  // The two answer lines belong to the current question and are reset with it; the header ones
  // stay.
  int titleLine = 0;
  int hintsLine = 0;
  int answersLine = 0;
  int answerLine = 0;
  int answer2Line = 0;
  bool headerChecked = false;
};

void fail(ParseState& state, int line, const std::string& message) { state.errors.push_back({line, message}); }

void fail(ParseState& state, const std::string& message) { fail(state, state.line, message); }

// Strips blanks and tabs only. A stray CR inside a line therefore survives to convertText, which
// refuses it in a text.
std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

std::string hex(uint32_t codePoint) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
  return buffer;
}

// A code may hold "|" where a field may not. A file name stays in UTF-8 and is checked for nothing
// but its encoding.
enum class TextKind { field, code, fileName };

// Converts a value to code page 1252 and checks what every player text must
// respect. A field of the quiz text cannot hold "|", its delimiter; a code line
// ends at CR, and neither may hold a control character.
bool convertText(ParseState& state, const std::string& value, TextKind kind, std::string& out) {
  out.clear();
  size_t position = 0;
  bool good = true;
  while (position < value.size()) {
    size_t start = position;
    uint32_t codePoint = 0;
    // Invalid UTF-8 ends the conversion at once. The other faults below are reported and the walk
    // goes on, so one value can yield several errors.
    if (!decodeUtf8(value, position, codePoint)) {
      fail(state, "the text is not valid UTF-8");
      return false;
    }
    if (kind == TextKind::fileName) continue;
    // Tested before the other control characters, which would include these two, to give them a
    // message of their own.
    if (codePoint == '\r' || codePoint == '\n') {
      fail(state, kind == TextKind::code ? "a code cannot hold CR or LF" : "a text cannot hold CR or LF");
      good = false;
    } else if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) {
      fail(state, "control character " + hex(codePoint) + " in the text");
      good = false;
    } else if (codePoint == '|' && kind == TextKind::field) {
      fail(state, "a text cannot hold '|': the quiz text uses it between its fields");
      good = false;
    } else if (cp1252FromCodePoint(codePoint) < 0) {
      fail(state, "'" + value.substr(start, position - start) + "' (" + hex(codePoint) +
                      ") is not in code page 1252, which the player uses");
      good = false;
    } else {
      out += static_cast<char>(cp1252FromCodePoint(codePoint));
    }
  }
  if (kind == TextKind::fileName) {
    out = value;
    return true;
  }
  // Measured after conversion: an "é" takes two bytes in the source but one here. After a refused
  // character out is incomplete, so its length is not judged.
  if (good && out.size() > static_cast<size_t>(maxTextBytes)) {
    fail(state, "the text is " + std::to_string(out.size()) + " bytes long in code page 1252; at most " +
                    std::to_string(maxTextBytes) + " fit");
    good = false;
  }
  return good;
}

// Without a match out keeps its value, so after a refused "layout:" the later rules work with the
// default layout.
bool parseChoice(const std::string& value, const char* const* names, int count, int& out) {
  for (int i = 0; i < count; ++i) {
    if (value == names[i]) {
      out = i;
      return true;
    }
  }
  return false;
}

bool parseByte(const std::string& word, uint8_t& out) {
  // Three digits at most keep value within 999, so it cannot overflow before the test against 255.
  // Leading zeros pass: "007" is 7.
  if (word.empty() || word.size() > 3) return false;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return false;
  out = static_cast<uint8_t>(value);
  return true;
}

// Needs exactly three numbers: "90 95" fails when the third is looked for, "90 95 150 7" at the
// final test for leftovers. Parts read before a failure are already overwritten.
bool parseColour(const std::string& value, uint8_t (&parts)[3]) {
  size_t position = 0;
  for (uint8_t& part : parts) {
    size_t begin = value.find_first_not_of(" \t", position);
    if (begin == std::string::npos) return false;
    size_t end = value.find_first_of(" \t", begin);
    if (end == std::string::npos) end = value.size();
    if (!parseByte(value.substr(begin, end - begin), part)) return false;
    position = end;
  }
  return value.find_first_not_of(" \t", position) == std::string::npos;
}

// The rules between header keys, checked once the header is over.
void checkHeader(ParseState& state) {
  // Called at every question and again at the end of the text; the flag keeps the errors and the
  // warning from repeating.
  if (state.headerChecked) return;
  state.headerChecked = true;
  const QuizSource& source = state.source;
  // A missing title has no line to point to, so the error goes to the first one.
  if (state.titleLine == 0) fail(state, 1, "the source has no 'title:'");
  // A hint mode other than 0 can only come from a "hints:" line, so hintsLine is set whenever
  // these two errors are raised.
  if (source.hintMode != 0 && mediaKindOf(source.mediaKind) == MediaKind::text) {
    fail(state, state.hintsLine, "a text layout shows no hint: 'hints:' needs 'layout: pictures', 'sound' or 'video'");
  } else if (answerPicturesFor(source.hintMode) && !showsPictures(source.mediaKind)) {
    fail(state, state.hintsLine, "answer pictures need 'layout: pictures'");
  }
  if (mediaKindOf(source.mediaKind) == MediaKind::text && source.answersPerQuestion == 2) {
    state.warnings.push_back({state.answersLine, "a text layout asks for one answer per question; 'answer2' is never asked"});
  }
}

bool hasErrorAt(const ParseState& state, int line) {
  for (const SourceError& error : state.errors) {
    if (error.line == line) return true;
  }
  return false;
}

// The rules of a finished question block. An answer whose text was refused is
// not reported empty as well.
void checkQuestion(ParseState& state) {
  // The first "question:" line also arrives here, before any question exists to be checked.
  if (state.source.questions.empty()) return;
  const SourceQuestion& question = state.source.questions.back();
  if (state.answerLine == 0) {
    fail(state, question.line, "the question has no 'answer:'");
  } else if (question.answer1.empty() && !hasErrorAt(state, state.answerLine)) {
    fail(state, state.answerLine, "an answer cannot be empty");
  }
  // The number of answers is final by now, since header keys are refused once a question has
  // begun.
  if (state.source.answersPerQuestion == 2) {
    if (state.answer2Line == 0) {
      fail(state, question.line, "the question has no 'answer2:' ('answers: 2')");
    } else if (question.answer2.empty() && !hasErrorAt(state, state.answer2Line)) {
      fail(state, state.answer2Line, "an answer cannot be empty");
    }
  }
}

// The order matters: the finished question is checked while the answer lines and the last element
// of questions still belong to it. Only then are they reset and the new question added.
void startQuestion(ParseState& state) {
  checkHeader(state);
  checkQuestion(state);
  state.blockKeys.clear();
  state.answerLine = 0;
  state.answer2Line = 0;
  // Testing for equality reports the excess once, at the first question over the limit. That
  // question is still added, so that the keys after it have a block to go to and are checked as
  // well.
  if (state.source.questions.size() == static_cast<size_t>(maxAuthoredQuestions)) {
    fail(state, "more than " + std::to_string(maxAuthoredQuestions) + " questions");
  }
  SourceQuestion question;
  question.line = state.line;
  state.source.questions.push_back(question);
}

// The lines of title, answers and hints are noted before the value is judged. A title with a
// refused text is thus not reported missing too.
void setHeaderKey(ParseState& state, Key key, const std::string& value) {
  QuizSource& source = state.source;
  switch (key) {
    case Key::title:
      state.titleLine = state.line;
      convertText(state, value, TextKind::field, source.title);
      break;
    case Key::author: convertText(state, value, TextKind::field, source.author); break;
    case Key::headline: convertText(state, value, TextKind::field, source.headline); break;
    case Key::column1: convertText(state, value, TextKind::field, source.column1); break;
    case Key::column2: convertText(state, value, TextKind::field, source.column2); break;
    case Key::layout:
      if (!parseChoice(value, layoutNames, 4, source.mediaKind)) {
        fail(state, "layout must be text, pictures, sound or video");
      }
      break;
    case Key::answers:
      state.answersLine = state.line;
      // The whole value is compared first, so taking its single digit is sound; "02" and "12" are
      // refused.
      if (value == "1" || value == "2") {
        source.answersPerQuestion = value[0] - '0';
      } else {
        fail(state, "answers must be 1 or 2");
      }
      break;
    case Key::hints:
      state.hintsLine = state.line;
      if (!parseChoice(value, hintModeNames, 5, source.hintMode)) {
        fail(state, "hints must be none, picture, text, both or all");
      }
      break;
    case Key::background: {
      // Read into a local array, because parseColour may fill part of it before failing; the
      // source then keeps its whole default colour.
      uint8_t parts[3];
      if (parseColour(value, parts)) {
        source.backgroundRed = parts[0];
        source.backgroundGreen = parts[1];
        source.backgroundBlue = parts[2];
      } else {
        fail(state, "background must be three numbers from 0 to 255: red green blue");
      }
      break;
    }
    case Key::capitals: {
      int choice = 0;
      if (parseChoice(value, capitalsNames, 2, choice)) {
        // The index is the flag: "accents" is word 1 of capitalsNames and gives true, "a-z" is
        // word 0 and gives false. The two keys below work alike.
        source.accentedCapitals = choice == 1;
      } else {
        fail(state, "capitals must be a-z or accents");
      }
      break;
    }
    case Key::accents: {
      int choice = 0;
      if (parseChoice(value, accentsNames, 2, choice)) {
        source.optionalAccents = choice == 1;
      } else {
        fail(state, "accents must be graded or optional");
      }
      break;
    }
    case Key::apostrophes: {
      int choice = 0;
      if (parseChoice(value, apostrophesNames, 2, choice)) {
        source.alikeApostrophes = choice == 1;
      } else {
        fail(state, "apostrophes must be exact or alike");
      }
      break;
    }
    case Key::alternatives:
      if (value == std::string(1, sourceSpellingSeparator)) {
        source.alternatives = true;
      } else {
        fail(state, "alternatives must be '|', the sign between the spellings of an answer");
      }
      break;
    default: break;
  }
}

// An answer, with its spellings between "|" when the header says
// "alternatives: |": each is trimmed and converted, none may be empty, and
// they are stored between storedSpellingSeparator within the bytes of one text.
void convertAnswer(ParseState& state, const std::string& value, std::string& out) {
  // Without "alternatives:" a "|" is left to convertText, which refuses it. A value with no "|"
  // also goes this way, so an empty answer passes here and is reported by checkQuestion.
  if (!state.source.alternatives || value.find(sourceSpellingSeparator) == std::string::npos) {
    convertText(state, value, TextKind::field, out);
    return;
  }
  out.clear();
  bool good = true;
  size_t start = 0;
  // For "LOIRE | LA LOIRE" the sign is at 6: the first round takes "LOIRE", start becomes 7, and
  // the second takes "LA LOIRE" and ends the loop. A "|" at the very end leaves start equal to the
  // size, which substr accepts, and the empty spelling is reported.
  while (true) {
    const size_t end = value.find(sourceSpellingSeparator, start);
    const std::string spelling = trim(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
    std::string converted;
    if (spelling.empty()) {
      fail(state, "an empty spelling: each '|' stands between two spellings of the answer");
      good = false;
    } else if (!convertText(state, spelling, TextKind::field, converted)) {
      good = false;
    }
    // start is 0 only for the first spelling, so each later one gets a separator even if those
    // before it came out empty.
    if (!out.empty() || start > 0) out += storedSpellingSeparator;
    out += converted;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Each spelling has met the limit on its own, but the joined text must fit too: two of 130 bytes
  // and a separator make 261, over the 259 that a text may have.
  if (good && out.size() > static_cast<size_t>(maxTextBytes)) {
    fail(state, "the spellings are " + std::to_string(out.size()) + " bytes long together in code page 1252; at most " +
                    std::to_string(maxTextBytes) + " fit");
  }
}

// The line is noted even when the name is missing. Nothing here looks at whether the file exists.
void setFileName(ParseState& state, const std::string& value, std::string& name, int& line) {
  line = state.line;
  if (value.empty()) {
    fail(state, "a file name is missing");
    return;
  }
  convertText(state, value, TextKind::fileName, name);
}

void setQuestionKey(ParseState& state, Key key, const std::string& value) {
  const QuizSource& source = state.source;
  // parseLine lets a question key through only once a question exists, so back() has an element;
  // for "question:" itself startQuestion has just added it.
  SourceQuestion& question = state.source.questions.back();
  switch (key) {
    case Key::question: convertText(state, value, TextKind::field, question.question); break;
    case Key::answer:
      state.answerLine = state.line;
      convertAnswer(state, value, question.answer1);
      break;
    case Key::answer2:
      state.answer2Line = state.line;
      // The value is converted even though the key does not suit the header, so its own faults
      // show up in the same run. The hint and the two file names below are treated the same way.
      if (source.answersPerQuestion != 2) fail(state, "'answer2' needs 'answers: 2'");
      convertAnswer(state, value, question.answer2);
      break;
    case Key::hint:
      if (!readsHintTexts(source.hintMode)) fail(state, "'hint' needs 'hints: text', 'both' or 'all'");
      convertText(state, value, TextKind::field, question.hint);
      break;
    case Key::code: convertText(state, value, TextKind::code, question.code); break;
    case Key::media:
      if (mediaKindOf(source.mediaKind) == MediaKind::text)
        fail(state, "'media' needs 'layout: pictures', 'sound' or 'video'");
      setFileName(state, value, question.media, question.mediaLine);
      break;
    case Key::answerPicture:
      if (!showsAnswerPictures(source.mediaKind, source.hintMode)) {
        fail(state, "'answer-picture' needs 'layout: pictures' and 'hints: picture' or 'both'");
      }
      setFileName(state, value, question.answerPicture, question.answerPictureLine);
      break;
    default: break;
  }
}

bool seenInBlock(const ParseState& state, Key key) {
  for (Key seen : state.blockKeys) {
    if (seen == key) return true;
  }
  return false;
}

void parseLine(ParseState& state, const std::string& rawLine) {
  std::string line = trim(rawLine);
  // Only a "#" that opens the line, after any indent, makes it a comment; in "title: C# basics" it
  // is part of the text.
  if (line.empty() || line[0] == '#') return;
  // Only the first colon splits, so "headline: Part 1: rivers" has the value "Part 1: rivers".
  size_t colon = line.find(':');
  if (colon == std::string::npos) {
    fail(state, "expected 'key: value'");
    return;
  }
  std::string name = trim(line.substr(0, colon));
  std::string value = trim(line.substr(colon + 1));
  const KeyName* entry = findKey(name);
  if (entry == nullptr) {
    fail(state, "unknown key '" + name + "'");
    return;
  }
  bool inQuestions = !state.source.questions.empty();
  if (entry->header && inQuestions) {
    fail(state, "'" + name + "' belongs to the header, before the first question");
    return;
  }
  // "question" comes before the test for repeats because it opens a new block: startQuestion
  // empties blockKeys, so the key is recorded below as the first of its own block.
  if (entry->key == Key::question) {
    startQuestion(state);
  } else if (!entry->header && !inQuestions) {
    fail(state, "'" + name + "' comes before the first 'question:'");
    return;
  } else if (seenInBlock(state, entry->key)) {
    fail(state, "'" + name + "' is given twice" + (inQuestions ? " for this question" : ""));
    return;
  }
  // Recorded before the value is examined, so a key with a refused value still counts as given,
  // and a second one is a repeat.
  state.blockKeys.push_back(entry->key);
  if (entry->header) {
    setHeaderKey(state, entry->key, value);
  } else {
    setQuestionKey(state, entry->key, value);
  }
}

}  // namespace

// Bytes that decode singly are ASCII and settle nothing. One longer UTF-8 character is enough to
// answer false, even beside invalid bytes, which convertText then reports. A text "caf" ending in
// the byte E9 has no such character and one invalid byte, so it is converted, its last letter
// becoming the two bytes C3 A9.
bool readsAsWindows1252(const std::string& bytes, std::string& utf8) {
  utf8.clear();
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return false;  // says it is UTF-8
  bool invalid = false;
  for (size_t position = 0; position < bytes.size();) {
    const size_t start = position;
    uint32_t codePoint = 0;
    if (decodeUtf8(bytes, position, codePoint)) {
      if (position - start > 1) return false;  // a UTF-8 character: the text is UTF-8, or mixed
      continue;
    }
    invalid = true;
    // Moves on by one byte from where the failed character began, without relying on where
    // decodeUtf8 left position.
    position = start + 1;
  }
  // Pure ASCII is the same in both encodings, so it needs neither conversion nor warning.
  if (!invalid) return false;
  for (unsigned char byte : bytes) {
    const uint32_t codePoint = codePointFromCp1252(byte);
    // A result of 0 means that the byte has no character, except for the zero byte itself. One
    // such byte rejects the whole text, and utf8 is emptied so that no partial conversion is left.
    if (codePoint == 0 && byte != 0) {
      utf8.clear();
      return false;
    }
    appendUtf8(utf8, codePoint);
  }
  return true;
}

bool parseQuizSource(const std::string& given, QuizSource& source, std::vector<SourceError>& errors,
                     std::vector<SourceError>& warnings) {
  source = QuizSource();
  // The lists are appended to, not cleared. Counting from here keeps the sorting and the result to
  // the errors of this call.
  size_t errorsBefore = errors.size();
  // Notepad's "ANSI": read as the Windows-1252 it is, and said once.
  std::string converted;
  const bool windows1252 = readsAsWindows1252(given, converted);
  const std::string& text = windows1252 ? converted : given;
  if (windows1252) warnings.push_back({1, windows1252Warning});
  ParseState state{source, errors, warnings};
  size_t position = 0;
  // Left in place, the mark would become part of the first key, which would then be unknown.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) position = 3;  // the byte order mark some editors write
  while (position < text.size()) {
    size_t end = text.find('\n', position);
    // A last line without LF runs to the end of the text, and position then lands past the size,
    // which ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(position, end - position);
    // Drops one CR, so that files with CRLF and with LF read alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++state.line;
    parseLine(state, line);
    position = end + 1;
  }
  // The end of the text closes the block still open. For a source without questions this is the
  // only time the header is checked.
  checkHeader(state);
  checkQuestion(state);
  // Rules about a whole header or question block are checked when it ends, after
  // the errors of its later lines.
  std::stable_sort(errors.begin() + errorsBefore, errors.end(),
                   [](const SourceError& a, const SourceError& b) { return a.line < b.line; });
  return errors.size() == errorsBefore;
}

std::string formatSourceError(const std::string& fileName, const SourceError& error) {
  return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}
