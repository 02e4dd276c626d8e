// The size a picture takes when it is fitted into a box with its proportions
// kept: enlarged or reduced until it fills the box in one direction.
#pragma once

// The box is pictureBoxSize both ways (quiz/quiz_rules.h): quizpack makes
// pictures to the measure the question panel fits them to.
#include "quiz/quiz_rules.h"

// The smaller of the two ratios boxWidth / width and boxHeight / height scales
// both sides, each product truncated toward zero. The arithmetic is extended
// precision (64-bit significand, every operation rounded to nearest), so the
// side that does not fill the box can come out one lower than the exact
// product: 45 x 100 in 260 x 260 gives 116 x 260. The side that fills the box
// always takes the box size. A source or box without a positive size gives 0 x 0.
void fittedSize(int width, int height, int boxWidth, int boxHeight, int& fittedWidth, int& fittedHeight);
