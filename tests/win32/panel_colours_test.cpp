// The colours of the question panel: labels, question texts and feedback boxes.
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

// The brush is a pointer to a member, so a row names a field of Quiz and not a handle; the handle
// is read from currentQuiz only when the row is checked. The background is kept apart because the
// panel answers twice: it returns a brush and it sets the context's background colour.
struct Colour {
  const char* verdict;
  HBRUSH Quiz::*brush;
  COLORREF background;
};

// These are compared for equality, with GetBkColor and with pixels read back from a bitmap, so
// they must match the panel's colours exactly.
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
  // One box serves for all the verdicts, so the panel has to choose by the text the box holds when
  // the message arrives, not by its id.
  HWND box = GetDlgItem(questionPanel, 5001);
  HDC context = CreateCompatibleDC(nullptr);
  for (const Colour& c : colours) {
    SetWindowTextA(box, c.verdict);
    // No row expects this colour. Without it, the amber rows that follow one another would pass on
    // the colour left by the row before.
    SetBkColor(context, RGB(1, 2, 3));
    LRESULT brush = SendMessageA(questionPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                 reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), currentQuiz->*c.brush) << c.verdict;
    EXPECT_EQ(GetBkColor(context), c.background) << c.verdict;
  }
  // "?" is left to the dialog's default handling: the system colours.
  SetWindowTextA(box, verdictUnanswered);
  // The context still holds amber from the last row, so the background check shows that the
  // default handling set its own colour.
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
  // Only the context was made here; the brushes returned belong to the quiz or the system and are
  // not deleted.
  DeleteDC(context);
}

TEST(Colours, PaintedBoxShowsTheBrushColour) {
  // One saved answer per line: the first gives box 5001 its green, the second, X, is judged wrong
  // in 5002.
  QuizSession quiz("text.exe", "PARIS\r\nX\r\n");
  HWND good = GetDlgItem(questionPanel, 5001);
  HWND bad = GetDlgItem(questionPanel, 5002);
  HWND nearMiss = GetDlgItem(questionPanel, 5003);
  ASSERT_EQ(textOf(questionPanel, 5002), "FAUX");
  // The third question has no saved answer, so its verdict is written into the box directly.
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
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 20);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The box paints into the memory context, so the result does not depend on whether the window
    // is visible or covered.
    SendMessageA(c.box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_EQ(GetPixel(memory, 2, 2), c.colour);
    int foreign = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 98; ++x) {
        COLORREF pixel = GetPixel(memory, x, y);
        // Black is the text itself, and CLR_INVALID is a point outside the bitmap or clipping
        // area. Any blend of text and background would count as foreign.
        if (pixel != c.colour && pixel != RGB(0, 0, 0) && pixel != CLR_INVALID) ++foreign;
      }
    EXPECT_EQ(foreign, 0) << "pixels of another colour in the box of colour " << std::hex << c.colour;
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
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
  // The rows pin the limit at 70 for red or green alone: 70, 0 gives black text, 69, 69 gives
  // white. Blue has no say, since 255 of it leaves the second row white.
  struct Case {
    uint8_t red, green, blue;
    COLORREF text;
  } cases[] = {{70, 0, 255, RGB(0, 0, 0)}, {69, 69, 255, RGB(255, 255, 255)}, {0, 70, 0, RGB(0, 0, 0)},
               {90, 95, 150, RGB(0, 0, 0)}};
  HDC context = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    // Only the three numbers change; the brush is not touched, so the same handle is expected for
    // each row.
    currentQuiz->backgroundRed = c.red;
    currentQuiz->backgroundGreen = c.green;
    currentQuiz->backgroundBlue = c.blue;
    // Reset for each row, because the row before leaves the mode TRANSPARENT and would hide a
    // panel that no longer sets it.
    SetBkMode(context, OPAQUE);
    LRESULT brush = SendMessageA(questionPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                 reinterpret_cast<LPARAM>(label));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), currentQuiz->backgroundBrush);
    EXPECT_EQ(GetTextColor(context), c.text) << int(c.red) << "," << int(c.green);
    EXPECT_EQ(GetBkMode(context), TRANSPARENT);
  }
  DeleteDC(context);
}

}  // namespace
