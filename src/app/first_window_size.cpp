#include "app/first_window_size.h"

#include <algorithm>

namespace {

int sizeWithin(int needed, int available, int smallest) { return std::max(std::min(needed, available), smallest); }

// The start of a span of size length centred over [start, start + extent),
// then moved into [limit, limit + room) as far as it fits there.
int placeWithin(int start, int extent, int length, int limit, int room) {
  int at = start + (extent - length) / 2;
  if (at + length > limit + room) at = limit + room - length;
  if (at < limit) at = limit;
  return at;
}

}  // namespace

Box firstWindowBox(const FirstWindowSizing& s) {
  Box window;
  window.width = sizeWithin(s.contentWidth + s.extraWidth, s.workArea.width, s.smallestWidth);
  window.height = sizeWithin(s.contentHeight + s.extraHeight, s.workArea.height, s.smallestHeight);
  window.x = placeWithin(s.desktop.x, s.desktop.width, window.width, s.workArea.x, s.workArea.width);
  window.y = placeWithin(s.desktop.y, s.desktop.height, window.height, s.workArea.y, s.workArea.height);
  return window;
}
