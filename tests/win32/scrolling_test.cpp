// Scrolling the question panel: its scroll bars, the wheel and the sizes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <string>

#include "app/main_window.h"
#include "judging/answer_verdict.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "ui/questions/judgement_view.h"
#include "ui/questions/media_playback.h"
#include "ui/questions/question_panel.h"
#include "ui/questions/scrolling.h"
#include "vocabulary/ids.h"

namespace {

TEST(Scrolling, VerticalRequestsMoveTheControlsAndStopAtTheEdges) {
  QuizSession quiz("pictures.exe");
  // A line step is 310, so the content has to overflow by more than that for the first step to be
  // whole, and by at most 620 for the second to end at the bottom.
  ASSERT_GT(contentHeight, visibleHeight() + 310);
  const int fieldTop = top(4001);
  EXPECT_EQ(vpos(), 0);
  vscroll(SB_LINEUP);
  EXPECT_EQ(vpos(), 0);
  vscroll(SB_LINEDOWN);
  EXPECT_EQ(vpos(), 310);
  EXPECT_EQ(top(4001), fieldTop - 310);
  vscroll(SB_LINEDOWN);  // clamped: moves only by what remains
  EXPECT_EQ(vpos(), bottomPosition());
  EXPECT_EQ(top(4001), fieldTop - bottomPosition());
  vscroll(SB_TOP);
  EXPECT_EQ(top(4001), fieldTop);
  vscroll(SB_BOTTOM);
  EXPECT_EQ(vpos(), bottomPosition());
  EXPECT_EQ(bottomPosition(), contentHeight - visibleHeight());
  vscroll(SB_PAGEUP);
  EXPECT_EQ(vpos(), bottomPosition() - page());
  vscroll(SB_THUMBPOSITION);
  EXPECT_EQ(vpos(), bottomPosition() - page());
  vscroll(SB_TOP);
  vscroll(SB_PAGEDOWN);
  EXPECT_EQ(vpos(), page());
  // Whatever curs asks for, the position stays in range: -400 ends at 0 and 100000 at the bottom
  // position.
  curs = -400;
  vscroll(scrollToField);
  EXPECT_EQ(vpos(), 0);
  curs = 100000;
  vscroll(scrollToField);
  EXPECT_EQ(vpos(), bottomPosition());
  EXPECT_EQ(top(4001), fieldTop - bottomPosition());
}

TEST(Scrolling, HorizontalRequests) {
  QuizSession quiz("pictures.exe");
  RECT client;
  GetClientRect(questionPanel, &client);
  ASSERT_GT(contentWidth, client.right);
  const int fieldLeft = left(4001);
  hscroll(SB_LINERIGHT);
  EXPECT_EQ(hpos(), 1);
  EXPECT_EQ(left(4001), fieldLeft - 1);
  hscroll(SB_PAGERIGHT);
  hscroll(SB_PAGERIGHT);
  EXPECT_EQ(hpos(), contentWidth - client.right);
  hscroll(SB_LEFT);  // not a request the panel acts on
  EXPECT_EQ(hpos(), contentWidth - client.right);
  // Two pages left may stop just short of 0; the line step then takes off the rest, or has to stay
  // at 0.
  hscroll(SB_PAGELEFT);
  hscroll(SB_PAGELEFT);
  hscroll(SB_LINELEFT);
  EXPECT_EQ(hpos(), 0);
  EXPECT_EQ(left(4001), fieldLeft);
}

TEST(Scrolling, ContentThatFitsDoesNotMove) {
  QuizSession quiz("text.exe");
  ASSERT_LT(contentHeight, visibleHeight());
  const int fieldTop = top(4001);
  for (int request : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, scrollWheelDown}) vscroll(request);
  EXPECT_EQ(vpos(), 0);
  EXPECT_EQ(top(4001), fieldTop);
}

// The cases share one session, so their order counts: the fourth leaves -60 pending, and the fifth
// adds -60 to reach a whole notch of -120, which moves 50.
TEST(Scrolling, WheelNotchesAddUpAndSeveralAtOnceCount) {
  QuizSession quiz("pictures.exe");
  HWND main = quiz.session().mainWindow();
  struct Case {
    int deltas[3];
    int moved;
  } cases[] = {
      {{-120, 0, 0}, 50},     // one notch toward the person
      {{-240, 0, 0}, 100},    // two notches in one message
      {{-40, -40, -40}, 50},  // a fine wheel's small steps
      {{-60, 0, 0}, 0},       // half a notch waits for the rest
      {{-60, 0, 0}, 50},      // ... and joins the next half
      {{120, 0, 0}, -50},     // away from the person
  };
  for (const Case& c : cases) {
    // Starting one line step below the top leaves room to move up, which the last case needs.
    vscroll(SB_TOP);
    vscroll(SB_LINEDOWN);
    const int start = vpos();
    // A zero only pads the array and sends nothing. The cast keeps the low 16 bits of a negative
    // delta, so -120 travels as 0xFF88 in the high word.
    for (int delta : c.deltas)
      if (delta != 0) SendMessageA(main, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    pumpMessages(30, questionPanel);
    EXPECT_EQ(vpos() - start, c.moved) << c.deltas[0] << " " << c.deltas[1] << " " << c.deltas[2];
  }
}

// A taller panel lowers the bottom position, so a panel scrolled to its end has to scroll back by
// the difference: if 100 more pixels become visible, the position falls by 100 and the field's top
// grows by 100.
TEST(Scrolling, EnlargingThePanelAfterScrollingToTheEndMovesTheContentDown) {
  QuizSession quiz("pictures.exe");
  vscroll(SB_BOTTOM);
  const int fieldTop = top(4001);
  const int before = vpos();
  const int heightBefore = visibleHeight();
  setClientSize(quiz.session().mainWindow(), 528, 337 + 100);
  pumpMessages(20);
  const int grown = visibleHeight() - heightBefore;
  ASSERT_GT(grown, 50);
  EXPECT_EQ(vpos(), bottomPosition());
  EXPECT_LT(vpos(), before);
  EXPECT_EQ(top(4001), fieldTop + (before - vpos()));
}

}  // namespace
