// Judging one answer field and everything that follows from it, with no
// window: the verdict, the colour of its feedback box, which hint boxes and
// answer pictures it shows or hides, the score and the code. The Windows
// player reads its fields and boxes, calls judgeField and applies the result
// to its windows; the web page does the same with its own elements.
#pragma once

#include "quiz/quiz_content.h"

// The colour a feedback box shows for its text.
enum class FeedbackColour {
  dialogDefault,  // "?": the box keeps the colours of its dialog
  green,          // "BRAVO"
  red,            // "FAUX"
  orange,         // "Anagramme"
  amber,          // every other text, the empty one included
};
FeedbackColour feedbackColourFor(const char* text);

// What the hint box of a question does after a judgement.
enum class HintChange { none, show, hide };

// The score label's text, " 3 / 10"; size 32 holds every score.
constexpr int scoreLabelSize = 32;

// What one judgement decides, for the front end to show as it is.
struct Judgement {
  const char* verdict;      // the new text of the field's feedback box
  FeedbackColour colour;    // the box's colour for that verdict
  int question;             // from 1
  HintChange hint;          // of this question's hint box
  bool answerPicture;       // the answer picture replaces the question's picture
  bool allHints;            // every hint box is shown (the full reveal of hint mode 4)
  int score;                // questions all of whose boxes read "BRAVO"
  char scoreLabel[scoreLabelSize];  // the score label's text for that score
  const char* code;         // the text of the code box for that score
};

// The state of the fields a judgement reads, as the front end holds it.
struct FieldReadings {
  // Typed texts of the judged field's question, answer 1 then answer 2 (only
  // the first with one answer per question); the judged field's own text among them.
  const char* questionTyped[2];
  // One flag per answer field (field number - 1): whether its feedback box
  // reads "BRAVO". judgeField updates the judged field's flag.
  bool* boxIsBravo;
};

// Judges answer field fieldId. Returns a judgement with a null verdict, and
// changes nothing, when the field belongs to no question. Updates
// hintRevealed (whether the full reveal of hint mode 4 has been shown) as
// that reveal requires; the first form keeps it in quiz.hintRevealed.
Judgement judgeField(const QuizContent& quiz, int fieldId, FieldReadings readings, int32_t& hintRevealed);
inline Judgement judgeField(QuizContent& quiz, int fieldId, FieldReadings readings) {
  return judgeField(quiz, fieldId, readings, quiz.hintRevealed);
}

// The score from the flags of every feedback box (field number - 1).
int scoreFromBravoBoxes(const QuizContent& quiz, const bool* boxIsBravo);

void formatScoreLabel(char (&label)[scoreLabelSize], int score, int questionCount);
