/*
 * Checks, to the pixel, where a question panel puts its labels, buttons, pictures, answer fields
 * and feedback boxes for text, picture, sound and video quizzes. A PanelLayout is built from a
 * media kind, a number of answers and a hint setting, then asked to place questions by number,
 * counting from 1. It remembers what it has placed, so the content size is read after the placing,
 * and the height of a picture row is set before that row's first question. The last two tests
 * cover the free functions that find the video band above a play button and the scroll position
 * that shows a span.
 */
#include <gtest/gtest.h>

#include "ui/questions/panel_layout.h"

namespace {

Box b(int x, int y, int w, int h) {
  Box r;
  r.x = x, r.y = y, r.width = w, r.height = h;
  return r;
}

TEST(PanelLayout, TextRowsAreTwentyFivePixelsApart) {
  PanelLayout layout(0, 1, 0);
  QuestionBoxes first = layout.place(1);
  // The comma operator places question 2 before question 3 and drops its boxes, keeping the
  // questions in order. Question 3 then lies two steps of 25 below the first: 5 + 50 = 55.
  QuestionBoxes third = (layout.place(2), layout.place(3));
  EXPECT_EQ(first.numberLabel, b(26, 7, 19, 17));
  EXPECT_TRUE(first.hasQuestionText);
  EXPECT_EQ(first.questionText, b(50, 5, 550, 20));
  ASSERT_EQ(first.answerCount, 1);
  EXPECT_EQ(first.answerField[0], b(610, 5, 100, 20));
  EXPECT_EQ(first.feedbackBox[0], b(720, 5, 100, 20));
  EXPECT_EQ(third.answerField[0], b(610, 55, 100, 20));
  EXPECT_FALSE(first.hasPicture || first.hasButtons || first.hasHint || first.hasColumnLabels);
  EXPECT_EQ(layout.contentWidth(), 850);
  EXPECT_EQ(layout.contentHeight(), 5 + 25 * 3);
}

TEST(PanelLayout, NoQuestionsLeaveTheMarginsOnly) {
  // The width without questions still depends on the kind and the number of answers, while the
  // height is 0 until something is placed.
  EXPECT_EQ(PanelLayout(0, 1, 0).contentWidth(), 20);
  EXPECT_EQ(PanelLayout(1, 2, 0).contentWidth(), 80);
  EXPECT_EQ(PanelLayout(1, 2, 0).contentHeight(), 0);
}

TEST(PanelLayout, SoundGridOneAnswerSevenQuestionsMakeThreeRows) {
  PanelLayout layout(2, 1, 0);
  // Slot 0 stays unused so that the index equals the question number.
  QuestionBoxes q[8];
  for (int i = 1; i <= 7; ++i) q[i] = layout.place(i);
  EXPECT_EQ(q[1].numberLabel, b(18, 7, 27, 17));
  EXPECT_EQ(q[1].playButton, b(46, 5, 20, 20));
  EXPECT_EQ(q[1].stopButton, b(46, 25, 20, 19));
  EXPECT_EQ(q[1].answerField[0], b(66, 5, 240, 20));
  EXPECT_EQ(q[1].feedbackBox[0], b(66, 24, 240, 20));
  // Columns are 290 apart, so the third starts at 66 + 2 * 290 = 646.
  EXPECT_EQ(q[3].answerField[0], b(646, 5, 240, 20));
  EXPECT_EQ(q[4].answerField[0], b(66, 65, 240, 20));  // second row, 60 lower
  EXPECT_EQ(q[7].answerField[0], b(66, 125, 240, 20));  // column 0 of the third row
  EXPECT_FALSE(q[1].hasPicture || q[1].hasHint || q[1].hasColumnLabels);
  // Seven questions in three columns need three rows, the last holding one question: 5 + 3 * 60 =
  // 185.
  EXPECT_EQ(layout.contentHeight(), 185);
  EXPECT_EQ(layout.contentWidth(), 910);
}

TEST(PanelLayout, VideoLeavesABandAboveTheAnswersAndHintsTakeRoom) {
  PanelLayout layout(3, 1, 2);
  QuestionBoxes first = layout.place(1);
  EXPECT_EQ(first.playButton, b(46, 215, 20, 20));
  EXPECT_EQ(first.answerField[0], b(66, 215, 240, 20));
  EXPECT_TRUE(first.hasHint);
  EXPECT_EQ(first.hint, b(46, 261, 260, 65));
  layout.place(2);
  layout.place(3);
  QuestionBoxes fourth = layout.place(4);
  // With hints a row takes 140 instead of 60, and each video row adds a band of 210 above its
  // answers, so the second row lies 350 below the first.
  EXPECT_EQ(fourth.playButton.y, 215 + 140 + 210);
  EXPECT_EQ(layout.contentHeight(), 215 + 140 + 210 + 140);
}

TEST(PanelLayout, PictureRowsFollowTheTallestPicture) {
  PanelLayout layout(1, 1, 0);
  // Must come before the row's first question, since the answers are placed below this height: 5 +
  // 130 + 10 = 145.
  layout.setRowHeight(130);
  QuestionBoxes first = layout.place(1, 260, 130);
  QuestionBoxes second = layout.place(2, 116, 260 / 2);
  QuestionBoxes third = layout.place(3);  // no picture
  EXPECT_EQ(first.picture, b(46, 5, 260, 130));
  // A picture narrower than its 260 pixel cell is centred: (260 - 116) / 2 = 72 pixels from the
  // cell's left edge at 336.
  EXPECT_EQ(second.picture, b(336 + (260 - 116) / 2, 5 + (130 - 130) / 2, 116, 130));
  EXPECT_EQ(third.picture, b(626, 5, 260, 130));
  EXPECT_EQ(first.answerField[0], b(46, 145, 260, 20));
  EXPECT_EQ(first.numberLabel, b(18, 147, 27, 17));
  EXPECT_EQ(layout.contentHeight(), 145 + 60);

  layout.setRowHeight(0);  // a row whose pictures are all missing
  // The second row starts at 145 + 60 = 205. With no picture height the gap of 10 remains, which
  // puts the answers at 215.
  QuestionBoxes fourth = layout.place(4);
  EXPECT_EQ(fourth.picture, b(46, 205, 260, 0));
  EXPECT_EQ(fourth.answerField[0].y, 215);
}

TEST(PanelLayout, TwoAnswersShareTheCellAndTheRowStartsWithColumnLabels) {
  PanelLayout layout(1, 2, 0);
  layout.setRowHeight(100);
  QuestionBoxes first = layout.place(1, 100, 100);
  QuestionBoxes second = layout.place(2, 100, 100);
  ASSERT_EQ(first.answerCount, 2);
  EXPECT_TRUE(first.hasColumnLabels);
  // The labels stand once at the left of a row, so only its first question carries them; they push
  // the first cell from x 46 to 106.
  EXPECT_FALSE(second.hasColumnLabels);
  EXPECT_EQ(first.columnLabel1, b(4, 117, 95, 20));
  EXPECT_EQ(first.columnLabel2, b(3, 137, 95, 20));
  EXPECT_EQ(first.answerField[0], b(106, 115, 201, 20));
  // The second field starts 19 below the first although fields are 20 high, so their edges share
  // one pixel row.
  EXPECT_EQ(first.answerField[1], b(106, 134, 201, 20));
  EXPECT_EQ(first.feedbackBox[0], b(306, 115, 60, 20));
  EXPECT_EQ(first.feedbackBox[1], b(306, 134, 60, 20));
  EXPECT_EQ(layout.contentWidth(), 970);
}

TEST(PanelLayout, UnknownMediaKindsBuildNothing) {
  // Values on both sides of the valid kinds 0 to 3; they fall back to none and place no answers,
  // unlike kind 0, which builds text rows.
  for (int kind : {-1, 4, 254}) {
    PanelLayout layout(kind, 1, 0);
    EXPECT_EQ(layout.kind(), MediaKind::none);
    EXPECT_EQ(layout.place(1).answerCount, 0);
    EXPECT_EQ(layout.contentHeight(), 0);
  }
}

}  // namespace

namespace {

// The video band lies in the cell above the answers of a video row, whichever
// column and however the panel has scrolled since.
TEST(VideoBand, FillsTheBandAboveTheAnswersInsideTheCell) {
  PanelLayout layout(3, 1, 0);
  QuestionBoxes q[5];
  for (int i = 1; i <= 4; ++i) q[i] = layout.place(i);
  // The band starts 205 above the play button and is 200 high, which leaves 5 pixels before the
  // answers. Its width of 260 spans the button's 20 and the answer field's 240.
  EXPECT_EQ(videoBandAbove(q[1].playButton), b(46, 10, 260, 200));
  EXPECT_EQ(videoBandAbove(q[3].playButton), b(626, 10, 260, 200));
  const Box band = videoBandAbove(q[4].playButton);
  EXPECT_EQ(band.y, q[4].playButton.y - 205) << "the second row's band";
  EXPECT_LE(band.y + band.height, q[4].answerField[0].y);
  EXPECT_GE(band.y, q[1].feedbackBox[0].y + q[1].feedbackBox[0].height) << "below the first row";
  Box scrolled = q[2].playButton;
  // Only the button's box is moved: the band follows from that box alone, with no scroll offset
  // passed in.
  scrolled.x -= 300, scrolled.y -= 120;
  EXPECT_EQ(videoBandAbove(scrolled), b(336 - 300, 10 - 120, 260, 200));
}

// Start and end are measured from the top of the current view, not of the content. A span below
// moves the position by end - visible + margin: 100 + 230 - 200 + 5 = 135. One that does not fit
// is shown from its start: 100 + 150 - 5 = 245. The margin applies only when a move is needed, so
// a span filling the view exactly stays put.
TEST(ViewPosition, BringsASpanIntoViewWithAMargin) {
  struct Case {
    int position, start, end, visible, margin, expected;
  } cases[] = {
      {100, 10, 40, 200, 5, 100},    // already in view
      {100, -20, 10, 200, 5, 75},    // above: its start comes 5 below the top
      {100, 190, 230, 200, 5, 135},  // below: its end comes 5 above the bottom
      {100, 0, 200, 200, 5, 100},    // exactly the view: kept
      {100, 150, 450, 200, 5, 245},  // larger than the view: its start shows
      {100, -50, 300, 200, 5, 45},   // larger and reaching both sides: its start shows
      {0, 480, 520, 500, 5, 25},     // a third column reached by Tab
  };
  for (const Case& c : cases)
    EXPECT_EQ(positionShowing(c.position, c.start, c.end, c.visible, c.margin), c.expected)
        << c.position << " " << c.start << "-" << c.end;
}

}  // namespace
