// What the Wine benchmarks share: a clock in milliseconds, the median and
// minimum of a series, and the marker that sees when the player's start-up
// has ended (see bench_timing.cpp).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

double nowMilliseconds();

struct Summary {
  double median = 0;
  double minimum = 0;
};

Summary summarise(std::vector<double> times);

void printSummary(const std::string& what, const Summary& summary);

// The end of start-up is seen from outside the player: a message posted just
// before the player starts is the first one its loop takes once startPlayer
// has returned (posted messages come out in order, and start-up reads no
// message from the queue). Its window notes the time and whether the question
// panel existed by then, which shows that no one took the message earlier.
struct Marker {
  double arrival = 0;
  bool panelBuilt = false;
};

// A message-only window that notes the marker's arrival in marker; post
// markerMessage to it. Destroy it with destroyMarkerWindow.
HWND createMarkerWindow(Marker& marker);
void destroyMarkerWindow(HWND window);
extern const UINT markerMessage;
