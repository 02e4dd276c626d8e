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
    const int fields = std::min(answerFieldCount(quiz), maxAnswerFieldCount);
    std::vector<std::string> typed(fields);
    size_t position = 0;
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
      const int first = k / answers * answers;
      const FieldReadings readings = {{typed[first].c_str(), answers == 2 ? typed[first + 1].c_str() : nullptr},
                                      boxIsBravo};
      const Judgement judgement = judgeField(quiz, fieldIdFor(k / answers + 1, k % answers + 1, answers), readings, hintRevealed);
      graded.fields.push_back({k / answers + 1, k % answers + 1, typed[k],
                               judgement.verdict != nullptr ? judgement.verdict : verdictUnanswered});
      if (judgement.verdict != nullptr) graded.score = judgement.score;
    }
  }
  graded.code = codeForScore(quiz, graded.score);
  graded.codesRead = quiz.codesLoaded;
  return graded;
}
