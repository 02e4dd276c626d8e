// A scenario from quizpack build to the player's panel, not one source: the
// photos fixture, whose pictures quizpack build had to turn, convert or reduce
// (a phone photo on its side, a transparent PNG, a progressive JPEG, a BMP with
// a version 5 header, a small GIF it keeps): the question panel shows each one
// upright, at the size its fit gives, in the colours it had.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "vocabulary/ids.h"
#include "app/main_window.h"
#include "player_session.h"

namespace {

// The fixture's background colour, on which the PNG's transparent half lies.
const COLORREF background = RGB(200, 30, 30);

struct Spot {
  POINT at;
  COLORREF colour;
};

struct ShownPicture {
  const char* name;
  int question;
  int width, height;
  std::vector<Spot> spots;
};

void expectNear(COLORREF seen, COLORREF wanted) {
  EXPECT_NEAR(GetRValue(seen), GetRValue(wanted), 40) << std::hex << seen;
  EXPECT_NEAR(GetGValue(seen), GetGValue(wanted), 40) << std::hex << seen;
  EXPECT_NEAR(GetBValue(seen), GetBValue(wanted), 40) << std::hex << seen;
}

void expectPicture(HBITMAP bitmap, const ShownPicture& c) {
  ASSERT_NE(bitmap, nullptr);
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, c.width);
  EXPECT_EQ(info.bmHeight, c.height);
  HDC screen = GetDC(nullptr);
  HDC context = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(context, bitmap);
  for (const Spot& spot : c.spots) expectNear(GetPixel(context, spot.at.x, spot.at.y), spot.colour);
  SelectObject(context, old);
  DeleteDC(context);
  ReleaseDC(nullptr, screen);
}

HBITMAP shownBitmap(int question) {
  HWND picture = GetDlgItem(questionPanel, pictureBase + question);
  return picture == nullptr ? nullptr
                            : reinterpret_cast<HBITMAP>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

TEST(BuiltPictures, StandUprightAtTheirFittedSizeInTheirColours) {
  QuizSession quiz("photos.exe");
  const std::vector<ShownPicture> cases = {
      {"the photo on its side, red left of blue", 1, 130, 260, {{{65, 20}, RGB(255, 0, 0)}, {{65, 240}, RGB(0, 0, 255)}}},
      {"the PNG, its transparent half on the background", 2, 260, 130,
       {{{20, 65}, background}, {{240, 65}, RGB(0, 192, 0)}}},
      {"the small GIF, enlarged by the player", 3, 260, 130, {{{130, 65}, RGB(255, 255, 255)}}},
      {"the progressive JPEG", 4, 260, 130, {{{130, 65}, RGB(240, 224, 0)}}},
      {"the version 5 BMP", 5, 260, 260, {{{130, 130}, RGB(0, 160, 160)}}},
  };
  for (const ShownPicture& c : cases) {
    SCOPED_TRACE(c.name);
    expectPicture(shownBitmap(c.question), c);
  }
}

}  // namespace
