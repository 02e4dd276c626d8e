#include "kept_source.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "edited_source.h"

namespace {

// A line of the original text, with its own line end.
struct Line {
  std::string text;
  std::string key;  // empty for a blank line or a comment
};

// A key line and the comments and blank lines above it.
struct Entry {
  std::vector<std::string> above;
  std::string line;
  std::string key;
};

// The header, or one question: the lines above its first key (for a question,
// the comments that stood above it), then its keys.
struct Block {
  std::vector<std::string> lead;
  std::vector<Entry> entries;
};

struct Original {
  std::string byteOrderMark;
  std::string lineEnd = "\n";
  bool endsWithLineEnd = true;
  std::string addedEnd;  // what ended the last line for the split, taken off again at the end
  Block header;
  std::vector<Block> questions;
  std::vector<std::string> tail;  // the comments and blank lines after the last key
};

std::string trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

std::string keyOf(const std::string& line) {
  std::string text = trimmed(line);
  if (text.empty() || text[0] == '#') return "";
  size_t colon = text.find(':');
  return colon == std::string::npos ? "" : trimmed(text.substr(0, colon));
}

std::vector<Line> splitLines(const std::string& text) {
  std::vector<Line> lines;
  size_t position = 0;
  while (position < text.size()) {
    size_t end = text.find('\n', position);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(position, end - position);
    lines.push_back({line, keyOf(line)});
    position = end;
  }
  return lines;
}

Original splitOriginal(const std::string& text) {
  Original original;
  std::string body = text;
  if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    original.byteOrderMark = body.substr(0, 3);
    body.erase(0, 3);
  }
  size_t firstEnd = body.find('\n');
  if (firstEnd != std::string::npos && firstEnd > 0 && body[firstEnd - 1] == '\r') original.lineEnd = "\r\n";
  original.endsWithLineEnd = body.empty() || body.back() == '\n';
  if (!original.endsWithLineEnd) {
    // A last line cut after its CR only gets the LF: another CR would become
    // part of its value once more lines follow it.
    original.addedEnd = body.back() == '\r' ? "\n" : original.lineEnd;
    body += original.addedEnd;
  }
  Block* block = &original.header;
  std::vector<std::string> pending;  // comments and blank lines not yet placed
  for (const Line& line : splitLines(body)) {
    if (line.key.empty()) {
      pending.push_back(line.text);
      continue;
    }
    if (line.key == "question") {
      original.questions.emplace_back();
      block = &original.questions.back();
      block->lead.swap(pending);
    }
    block->entries.push_back({pending, line.text, line.key});
    pending.clear();
  }
  original.tail = pending;
  return original;
}

// What a field of the quiz holds, compared to tell whether its line changed.
std::string headerValue(const EditedQuiz& quiz, Field field) {
  switch (field) {
    case Field::title: return quiz.title;
    case Field::author: return quiz.author;
    case Field::headline: return quiz.headline;
    case Field::layout: return std::to_string(quiz.mediaKind);
    case Field::answers: return std::to_string(quiz.answersPerQuestion);
    case Field::column1: return quiz.column1;
    case Field::column2: return quiz.column2;
    case Field::hints: return std::to_string(quiz.hintMode);
    case Field::background:
      return std::to_string(quiz.red) + " " + std::to_string(quiz.green) + " " + std::to_string(quiz.blue);
    case Field::capitals: return quiz.accentedCapitals ? "accents" : "";
    case Field::accents: return quiz.optionalAccents ? "optional" : "";
    case Field::apostrophes: return quiz.alikeApostrophes ? "alike" : "";
    case Field::alternatives: return statesAlternatives(quiz) ? "|" : "";
    default: return "";
  }
}

std::string questionValue(const EditedQuestion& question, Field field) {
  switch (field) {
    case Field::question: return question.question;
    case Field::answer: return question.answer;
    case Field::answer2: return question.answer2;
    case Field::hint: return question.hint;
    case Field::code: return question.code;
    case Field::media: return question.media;
    case Field::answerPicture: return question.answerPicture;
    default: return "";
  }
}

// The header keys that a source may leave out, and what leaving them out means.
bool isHeaderDefault(const EditedQuiz& quiz, Field field) {
  EditedQuiz defaults;
  defaults.accentedCapitals = false;  // a source without "capitals:" judges a to z only
  defaults.alikeApostrophes = false;  // nor without "apostrophes:" the typographic ones as '
  defaults.alternatives = false;
  return (field == Field::layout || field == Field::answers || field == Field::hints || field == Field::background ||
          field == Field::capitals || field == Field::accents || field == Field::apostrophes ||
          field == Field::alternatives) &&
         headerValue(quiz, field) == headerValue(defaults, field);
}

const struct {
  const char* key;
  Field field;
} keyFields[] = {
    {"title", Field::title},       {"author", Field::author},     {"headline", Field::headline},
    {"layout", Field::layout},     {"answers", Field::answers},   {"column1", Field::column1},
    {"column2", Field::column2},   {"hints", Field::hints},       {"background", Field::background},
    {"capitals", Field::capitals},   {"accents", Field::accents},   {"apostrophes", Field::apostrophes},
    {"alternatives", Field::alternatives},
    {"question", Field::question}, {"answer", Field::answer},     {"answer2", Field::answer2},
    {"hint", Field::hint},         {"code", Field::code},         {"media", Field::media},
    {"answer-picture", Field::answerPicture},
};

Field fieldOfKey(const std::string& key) {
  for (const auto& entry : keyFields) {
    if (key == entry.key) return entry.field;
  }
  return Field::title;
}

// One block written again: each original key kept byte for byte when its value
// is the same, rewritten when it changed, left out (its comments kept) when the
// quiz no longer has it; the new keys after the last key that comes before them
// in the fixed form.
class BlockMerge {
 public:
  BlockMerge(const EditedQuiz& quiz, std::vector<SourceEntry> wanted, const std::string& lineEnd)
      : quiz_(quiz), wanted_(std::move(wanted)), lineEnd_(lineEnd) {}

  // For each key of the block: whether its value is what the original said.
  template <typename Same>
  std::vector<std::string> merge(const Block& block, Same unchanged, bool headerDefaultsImplied) const {
    struct Piece {
      std::vector<std::string> lines;
      int rank;  // its place in the fixed form; -1 for a key that it leaves out
    };
    std::vector<Piece> pieces;
    std::vector<bool> written(wanted_.size(), false);
    for (const Entry& entry : block.entries) {
      Field field = fieldOfKey(entry.key);
      int rank = rankOf(entry.key);
      Piece piece{entry.above, rank};
      // A key that the fixed form leaves out (an empty value, a column caption
      // with one answer) stays as the teacher wrote it while the quiz still
      // gives it a meaning, so the source still reads.
      if (unchanged(field) && usesField(quiz_, field)) {
        piece.lines.push_back(entry.line);
      } else if (rank >= 0) {
        piece.lines.push_back(wanted_[rank].line + endOf(entry.line));
      }
      if (rank >= 0) written[rank] = true;
      pieces.push_back(piece);
    }
    for (size_t k = 0; k < wanted_.size(); ++k) {
      if (written[k] || (headerDefaultsImplied && isHeaderDefault(quiz_, wanted_[k].field))) continue;
      size_t at = 0;
      for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].rank >= 0 && pieces[i].rank < static_cast<int>(k)) at = i + 1;
      }
      pieces.insert(pieces.begin() + static_cast<long>(at), Piece{{wanted_[k].line + lineEnd_}, static_cast<int>(k)});
    }
    std::vector<std::string> lines = block.lead;
    for (const Piece& piece : pieces) lines.insert(lines.end(), piece.lines.begin(), piece.lines.end());
    return lines;
  }

 private:
  int rankOf(const std::string& key) const {
    for (size_t k = 0; k < wanted_.size(); ++k) {
      if (wanted_[k].key == key) return static_cast<int>(k);
    }
    return -1;
  }
  static std::string endOf(const std::string& line) {
    return line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0 ? "\r\n" : "\n";
  }

  const EditedQuiz& quiz_;
  std::vector<SourceEntry> wanted_;
  const std::string& lineEnd_;
};

// For each new question, the original question it is (-1 for a new one): the
// longest run of questions left as they were, then moved questions found by
// their content, then, between those, the others paired in order (edited in place).
std::vector<int> matchQuestions(const std::vector<EditedQuestion>& before, const std::vector<EditedQuestion>& after) {
  size_t n = before.size(), m = after.size();
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] = before[i] == after[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::vector<int> match(m, -1);
  std::vector<bool> used(n, false);
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (before[i] == after[j]) {
      match[j] = static_cast<int>(i);
      used[i] = true;
      ++i, ++j;
    } else if (common[i + 1][j] >= common[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  for (size_t j = 0; j < m; ++j) {
    for (size_t i = 0; i < n && match[j] < 0; ++i) {
      if (!used[i] && before[i] == after[j]) {
        match[j] = static_cast<int>(i);
        used[i] = true;
      }
    }
  }
  // Between two matched questions, the unmatched ones of either side in order.
  size_t nextBefore = 0;
  for (size_t j = 0; j < m; ++j) {
    if (match[j] >= 0) {
      nextBefore = std::max(nextBefore, static_cast<size_t>(match[j]) + 1);
      continue;
    }
    while (nextBefore < n && used[nextBefore]) ++nextBefore;
    if (nextBefore < n) {
      match[j] = static_cast<int>(nextBefore);
      used[nextBefore] = true;
      ++nextBefore;
    }
  }
  // Then, across moved questions, what is left on either side.
  for (size_t j = 0, i = 0; j < m; ++j) {
    if (match[j] >= 0) continue;
    while (i < n && used[i]) ++i;
    if (i == n) break;
    match[j] = static_cast<int>(i);
    used[i] = true;
  }
  return match;
}

void append(std::string& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) text += line;
}

}  // namespace

std::string keptSourceText(const std::string& original, const EditedQuiz& quiz) {
  EditedQuiz before;
  std::vector<SourceError> errors;
  if (original.empty() || !readEditedSource(original, before, errors)) return writeEditedSource(quiz);
  Original parts = splitOriginal(original);
  if (parts.questions.size() != before.questions.size()) return writeEditedSource(quiz);

  std::string text = parts.byteOrderMark;
  BlockMerge header(quiz, headerEntries(quiz), parts.lineEnd);
  append(text, header.merge(parts.header,
                            [&](Field field) { return headerValue(before, field) == headerValue(quiz, field); }, true));
  std::vector<int> match = matchQuestions(before.questions, quiz.questions);
  for (size_t j = 0; j < quiz.questions.size(); ++j) {
    BlockMerge question(quiz, questionEntries(quiz, static_cast<int>(j)), parts.lineEnd);
    if (match[j] < 0) {
      Block fresh;
      fresh.lead.push_back(parts.lineEnd);
      append(text, question.merge(fresh, [](Field) { return false; }, false));
      continue;
    }
    const EditedQuestion& was = before.questions[match[j]];
    const EditedQuestion& now = quiz.questions[j];
    append(text, question.merge(parts.questions[match[j]],
                                [&](Field field) { return questionValue(was, field) == questionValue(now, field); },
                                false));
  }
  append(text, parts.tail);
  const std::string& added = parts.addedEnd;
  if (!parts.endsWithLineEnd && text.size() >= added.size() &&
      text.compare(text.size() - added.size(), added.size(), added) == 0) {
    text.erase(text.size() - added.size());
  }
  return text;
}
