// Where every control of the question panel goes, in panel pixels, for the text
// layout (one row per question) and the grid layout (three questions a row).
#pragma once

#include "quiz/quiz_rules.h"
#include "ui/box.h"

// The boxes of one question. Fields that a layout does not have stay unset.
struct QuestionBoxes {
  Box numberLabel;
  bool hasQuestionText = false;  // text layout
  Box questionText;
  bool hasPicture = false;  // pictures
  Box picture;              // without a picture: the whole cell, 260 x row height
  bool hasButtons = false;  // sound and video
  Box playButton, stopButton;
  bool hasColumnLabels = false;  // two answers, first question of a row
  Box columnLabel1, columnLabel2;
  int answerCount = 0;
  Box answerField[2];
  Box feedbackBox[2];
  bool hasHint = false;
  Box hint;
};

// Video quizzes: where a question's video shows, in the band that its row
// keeps above its answers, found from where its play button is now (the panel
// may have scrolled since it was built): the width of the cell, 5 pixels
// short of the band at its top and bottom.
Box videoBandAbove(const Box& playButton);

// Bringing something into view along one axis: the scroll position at which
// the span from start to end (view pixels at the current position) lies wholly
// in a view of size visible, with margin to spare on the side it came from.
// The position is kept when the span is already in view; a span larger than
// the view shows its start.
int positionShowing(int position, int start, int end, int visible, int margin);

// Walks the questions in order and keeps the content extents, as the panel
// builds them.
class PanelLayout {
 public:
  PanelLayout(int mediaKind, int answersPerQuestion, int hintMode);

  MediaKind kind() const { return kind_; }
  static bool startsRow(int question) { return question % 3 == 1; }

  // Pictures only: the height of the row that the next question starts, the
  // tallest fitted picture of its three questions (0 when none has one).
  void setRowHeight(int height) { rowHeight_ = height; }

  // The boxes of question (from 1). pictureWidth and pictureHeight are the size
  // of its fitted picture, or 0 and 0 when it has none.
  QuestionBoxes place(int question, int pictureWidth = 0, int pictureHeight = 0);

  // The extents once every question is placed.
  int contentWidth() const;
  int contentHeight() const { return contentHeight_; }

 private:
  QuestionBoxes placeInRow();
  QuestionBoxes placeInGrid(int question, int pictureWidth, int pictureHeight);

  MediaKind kind_;
  int answersPerQuestion_;
  int hintMode_;
  int rowTop_ = 5;
  int rowHeight_ = 0;
  int contentWidth_ = 0;
  int contentHeight_ = 0;
};
