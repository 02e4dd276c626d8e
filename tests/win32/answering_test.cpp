// Answering a quiz in the question panel: scrolling, colours and the keyboard.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <memory>
#include <string>

#include "app/ids.h"
#include "app/main_window.h"
#include "checking/answer_comparison.h"
#include "checking/results_file.h"
#include "checking/verdicts.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "ui/questions/media_playback.h"
#include "ui/questions/question_panel.h"
#include "ui/questions/scrolling.h"

namespace {

// Measured inside the panel, so the value falls by as much as the content scrolls up and turns
// negative once the control is above the visible part.
int top(int id) { return childRect(questionPanel, GetDlgItem(questionPanel, id)).top; }
int left(int id) { return childRect(questionPanel, GetDlgItem(questionPanel, id)).left; }
// The position comes from the scroll bar itself, and the tests compare it with where the controls
// stand, so the bar and the content can't drift apart unnoticed.
int vpos() { return GetScrollPos(questionPanel, SB_VERT); }
int hpos() { return GetScrollPos(questionPanel, SB_HORZ); }
// SendMessage returns only when the panel has handled the request, so positions can be read on the
// next line. The high word, where Windows puts the thumb's position, is 0 here.
void vscroll(int request) { SendMessageA(questionPanel, WM_VSCROLL, request, 0); }
void hscroll(int request) { SendMessageA(questionPanel, WM_HSCROLL, request, 0); }

int visibleHeight() {
  RECT client;
  GetClientRect(questionPanel, &client);
  return client.bottom;
}

SCROLLINFO verticalBar() {
  SCROLLINFO info = {};
  // GetScrollInfo needs the structure's size filled in beforehand, or it fails.
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(questionPanel, SB_VERT, &info);
  return info;
}

// The page is one less than the visible height, so that the highest position
// the system allows is the content height less the visible height.
int page() { return static_cast<int>(verticalBar().nPage); }
// Windows stops the position at nMax less one less than the page. With content 600 high and 300
// visible, the page is 299, nMax is 598 and the result is 300, which is 600 - 300.
int bottomPosition() { return verticalBar().nMax - page() + 1; }

TEST(Scrolling, VerticalRequestsMoveTheControlsAndStopAtTheEdges) {
  QuizSession quiz("pictures.exe");
  // A line step is 310 pixels. The hidden height must exceed that for the first step to be a whole
  // one, and the second step is expected to run into the end.
  ASSERT_GT(contentHeight, visibleHeight() + 310);
  // Taken at position 0, so the field's place at a later position is this value less that
  // position.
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
  // This request carries position 0, so a panel that acted on it would jump to the top; the
  // position is expected to stay as it was.
  vscroll(SB_THUMBPOSITION);
  EXPECT_EQ(vpos(), bottomPosition() - page());
  vscroll(SB_TOP);
  vscroll(SB_PAGEDOWN);
  EXPECT_EQ(vpos(), page());
  // The scrollToField request takes its amount from the shared variable curs, which must therefore
  // be set before the request is sent. Both values here point beyond the content, and the position
  // stops at 0 and at the bottom.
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
  // Without hidden width there would be no room for even the one pixel of a line step.
  ASSERT_GT(contentWidth, client.right);
  const int fieldLeft = left(4001);
  hscroll(SB_LINERIGHT);
  EXPECT_EQ(hpos(), 1);
  EXPECT_EQ(left(4001), fieldLeft - 1);
  hscroll(SB_PAGERIGHT);
  hscroll(SB_PAGERIGHT);
  // Sideways the end is the content width less the visible width, and the second page step is cut
  // short there if it would pass it.
  EXPECT_EQ(hpos(), contentWidth - client.right);
  hscroll(SB_LEFT);  // not a request the panel acts on
  EXPECT_EQ(hpos(), contentWidth - client.right);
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
  // scrollWheelDown is a request of the panel's own beside the Windows ones, and it too must leave
  // content that fits where it is.
  for (int request : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, scrollWheelDown}) vscroll(request);
  EXPECT_EQ(vpos(), 0);
  EXPECT_EQ(top(4001), fieldTop);
}

TEST(Scrolling, WheelNotchesAddUpAndSeveralAtOnceCount) {
  QuizSession quiz("pictures.exe");
  HWND main = quiz.session().mainWindow();
  struct Case {
    // Up to three wheel messages sent one after another; a zero is skipped and sends nothing.
    int deltas[3];
    // The expected change of the vertical position, positive when the panel scrolls down.
    int moved;
  } cases[] = {
      {{-120, 0, 0}, 50},     // one notch toward the person
      {{-240, 0, 0}, 100},    // two notches in one message
      {{-40, -40, -40}, 50},  // a fine wheel's small steps
      {{-60, 0, 0}, 0},       // half a notch waits for the rest
      {{-60, 0, 0}, 50},      // ... and joins the next half
      {{120, 0, 0}, -50},     // away from the person
  };
  // The cases run in one session and their order matters: the half notch left by the fourth (-60)
  // joins the -60 of the fifth to make -120, one notch of 50 pixels. A case put between them would
  // upset that sum.
  for (const Case& c : cases) {
    vscroll(SB_TOP);
    // Starting one line down, at 310, leaves room above for the case that scrolls up; from the top
    // it would be stopped at 0.
    vscroll(SB_LINEDOWN);
    const int start = vpos();
    // The cast to WORD keeps the sign in the message's high word: -120 becomes 0xFF88, which reads
    // back as -120 when taken as a signed short.
    for (int delta : c.deltas)
      if (delta != 0) SendMessageA(main, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    pumpMessages(30, questionPanel);
    EXPECT_EQ(vpos() - start, c.moved) << c.deltas[0] << " " << c.deltas[1] << " " << c.deltas[2];
  }
}

TEST(Scrolling, EnlargingThePanelAfterScrollingToTheEndMovesTheContentDown) {
  QuizSession quiz("pictures.exe");
  // Only at the very end does a taller panel have to pull the content down, as the highest
  // position falls by the height gained.
  vscroll(SB_BOTTOM);
  const int fieldTop = top(4001);
  const int before = vpos();
  const int heightBefore = visibleHeight();
  setClientSize(quiz.session().mainWindow(), 528, 337 + 100);
  pumpMessages(20);
  const int grown = visibleHeight() - heightBefore;
  // The assertion makes sure that the resize reached the panel before the positions are judged.
  ASSERT_GT(grown, 50);
  EXPECT_EQ(vpos(), bottomPosition());
  EXPECT_LT(vpos(), before);
  // The field sinks by exactly what the position lost: from position 400 to 300, it stands 100
  // pixels lower.
  EXPECT_EQ(top(4001), fieldTop + (before - vpos()));
}

struct Colour {
  const char* verdict;
  // A pointer to a member of Quiz, not a brush handle: the handle is looked up in currentQuiz when
  // the case is compared.
  HBRUSH Quiz::*brush;
  COLORREF background;
};

constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF orange = RGB(255, 100, 0);
constexpr COLORREF amber = RGB(255, 203, 38);

// Each verdict's text is drawn on the colour of its own brush.
TEST(Colours, FeedbackBoxesTakeTheirVerdictsBrush) {
  QuizSession quiz("text.exe");
  const Colour colours[] = {
      {verdictBravo, &Quiz::greenBrush, green},        {verdictFaux, &Quiz::redBrush, red},
      {verdictAnagramme, &Quiz::orangeBrush, orange},  {verdictQuasiment, &Quiz::amberBrush, amber},
      {verdictPresque, &Quiz::amberBrush, amber},      {verdictTropLong, &Quiz::amberBrush, amber},
      {verdictTropCourt, &Quiz::amberBrush, amber},    {verdictPasLoin, &Quiz::amberBrush, amber},
      {verdictIdee, &Quiz::amberBrush, amber},
  };
  HWND box = GetDlgItem(questionPanel, 5001);
  // Nothing is painted here; the context only records the colours that the panel sets on it.
  HDC context = CreateCompatibleDC(nullptr);
  for (const Colour& c : colours) {
    // The panel goes by the text in the box, so writing the verdict there is enough to choose the
    // colour.
    SetWindowTextA(box, c.verdict);
    // No case expects this colour, so a background the panel failed to set can't pass by chance.
    SetBkColor(context, RGB(1, 2, 3));
    LRESULT brush = SendMessageA(questionPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                 reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), currentQuiz->*c.brush) << c.verdict;
    EXPECT_EQ(GetBkColor(context), c.background) << c.verdict;
  }
  // "?" is left to the dialog's default handling: the system colours.
  SetWindowTextA(box, verdictUnanswered);
  // The context still holds the last verdict's amber, so the system colour found below must have
  // been set by this message.
  LRESULT brush = SendMessageA(questionPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                               reinterpret_cast<LPARAM>(box));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_3DFACE));
  EXPECT_EQ(GetBkColor(context), GetSysColor(COLOR_3DFACE));

  HWND question = GetDlgItem(questionPanel, questionTextId);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageA(questionPanel, WM_CTLCOLORSTATIC,
                                                  reinterpret_cast<WPARAM>(context),
                                                  reinterpret_cast<LPARAM>(question))),
            currentQuiz->paleYellowBrush);
  EXPECT_EQ(GetBkColor(context), RGB(255, 255, 192));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageA(questionPanel, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(context),
                                                  reinterpret_cast<LPARAM>(questionPanel))),
            currentQuiz->backgroundBrush);
  DeleteDC(context);
}

TEST(Colours, PaintedBoxShowsTheBrushColour) {
  QuizSession quiz("text.exe", "PARIS\r\nX\r\n");
  HWND good = GetDlgItem(questionPanel, 5001);
  HWND bad = GetDlgItem(questionPanel, 5002);
  HWND nearMiss = GetDlgItem(questionPanel, 5003);
  // The two answers given at the start are judged on opening, one right and one wrong; the third
  // box gets its verdict by hand.
  ASSERT_EQ(textOf(questionPanel, 5002), "FAUX");
  SetWindowTextA(nearMiss, verdictPresque);
  // Each box paints itself into a bitmap of ours, asking the panel for its
  // colours: its own colour at the edge, and no other colour behind its text.
  struct Case {
    HWND box;
    COLORREF colour;
  } cases[] = {{good, green}, {bad, red}, {nearMiss, amber}};
  for (const Case& c : cases) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's context, because a new memory context holds a
    // monochrome bitmap and one compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 20);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageA(c.box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    // A point near the corner, clear of the text, shows the plain background.
    EXPECT_EQ(GetPixel(memory, 2, 2), c.colour);
    int foreign = 0;
    // The scan stays inside the 100 by 20 bitmap. Black counts as text, and CLR_INVALID marks a
    // pixel that couldn't be read; anything else differing from the box's colour is foreign.
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 98; ++x) {
        COLORREF pixel = GetPixel(memory, x, y);
        if (pixel != c.colour && pixel != RGB(0, 0, 0) && pixel != CLR_INVALID) ++foreign;
      }
    EXPECT_EQ(foreign, 0) << "pixels of another colour in the box of colour " << std::hex << c.colour;
    // A bitmap can't be deleted while a context holds it, so the old one is put back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
}

TEST(Colours, LabelsAreBlackOnLightAndWhiteOnDarkBackgrounds) {
  QuizSession quiz("text.exe");
  HWND label = FindWindowExA(questionPanel, nullptr, "Static", "1.");
  ASSERT_NE(label, nullptr);
  // The four cases fit one rule: the text is black once red or green reaches 70, whatever the
  // blue. So 70, 0, 255 gives black, and 69, 69, 255 gives white.
  struct Case {
    uint8_t red, green, blue;
    COLORREF text;
  } cases[] = {{70, 0, 255, RGB(0, 0, 0)}, {69, 69, 255, RGB(255, 255, 255)}, {0, 70, 0, RGB(0, 0, 0)},
               {90, 95, 150, RGB(0, 0, 0)}};
  HDC context = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    // Only the colour values change, not the brush, so the panel is expected to return the same
    // brush handle in each case.
    currentQuiz->backgroundRed = c.red;
    currentQuiz->backgroundGreen = c.green;
    currentQuiz->backgroundBlue = c.blue;
    // Set to the opposite of what is expected, so that TRANSPARENT afterwards proves that the
    // panel set it.
    SetBkMode(context, OPAQUE);
    LRESULT brush = SendMessageA(questionPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                 reinterpret_cast<LPARAM>(label));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), currentQuiz->backgroundBrush);
    // Without int() the bytes would be printed as characters.
    EXPECT_EQ(GetTextColor(context), c.text) << int(c.red) << "," << int(c.green);
    EXPECT_EQ(GetBkMode(context), TRANSPARENT);
  }
  DeleteDC(context);
}

TEST(Keyboard, EnterJudgesWithoutTouchingTheText) {
  QuizSession quiz("text.exe");
  focusField(4001);
  SetDlgItemTextA(questionPanel, 4001, "pari");
  pressKey(VK_RETURN);
  EXPECT_EQ(textOf(questionPanel, 5001), "Quasiment");
  EXPECT_EQ(textOf(questionPanel, 4001), "pari");
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4001);
}

TEST(Keyboard, EnterInASoundQuizPlaysNothing) {
  QuizSession quiz("sound.exe");
  focusField(4002);
  SetDlgItemTextA(questionPanel, 4002, "do");
  pressKey(VK_RETURN);
  EXPECT_EQ(textOf(questionPanel, 5002), "BRAVO");
  // A number still at 0 shows that judging the answer started no medium.
  EXPECT_EQ(currentMediaNumber, 0);
}

TEST(Keyboard, TabAndShiftTabMoveThroughTheFieldsAndJudgeTheOneLeft) {
  QuizSession quiz("text.exe");
  focusField(4001);
  SetDlgItemTextA(questionPanel, 4001, "Paris");
  pressKey(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4002);
  EXPECT_EQ(textOf(questionPanel, 5001), "BRAVO");
  EXPECT_EQ(textOf(questionPanel, 4001), "Paris");
  SetDlgItemTextA(questionPanel, 4002, "rome");
  // The second argument holds Shift down, which turns Tab backwards.
  pressKey(VK_TAB, true);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4001);
  EXPECT_EQ(textOf(questionPanel, 5002), "FAUX");
}

TEST(Keyboard, TabBringsAHiddenFieldIntoViewWhereverTheWindowIs) {
  QuizSession quiz("pictures.exe");
  for (POINT place : {POINT{0, 0}, POINT{300, 400}}) {
    SetWindowPos(quiz.session().mainWindow(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The round before leaves the panel scrolled, so each one starts again from the top.
    vscroll(SB_TOP);
    focusField(4003);
    ASSERT_GT(childRect(questionPanel, GetDlgItem(questionPanel, 4004)).bottom, visibleHeight());
    pressKey(VK_TAB);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), 4004);
    RECT field = childRect(questionPanel, GetDlgItem(questionPanel, 4004));
    EXPECT_GE(field.top, 0) << place.y;
    EXPECT_LE(field.bottom, visibleHeight()) << place.y;
    // Wrapping around from the last field goes back up to the first, as far
    // as the top less what shows that field whole below its row of pictures.
    focusField(4000 + currentQuiz->questionCount);
    pressKey(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4001);
    RECT first = childRect(questionPanel, GetDlgItem(questionPanel, 5001));
    // The wrap scrolls up no further than needed: the first field's box comes to rest 5 pixels
    // above the lower edge.
    EXPECT_EQ(first.bottom, visibleHeight() - 5) << place.y;
  }
}

// At the window's first size, every answer field reached by Tab or Shift+Tab
// shows whole with its feedback box, in every column of every layout.
class TabWalk : public testing::TestWithParam<const char*> {};

void expectFieldAndBoxInView(int fieldId) {
  RECT client;
  GetClientRect(questionPanel, &client);
  // A field scrolled into view alone isn't enough, because the player must also see the verdict
  // beside it.
  for (int id : {fieldId, fieldId + feedbackOffset}) {
    RECT r = childRect(questionPanel, GetDlgItem(questionPanel, id));
    EXPECT_GE(r.left, 0) << id;
    EXPECT_GE(r.top, 0) << id;
    EXPECT_LE(r.right, client.right) << id;
    EXPECT_LE(r.bottom, client.bottom) << id;
  }
}

TEST_P(TabWalk, EveryFieldAndItsBoxComeIntoView) {
  QuizSession quiz(GetParam());
  RECT window;
  GetWindowRect(quiz.session().mainWindow(), &window);
  // What has to scroll depends on the window's width, so a different starting size stops the test
  // here.
  ASSERT_EQ(window.right - window.left, 544);
  const int fields = answerFieldCount(*currentQuiz);
  ASSERT_GT(contentWidth, visibleHeight());
  focusField(4001);
  // Focus starts on 4001, so the first Tab must reach 4002; with five fields the walk ends on
  // 4005.
  for (int id = 4002; id <= 4000 + fields; ++id) {
    pressKey(VK_TAB);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), id);
    expectFieldAndBoxInView(id);
  }
  for (int id = 3999 + fields; id >= 4001; --id) {
    pressKey(VK_TAB, true);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), id);
    expectFieldAndBoxInView(id);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TabWalk, testing::Values("text.exe", "pictures.exe", "pictures-two-answers.exe"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::string out;
                           // The file's ending is dropped and the hyphens become underscores, as
                           // test names allow neither dots nor hyphens.
                           for (char c : name.substr(0, name.size() - 4)) out += std::isalnum(c) ? c : '_';
                           return out;
                         });

TEST(Keyboard, PageKeysScrollThePanel) {
  QuizSession quiz("pictures.exe");
  focusField(4001);
  pressKey(VK_NEXT);
  EXPECT_EQ(vpos(), page());
  pressKey(VK_UP);
  EXPECT_EQ(vpos(), 0);
  pressKey(VK_DOWN);
  EXPECT_EQ(vpos(), page());
  pressKey(VK_PRIOR);
  EXPECT_EQ(vpos(), 0);
}

TEST(Keyboard, F1FillsEveryUnsolvedFieldWithTheText) {
  QuizSession quiz("text.exe", "PARIS\r\nATHENES\r\nROME\r\nx\r\n");
  ASSERT_EQ(textOf(questionPanel, 5003), "BRAVO");
  // F1 copies from the field that has the focus, so the focus and the text must both be set before
  // the key.
  focusField(4001);
  SetDlgItemTextA(questionPanel, 4001, "Varsovie");
  pressKey(VK_F1);
  EXPECT_EQ(textOf(questionPanel, 4001), "Varsovie");
  EXPECT_EQ(textOf(questionPanel, 4002), "Varsovie");
  EXPECT_EQ(textOf(questionPanel, 4003), "ROME");  // its box read "BRAVO"
  EXPECT_EQ(textOf(questionPanel, 4004), "Varsovie");
  EXPECT_EQ(textOf(questionPanel, 4005), "Varsovie");
  EXPECT_EQ(textOf(questionPanel, 5004), "BRAVO");
  EXPECT_EQ(textOf(questionPanel, 5002), "FAUX");
  // The source field is judged as well: "Varsovie" is right for the fourth question and wrong for
  // the first.
  EXPECT_EQ(textOf(questionPanel, 5001), "FAUX");
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4001);
}

TEST(Keyboard, F1WhenEverythingIsRightChangesNothing) {
  QuizSession quiz("text.exe", "PARIS\r\nATH\xC8NES\r\nROME\r\nVARSOVIE\r\nOSLO\r\n");
  // Here the focused field's text would show up in the first field if F1 copied over solved
  // answers.
  focusField(4002);
  pressKey(VK_F1);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(textOf(questionPanel, 5000 + k), "BRAVO");
  EXPECT_EQ(textOf(questionPanel, 4001), "PARIS");
}

TEST(Keyboard, F2SavesAndClosingSavesAgain) {
  QuizSession quiz("text.exe");
  focusField(4001);
  SetDlgItemTextA(questionPanel, 4001, "Paris");
  pressKey(VK_F2);
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n\r\n\r\n\r\n\r\n");
  SetDlgItemTextA(questionPanel, 4002, "Rome ");
  // Nothing is saved by hand after the second answer, so its line in the file can only come from
  // closing.
  quiz.session().close();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\nRome \r\n\r\n\r\n\r\n");
}

}  // namespace
