/*
 * Reads one results line per answer field, passes the fields in order to the player's judgement
 * code and collects verdicts, score and code. Separately, mergeOtherComputers pairs a pupil's
 * files by the name pupilOnAnotherComputer extracts and rewrites the kept file's bytes through
 * mergedAnswers, in the same one-line-per-field form that gradeAnswers reads. In both, a line's
 * position is what ties it to its field.
 */
#include "grading.h"

#include <algorithm>

#include "judging/answer_verdict.h"
#include "judging/field_judgement.h"
#include "judging/results_lines.h"
#include "judging/score_and_rewards.h"

std::string fieldTextOfLine(const char* line) { return line; }

GradedAnswers gradeAnswers(const QuizContent& quiz, const uint8_t* bytes, size_t size) {
  GradedAnswers graded;
  graded.questionCount = quiz.questionCount;
  graded.answersPerQuestion = quiz.answersPerQuestion;
  // The player makes answer fields only in a layout it knows; with none, no
  // field is judged and the score stays 0.
  const int answers = quiz.answersPerQuestion;
  if (mediaKindOf(quiz.mediaKind) != MediaKind::none && (answers == 1 || answers == 2)) {
    // The cap keeps the field count within boxIsBravo, which has maxAnswerFieldCount entries.
    const int fields = std::min(answerFieldCount(quiz), maxAnswerFieldCount);
    std::vector<std::string> typed(fields);
    size_t position = 0;
    // All lines are read before any is judged, because a field is judged together with the other
    // answer of its question.
    for (std::string& text : typed) {
      char line[textSize];
      readResultsLine(bytes, size, position, line);
      text = fieldTextOfLine(line);
    }
    // Each field judged in order as the player judges its fields once its
    // panel is built, with the same judgement; the hint state is the grade's own.
    bool boxIsBravo[maxAnswerFieldCount] = {};
    int32_t hintRevealed = 0;
    for (int k = 0; k < fields; ++k) {
      // With two answers, k = 5 gives first = 4: question 3, answer 2, judged with typed[4] and
      // typed[5].
      const int first = k / answers * answers;
      const FieldReadings readings = {{typed[first].c_str(), answers == 2 ? typed[first + 1].c_str() : nullptr},
                                      boxIsBravo};
      const Judgement judgement = judgeField(quiz, fieldIdFor(k / answers + 1, k % answers + 1, answers), readings, hintRevealed);
      graded.fields.push_back({k / answers + 1, k % answers + 1, typed[k],
                               judgement.verdict != nullptr ? judgement.verdict : verdictUnanswered});
      // A field that gets no verdict leaves the score from the fields before it.
      if (judgement.verdict != nullptr) graded.score = judgement.score;
    }
  }
  graded.code = codeForScore(quiz, graded.score);
  graded.codesRead = quiz.codesLoaded;
  return graded;
}

std::string pupilOnAnotherComputer(const std::string& pupil) {
  const size_t open = pupil.rfind(" (");
  // For "lea (PC-12)" open is 3 and the size 11, so the computer is the 5 characters from 5. The
  // size test demands at least one character between the brackets.
  if (open == std::string::npos || open == 0 || pupil.size() < open + 4 || pupil.back() != ')') return "";
  const std::string computer = pupil.substr(open + 2, pupil.size() - open - 3);
  if (computer.find_first_of("()") != std::string::npos) return "";
  return pupil.substr(0, open);
}

std::vector<uint8_t> mergedAnswers(const std::vector<uint8_t>& older, const std::vector<uint8_t>& newer,
                                   int fieldCount) {
  std::string merged;
  size_t olderAt = 0, newerAt = 0;
  for (int k = 0; k < fieldCount; ++k) {
    char olderLine[textSize], newerLine[textSize];
    readResultsLine(older.data(), older.size(), olderAt, olderLine);
    readResultsLine(newer.data(), newer.size(), newerAt, newerLine);
    appendResultsLine(merged, newerLine[0] != '\0' ? newerLine : olderLine);
  }
  return std::vector<uint8_t>(merged.begin(), merged.end());
}

void mergeOtherComputers(std::vector<PupilAnswers>& files, int fieldCount) {
  for (size_t i = 0; i < files.size();) {
    const std::string pupil = pupilOnAnotherComputer(files[i].pupil);
    size_t own = files.size();
    for (size_t j = 0; j < files.size() && !pupil.empty(); ++j)
      if (j != i && files[j].pupil == pupil) own = j;
    if (own == files.size()) {
      ++i;
      continue;
    }
    PupilAnswers& kept = files[own];
    // Equal times count as not newer, so the pupil's own file then wins where both hold an answer.
    const bool otherIsNewer = files[i].written > kept.written;
    kept.bytes = otherIsNewer ? mergedAnswers(kept.bytes, files[i].bytes, fieldCount)
                              : mergedAnswers(files[i].bytes, kept.bytes, fieldCount);
    if (otherIsNewer) kept.written = files[i].written;
    kept.mergedFrom.push_back(files[i].name);
    // The next file moves into place i, so i stays; kept must not be used after this, as erasing
    // shifts the elements.
    files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
