/*
 * Works out control boxes question by question while a running row top moves down the panel. The
 * media kind selects one question per row or a grid of three columns, and both paths update the
 * row top and the content extents. Questions must therefore be placed once each, in order from 1,
 * with a picture row's height set before its first question. The video band and scroll position
 * helpers use none of that state.
 */
#include "ui/questions/panel_layout.h"

namespace {

constexpr int columnStep = 290;
constexpr int cellWidth = pictureBoxSize;
// The band a video row keeps above its answers, and the room the video leaves
// at its top and bottom.
constexpr int videoBandHeight = 210;
constexpr int videoBandMargin = 5;

Box box(int x, int y, int width, int height) {
  Box b;
  b.x = x;
  b.y = y;
  b.width = width;
  b.height = height;
  return b;
}

}  // namespace

PanelLayout::PanelLayout(int mediaKind, int answersPerQuestion, int hintMode)
    : kind_(mediaKindOf(mediaKind)), answersPerQuestion_(answersPerQuestion), hintMode_(hintMode) {}

Box videoBandAbove(const Box& playButton) {
  // The play button's top is the band's bottom edge: a button at y 215 gives a video from y 10,
  // 200 high.
  return box(playButton.x, playButton.y - videoBandHeight + videoBandMargin, cellWidth,
             videoBandHeight - 2 * videoBandMargin);
}

int positionShowing(int position, int start, int end, int visible, int margin) {
  const bool fits = end - start + 2 * margin <= visible;
  // With visible 400 and margin 10 at position 100, a span of -30 to 20 gives 60, and one of 380
  // to 430 gives 140.
  if (start < 0 || (end > visible && !fits)) return position + start - margin;
  if (end > visible) return position + end - visible + margin;
  return position;
}

int PanelLayout::contentWidth() const { return contentWidth_ + (answersPerQuestion_ == 2 ? 80 : 20); }

QuestionBoxes PanelLayout::place(int question, int pictureWidth, int pictureHeight) {
  switch (kind_) {
    case MediaKind::text: return placeInRow();
    case MediaKind::none: return QuestionBoxes();
    default: return placeInGrid(question, pictureWidth, pictureHeight);
  }
}

QuestionBoxes PanelLayout::placeInRow() {
  QuestionBoxes q;
  int y = rowTop_;
  q.numberLabel = box(26, y + 2, 19, 17);
  q.hasQuestionText = true;
  q.questionText = box(50, y, 550, 20);
  q.answerCount = 1;
  q.answerField[0] = box(610, y, 100, 20);
  q.feedbackBox[0] = box(720, y, 100, 20);
  rowTop_ = y + 25;
  contentWidth_ = 830;
  contentHeight_ = rowTop_;
  return q;
}

QuestionBoxes PanelLayout::placeInGrid(int question, int pictureWidth, int pictureHeight) {
  QuestionBoxes q;
  const bool twoAnswers = answersPerQuestion_ == 2;
  const int column = (question - 1) % 3;
  // Question 5 is in column 1, so with one answer x0 is 290 + 46 = 336.
  const int x0 = columnStep * column + (twoAnswers ? 106 : 46);
  const int width = kind_ == MediaKind::pictures ? cellWidth : 240;
  int above = 0, indent = 20;
  if (kind_ == MediaKind::pictures) above = rowHeight_ + 10, indent = 0;
  if (kind_ == MediaKind::video) above = videoBandHeight;
  const int y = rowTop_;
  const int top = y + above;

  if (kind_ == MediaKind::pictures) {
    q.hasPicture = true;
    if (pictureWidth > 0 || pictureHeight > 0)
      q.picture = box(x0 + (cellWidth - pictureWidth) / 2, y + (rowHeight_ - pictureHeight) / 2, pictureWidth,
                      pictureHeight);
    else
      q.picture = box(x0, y, cellWidth, rowHeight_);
  }
  if (twoAnswers && startsRow(question)) {
    q.hasColumnLabels = true;
    q.columnLabel1 = box(4, top + 2, 95, 20);
    q.columnLabel2 = box(3, top + 22, 95, 20);
  }
  q.numberLabel = box(x0 - 28, top + 2, 27, 17);
  if (kind_ == MediaKind::sound || kind_ == MediaKind::video) {
    q.hasButtons = true;
    q.playButton = box(x0, top, 20, 20);
    q.stopButton = box(x0, top + 20, 20, 19);
  }
  if (twoAnswers) {
    q.answerCount = 2;
    for (int j = 0; j < 2; ++j) {
      // Field and feedback box share one pixel, as do the two lines, 19 apart but 20 high, so
      // their borders coincide.
      q.answerField[j] = box(x0 + indent, top + 19 * j, width - 59, 20);
      q.feedbackBox[j] = box(x0 + indent + width - 60, top + 19 * j, 60, 20);
    }
  } else if (answersPerQuestion_ == 1) {
    q.answerCount = 1;
    q.answerField[0] = box(x0 + indent, top, width, 20);
    q.feedbackBox[0] = box(x0 + indent, top + 19, width, 20);
  }
  if (hintMode_ > 1) {
    q.hasHint = true;
    q.hint = box(x0, top + 46, cellWidth, 65);
  }

  const int step = hintMode_ > 1 ? 140 : 60;
  // Only the third question moves the row top, since all three are placed from the same one.
  if (question % 3 == 0) rowTop_ = top + step;
  // Taken at a row's first question, so that an incomplete last row still counts towards the
  // height.
  if (question % 3 == 1) {
    contentWidth_ = 890;
    contentHeight_ = top + step;
  }
  return q;
}
