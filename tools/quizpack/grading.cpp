#include "grading.h"

#include "judging/answer_verdict.h"
#include "judging/results_lines.h"
#include "judging/score_and_rewards.h"

std::string fieldTextOfLine(const char* line) { return line; }

GradedAnswers gradeAnswers(const QuizContent& quiz, const uint8_t* bytes, size_t size) {
  GradedAnswers graded;
  graded.questionCount = quiz.questionCount;
  graded.answersPerQuestion = quiz.answersPerQuestion;
  // The player makes answer fields only in a layout it knows; with none, no
  // field is judged and the score stays 0.
  if (mediaKindOf(quiz.mediaKind) != MediaKind::none) {
    size_t position = 0;
    for (int question = 1; question <= quiz.questionCount; ++question) {
      for (int answer = 1; answer <= quiz.answersPerQuestion; ++answer) {
        char line[textSize];
        readResultsLine(bytes, size, position, line);
        const char* expected = expectedAnswerFor(quiz, fieldIdFor(question, answer, quiz.answersPerQuestion));
        std::string typed = fieldTextOfLine(line);
        graded.fields.push_back(
            {question, answer, typed, expected != nullptr ? verdictFor(expected, typed.c_str(), judgingOptionsOf(quiz)) : verdictUnanswered});
      }
    }
  }
  std::vector<const char*> verdicts;
  for (const FieldVerdict& field : graded.fields) verdicts.push_back(field.verdict);
  if (!verdicts.empty()) graded.score = scoreFromVerdicts(verdicts.data(), quiz.questionCount, quiz.answersPerQuestion);
  graded.code = codeForScore(quiz, graded.score);
  graded.codesRead = quiz.codesLoaded;
  return graded;
}
