// A scenario of the whole player, not one source. What a pupil sees: the
// window's first size with the focused field in view, scrolling that survives
// maximizing, header texts whole, answer pictures whole in their own shape.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/main_window.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "ui/header/header_panel.h"
#include "ui/questions/judgement_view.h"
#include "ui/questions/question_panel.h"
#include "vocabulary/ids.h"

namespace {

bool inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT clientOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

RECT workAreaOf(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

void expectInView(int id, const char* what) {
  HWND control = GetDlgItem(questionPanel, id);
  ASSERT_NE(control, nullptr) << what;
  EXPECT_TRUE(IsWindowVisible(control)) << what;
  const RECT rect = childRect(questionPanel, control), client = clientOf(questionPanel);
  EXPECT_TRUE(inside(rect, client)) << what << " at " << rect.left << "," << rect.top << " - " << rect.right << ","
                                    << rect.bottom << " out of the panel's " << client.right << " x "
                                    << client.bottom;
}

struct FirstSightCase {
  const char* fixture;
  int questionControl;  // the question text or picture of question 1
};

class FirstSight : public testing::TestWithParam<FirstSightCase> {};

// The first row shows whole, the field with the focus, its box and its
// question in view; the window lies in the work area, no smaller than 544 x 375.
TEST_P(FirstSight, TheFocusedFieldItsBoxAndItsQuestionAreInView) {
  QuizSession quiz(GetParam().fixture, nullptr, true);
  HWND window = quiz.session().mainWindow();
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_TRUE(inside(rect, workAreaOf(window)));
  EXPECT_GE(rect.right - rect.left, 544);
  EXPECT_GE(rect.bottom - rect.top, 375);
  EXPECT_GE(clientOf(questionPanel).right, contentWidth) << "the first row is cut across";

  HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr);
  const int field = GetDlgCtrlID(focus);
  EXPECT_EQ(GetParent(focus), questionPanel);
  EXPECT_EQ(field, answerFieldBase + 1);
  expectInView(field, "the focused field");
  expectInView(field + feedbackOffset, "its feedback box");
  if (GetParam().questionControl == questionTextId) {
    // The text layout's question texts share their id: the first one is the
    // first row's, made before the first field.
    HWND text = GetWindow(focus, GW_HWNDPREV);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(GetDlgCtrlID(text), questionTextId);
    EXPECT_TRUE(inside(childRect(questionPanel, text), clientOf(questionPanel))) << "its question";
  } else {
    expectInView(GetParam().questionControl, "its picture");
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstSight,
                         testing::Values(FirstSightCase{"text.exe", questionTextId},
                                         FirstSightCase{"pictures.exe", pictureBase + 1}),
                         [](const testing::TestParamInfo<FirstSightCase>& info) {
                           return std::string(info.param.fixture).substr(0, 4);
                         });

// Where every field is drawn, whatever the scroll position: its place at
// position 0, 0 less the position.
void expectFieldsWhereTheScrollSays(const std::vector<POINT>& home, const char* when) {
  for (size_t k = 0; k < home.size(); ++k) {
    const int id = answerFieldBase + 1 + static_cast<int>(k);
    EXPECT_EQ(left(id), home[k].x - hpos()) << "field " << id << " " << when;
    EXPECT_EQ(top(id), home[k].y - vpos()) << "field " << id << " " << when;
  }
}

TEST(ScrollAndResize, MaximizingAndRestoringAfterTabKeepsEveryFieldInPlace) {
  QuizSession quiz("pictures.exe");
  std::vector<POINT> home;
  for (int id = answerFieldBase + 1; GetDlgItem(questionPanel, id) != nullptr; ++id) home.push_back({left(id), top(id)});
  ASSERT_GE(home.size(), 3u);
  focusField(answerFieldBase + 1);
  pressKey(VK_TAB);
  pressKey(VK_TAB);
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), answerFieldBase + 3);
  ASSERT_GT(hpos(), 0) << "the third column is out of view at the smallest size";
  expectFieldsWhereTheScrollSays(home, "after Tab");
  vscroll(SB_BOTTOM);
  HWND window = quiz.session().mainWindow();
  ShowWindow(window, SW_MAXIMIZE);
  pumpMessages(50, questionPanel);
  expectFieldsWhereTheScrollSays(home, "maximized");
  ShowWindow(window, SW_RESTORE);
  pumpMessages(50, questionPanel);
  expectFieldsWhereTheScrollSays(home, "restored");
  setClientSize(window, 2000, 2000);  // everything fits: both positions back to 0
  pumpMessages(50, questionPanel);
  EXPECT_EQ(hpos(), 0);
  expectFieldsWhereTheScrollSays(home, "enlarged past the content");
}

// The text's extent in the control's own font fits the control.
void expectWhole(HWND control, const char* what, int margin = 0) {
  char text[300] = {};
  GetWindowTextA(control, text, sizeof text);
  HDC context = GetDC(control);
  HGDIOBJ old = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32A(context, text, lstrlenA(text), &size);
  SelectObject(context, old);
  ReleaseDC(control, context);
  EXPECT_LE(size.cx + margin, clientOf(control).right) << what << " \"" << text << "\" is cut";
  EXPECT_LE(size.cy, clientOf(control).bottom) << what << " \"" << text << "\" is cut";
}

struct HeaderCase {
  const char* what;
  const char* longestCode;
  int panelWidth;  // the header panel's client width
};

// A 40-character title shows whole, in a smaller font where the quiz's own is
// too large: in a window of 544 x 375 with short codes, and as a text quiz
// first opens with a 20-character code, which shows whole too.
TEST(HeaderTexts, ALongTitleAndALongCodeShowWhole) {
  const HeaderCase cases[] = {
      {"smallest window, short codes", "TOUR-EIFFEL", 517},
      {"a text quiz's first size, a long code", "ARC-DE-TRIOMPHE-2024", 869},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerSession session;
    copyText(currentQuiz->title, "Sortie au parc \x96 Les mots de la classe !");
    ASSERT_EQ(lstrlenA(currentQuiz->title), 40);
    currentQuiz->questionCount = 2;
    copyText(currentQuiz->codes[0], "A1");
    copyText(currentQuiz->codes[1], c.longestCode);
    HWND panel = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(headerPanelTemplate),
                                    session.mainWindow(), headerPanelProc, 0);
    ASSERT_NE(panel, nullptr);
    SetWindowPos(panel, nullptr, 0, 0, c.panelWidth + 2, 49, SWP_NOZORDER | SWP_NOACTIVATE);
    currentQuiz->questionCount = 0;
    expectWhole(GetDlgItem(panel, titleId), "the title");
    SetDlgItemTextA(panel, codeBoxId, c.longestCode);
    // An edit control keeps a margin of a few pixels on each side of its text.
    expectWhole(GetDlgItem(panel, codeBoxId), "the code", 4);
    RECT box = childRect(panel, GetDlgItem(panel, codeBoxId)), title = childRect(panel, GetDlgItem(panel, titleId));
    EXPECT_LT(box.right, title.left) << "the code box runs under the title";
    DestroyWindow(panel);
  }
}

BITMAP bitmapOf(HWND picture) {
  BITMAP info = {};
  HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (bitmap != nullptr) GetObjectA(bitmap, sizeof info, &info);
  return info;
}

// Question 4 of the fixture: a landscape picture (100 x 50), whose answer
// picture is square (50 x 50): fitted, both fill the box in one direction.
TEST(AnswerPicture, ASquareAnswerPictureShowsWholeInPlaceOfALandscapeOne) {
  QuizSession quiz("pictures.exe", "\r\n\r\n\r\nDISQUE\r\n");
  HWND picture = GetDlgItem(questionPanel, pictureBase + 4);
  ASSERT_NE(picture, nullptr);
  const BITMAP shown = bitmapOf(picture);
  EXPECT_EQ(shown.bmWidth, 260);
  EXPECT_EQ(shown.bmHeight, 260);
  const RECT rect = childRect(questionPanel, picture);
  EXPECT_EQ(rect.right - rect.left, shown.bmWidth) << "the control cuts the picture across";
  EXPECT_EQ(rect.bottom - rect.top, shown.bmHeight) << "the control cuts the picture down";
  EXPECT_LE(rect.bottom, top(answerFieldBase + 4)) << "the picture runs over its answer field";
  // Centred in its cell like the question's picture: column 0's cell starts
  // at x 46 and the picture fills it across.
  EXPECT_EQ(rect.left, 46 - hpos());
}

}  // namespace
