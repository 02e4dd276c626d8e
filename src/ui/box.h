// A control's place in its parent's client area, in pixels.
#pragma once

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

inline bool operator==(const Box& a, const Box& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
