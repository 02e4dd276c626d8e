// The answer fields from the keyboard: Enter, Tab and Shift+Tab, the page keys, F1 and F2.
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

// A field's id plus feedbackOffset is the id of its feedback box, so the verdict on 4001 is read
// from 5001.
TEST(Keyboard, EnterJudgesWithoutTouchingTheText) {
  QuizSession quiz("text.exe");
  focusField(4001);
  SetDlgItemTextA(questionPanel, 4001, "pari");
  pressKey(VK_RETURN);
  EXPECT_EQ(textOf(questionPanel, 5001), "Quasiment");
  EXPECT_EQ(textOf(questionPanel, 4001), "pari");
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4001);
}

// The player judges by the quiz's own choice of capitals.
TEST(Keyboard, EnterJudgesAccentedCapitalsAsTheQuizAsks) {
  QuizSession quiz("text.exe");
  // Only the flag changes between the rounds: the same text reads "Quasiment" without it and
  // "BRAVO" with it, so the flag has to be read at each judging.
  for (bool accents : {false, true}) {
    currentQuiz->accentedCapitals = accents;
    focusField(4002);
    // The hex escape ends before the n, which is no hex digit; a letter from a to f there would be
    // taken into the character's code.
    SetDlgItemTextA(questionPanel, 4002, "ath\xE8nes");
    pressKey(VK_RETURN);
    EXPECT_EQ(textOf(questionPanel, 5002), accents ? "BRAVO" : "Quasiment");
  }
}

TEST(Keyboard, EnterInASoundQuizPlaysNothing) {
  QuizSession quiz("sound.exe");
  focusField(4002);
  SetDlgItemTextA(questionPanel, 4002, "do");
  pressKey(VK_RETURN);
  EXPECT_EQ(textOf(questionPanel, 5002), "BRAVO");
  EXPECT_EQ(currentMediaNumber, 0);
}

// The box checked after each move belongs to the field just left: 5001 after Tab from 4001, then
// 5002 after Shift+Tab from 4002.
TEST(Keyboard, TabAndShiftTabMoveThroughTheFieldsAndJudgeTheOneLeft) {
  QuizSession quiz("text.exe");
  focusField(4001);
  SetDlgItemTextA(questionPanel, 4001, "Paris");
  pressKey(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4002);
  EXPECT_EQ(textOf(questionPanel, 5001), "BRAVO");
  EXPECT_EQ(textOf(questionPanel, 4001), "Paris");
  SetDlgItemTextA(questionPanel, 4002, "rome");
  pressKey(VK_TAB, true);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4001);
  EXPECT_EQ(textOf(questionPanel, 5002), "FAUX");
}

TEST(Keyboard, TabBringsAHiddenFieldIntoViewWhereverTheWindowIs) {
  QuizSession quiz("pictures.exe");
  // Moving the window changes screen coordinates but not those inside the panel, so a scroll
  // distance worked out from screen coordinates would differ between the two places.
  for (POINT place : {POINT{0, 0}, POINT{300, 400}}) {
    SetWindowPos(quiz.session().mainWindow(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    vscroll(SB_TOP);
    focusField(4003);
    // Field 4004 has to start below the visible part, or Tab would have nothing to bring into
    // view.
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
    // The box of field 4001 ends 5 pixels above the panel's lower edge: at a visible height of 300
    // its bottom is 295.
    EXPECT_EQ(first.bottom, visibleHeight() - 5) << place.y;
  }
}

// At the window's first size, every answer field reached by Tab or Shift+Tab
// shows whole with its feedback box, in every column of every layout.
class TabWalk : public testing::TestWithParam<const char*> {};

// The checks don't stop at the first failure, and the id printed with each tells whether the field
// or its box is cut off.
void expectFieldAndBoxInView(int fieldId) {
  RECT client;
  GetClientRect(questionPanel, &client);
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
  ASSERT_EQ(window.right - window.left, 544);
  const int fields = answerFieldCount(*currentQuiz);
  // If the content were no wider than the panel, the left and right checks would pass without any
  // sideways scrolling.
  ASSERT_GT(contentWidth, visibleWidth());
  focusField(4001);
  for (int id = 4002; id <= 4000 + fields; ++id) {
    pressKey(VK_TAB);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), id);
    expectFieldAndBoxInView(id);
  }
  // The forward walk ends on the last field, so the first Shift+Tab lands on the one before it:
  // with five fields, 3999 + 5 is 4004.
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
                           // Test names may hold only letters, digits and underscores, so
                           // "pictures-two-answers.exe" loses its last four characters and becomes
                           // "pictures_two_answers".
                           for (char c : name.substr(0, name.size() - 4)) out += std::isalnum(c) ? c : '_';
                           return out;
                         });

TEST(Keyboard, PageKeysScrollThePanel) {
  QuizSession quiz("pictures.exe");
  focusField(4001);
  pressKey(VK_NEXT);
  EXPECT_EQ(vpos(), page());
  // The arrow keys move the panel between the same two positions as the page keys.
  pressKey(VK_UP);
  EXPECT_EQ(vpos(), 0);
  pressKey(VK_DOWN);
  EXPECT_EQ(vpos(), page());
  pressKey(VK_PRIOR);
  EXPECT_EQ(vpos(), 0);
}

TEST(Keyboard, F1FillsEveryUnsolvedFieldWithTheText) {
  // The text gives one line to a field, and the fifth field gets none. Field 3 starts solved and
  // keeps its answer; the others, filled or empty, take the focused field's text and are judged at
  // once.
  QuizSession quiz("text.exe", "PARIS\r\nATHENES\r\nROME\r\nx\r\n");
  ASSERT_EQ(textOf(questionPanel, 5003), "BRAVO");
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
  EXPECT_EQ(textOf(questionPanel, 5001), "FAUX");
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 4001);
}

TEST(Keyboard, F1WhenEverythingIsRightChangesNothing) {
  QuizSession quiz("text.exe", "PARIS\r\nATH\xC8NES\r\nROME\r\nVARSOVIE\r\nOSLO\r\n");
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
  // Each of the five fields has its own line, even when empty, so that a line's place tells its
  // field.
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\n\r\n\r\n\r\n\r\n");
  // The space at the end must reach the file, since answers are saved as typed.
  SetDlgItemTextA(questionPanel, 4002, "Rome ");
  quiz.session().close();
  EXPECT_EQ(readFileBytes(resultsName()), "Paris\r\nRome \r\n\r\n\r\n\r\n");
}

}  // namespace
