// The quiz editor on the screens teachers have: a laptop at 125 % (LogPixels
// 120) with a desktop of 1366 x 744 beside its taskbar, and a 1024 x 560 one.
// scaled_screens.sh runs these in a Wine desktop of each size, at 120 dpi,
// with FOBBA_EDITOR_SCREEN set to the size; elsewhere they are skipped.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor_ids.h"
#include "editor_layout.h"
#include "editor_session.h"
#include "editor_state.h"
#include "windows_test_support.h"

namespace {

struct Screen {
  int width = 0, height = 0;
};

Screen expectedScreen() {
  Screen screen;
  const char* size = std::getenv("FOBBA_EDITOR_SCREEN");
  if (size != nullptr) std::sscanf(size, "%dx%d", &screen.width, &screen.height);
  return screen;
}

RECT placeOf(int id) {
  RECT rect;
  GetWindowRect(GetDlgItem(editor.window, id), &rect);
  MapWindowPoints(nullptr, editor.window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class ScaledScreen : public testing::Test {
 protected:
  void SetUp() override {
    screen = expectedScreen();
    if (screen.width == 0) GTEST_SKIP() << "run by scaled_screens.sh in a Wine desktop at 120 dpi";
    HDC dc = GetDC(nullptr);
    ASSERT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
    ReleaseDC(nullptr, dc);
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    ASSERT_EQ(area.right - area.left, screen.width);
    ASSERT_EQ(area.bottom - area.top, screen.height);
  }
  Screen screen;
};

// The work area's controls: what a teacher must always see.
std::vector<int> workAreaControls() {
  std::vector<int> ids = {PROBLEMS_LABEL_ID, STATUS_LINE_ID, PROBLEMS_LIST_ID};
  for (int id : actionButtons()) ids.push_back(id);
  return ids;
}

void expectWorkAreaInView() {
  RECT client;
  GetClientRect(editor.window, &client);
  for (int id : workAreaControls()) {
    SCOPED_TRACE(id);
    RECT r = placeOf(id);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(editor.window, id)));
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, formViewHeight(editor.window));
    EXPECT_LE(r.right, client.right);
    EXPECT_LE(r.bottom, client.bottom);
    EXPECT_GT(r.bottom - r.top, 0);
  }
}

TEST_F(ScaledScreen, TheProblemsAndEveryActionStandInTheClientArea) {
  EditorSession session;
  RECT frame;
  GetWindowRect(editor.window, &frame);
  // The window takes the screen's work area, no more.
  EXPECT_LE(frame.right - frame.left, screen.width);
  EXPECT_LE(frame.bottom - frame.top, screen.height);
  ASSERT_GE(actionButtons().size(), 3u);
  expectWorkAreaInView();
  // Each action shows its whole text: none is narrower than the template made it.
  for (int id : actionButtons()) {
    SCOPED_TRACE(id);
    RECT r = placeOf(id);
    EXPECT_GE(r.right - r.left, 80);
  }
  // The actions do not overlap one another.
  std::vector<int> actions = actionButtons();
  for (size_t i = 0; i < actions.size(); ++i) {
    for (size_t j = i + 1; j < actions.size(); ++j) {
      RECT a = placeOf(actions[i]), b = placeOf(actions[j]), both;
      EXPECT_FALSE(IntersectRect(&both, &a, &b)) << actions[i] << " " << actions[j];
    }
  }
  // Scrolling the form down to its last field leaves them where they were.
  RECT listBefore = placeOf(PROBLEMS_LIST_ID);
  bringIntoView(editor.window, GetDlgItem(editor.window, ANSWER_PICTURE_BROWSE_ID));
  pumpMessages(20, editor.window);
  RECT listAfter = placeOf(PROBLEMS_LIST_ID);
  EXPECT_TRUE(EqualRect(&listBefore, &listAfter));
  RECT field = placeOf(ANSWER_PICTURE_BROWSE_ID);
  EXPECT_LE(field.bottom, formViewHeight(editor.window));
  EXPECT_GE(field.top, 0);
  expectWorkAreaInView();
}

// Every label shows whole at 125 %, "Code \u00E0 12 bonnes r\u00E9ponses :" the longest.
TEST_F(ScaledScreen, TheCodesLabelShowsWhole) {
  EditorSession session;
  for (int i = 0; i < 12; ++i) press(ADD_BUTTON_ID);
  selectRow(11);
  HWND label = GetDlgItem(editor.window, CODE_LABEL_ID);
  wchar_t text[80] = {};
  GetWindowTextW(label, text, 80);
  EXPECT_EQ(std::wstring(text), L"C&ode \u00E0 12 bonnes r\u00E9ponses :");
  std::wstring shown;
  for (const wchar_t* c = text; *c != 0; ++c) {
    if (*c != L'&') shown += *c;
  }
  HDC dc = GetDC(label);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  RECT client;
  GetClientRect(label, &client);
  EXPECT_LE(size.cx, client.right) << "the label is cut";
  // Nor does it reach its field.
  RECT labelPlace = placeOf(CODE_LABEL_ID), field = placeOf(CODE_EDIT_ID);
  EXPECT_LE(labelPlace.left + size.cx, field.left);
}

}  // namespace
