#include <gtest/gtest.h>

#include "app/first_window_size.h"

namespace {

Box b(int x, int y, int w, int h) {
  Box r;
  r.x = x, r.y = y, r.width = w, r.height = h;
  return r;
}

// A 1280 x 1024 screen with a 30-pixel task bar at the bottom; 61 x 123 of frame,
// margins, header and scroll bars around the content.
FirstWindowSizing sizing(int contentWidth, int contentHeight) {
  FirstWindowSizing s;
  s.contentWidth = contentWidth;
  s.contentHeight = contentHeight;
  s.extraWidth = 61;
  s.extraHeight = 123;
  s.desktop = b(0, 0, 1280, 1024);
  s.workArea = b(0, 0, 1280, 994);
  return s;
}

TEST(FirstWindowSize, FollowsTheContentWithinTheWorkAreaAndNeverBelowTheSmallest) {
  struct Case {
    const char* what;
    FirstWindowSizing sizing;
    Box expected;
  } cases[] = {
      // 96 text rows: the whole first row across, the work area's height down.
      {"text rows", sizing(850, 2405), b(184, 0, 911, 994)},
      {"one picture row", sizing(910, 300), b(154, 300, 971, 423)},
      {"content smaller than the smallest size", sizing(20, 0), b(368, 324, 544, 375)},
      {"empty quiz with two answers", sizing(80, 0), b(368, 324, 544, 375)},
  };
  for (const Case& c : cases) EXPECT_EQ(firstWindowBox(c.sizing), c.expected) << c.what;
}

TEST(FirstWindowSize, ANarrowScreenKeepsTheWindowOnItsWorkArea) {
  FirstWindowSizing s = sizing(910, 2000);
  s.desktop = b(0, 0, 800, 600);
  s.workArea = b(0, 40, 800, 560);  // task bar at the top
  EXPECT_EQ(firstWindowBox(s), b(0, 40, 800, 560));
  s.workArea = b(0, 0, 500, 300);  // smaller than the smallest size: the smallest size wins
  EXPECT_EQ(firstWindowBox(s), b(0, 0, 544, 375));
}

}  // namespace
