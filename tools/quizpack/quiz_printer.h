// Prints a quiz program's content back as a quiz source: the printer of quizpack
// dump. The output is canonical, so that a source written in this form builds
// into a quiz that prints back as the same text:
//   - the header keys title, author, headline, layout, answers, column1,
//     column2, hints, background, capitals, accents, apostrophes, alternatives
//     in this order, then one block per question:
//     question, answer, answer2, hint, code, media, answer-picture;
//   - one blank line between blocks, "key: value" with one space, "key:" alone
//     for an empty title, question or answer; author, headline, the column
//     captions, hints texts and codes are left out when empty;
//   - layout, answers, hints and background always written, capitals,
//     accents, apostrophes and alternatives only when the quiz states them
//     ("capitals: accents", "accents: optional", "apostrophes: alike",
//     "alternatives: |", the answers' spellings then between " | ");
//   - media under the file names that quizpack recorded when it built the quiz,
//     or else named after the question and their kind: q01.jpg,
//     q01-answer.gif, q12.mp3, q03.avi.
// A quiz that quizpack could not have written still prints: comment lines at
// the top say what is odd, bytes that a source cannot hold are written \xNN,
// and out-of-range layout, answers or hint values are written as numbers.
#pragma once

#include <string>

#include "quiz_program_contents.h"

// Returns false when the quiz has no quiz text to print; out then holds only
// comment lines saying why.
bool printQuizSource(const QuizResources& resources, std::string& out);

// The file name under which dump names the media of question n ("q01.jpg") or
// its answer picture ("q01-answer.jpg").
std::string mediaFileName(int question, MediaType type, bool answerPicture);
