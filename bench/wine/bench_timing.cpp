/*
 * Reads the clock, reduces series of times and notes when a posted message is handled.
 * createMarkerWindow stores the address of the caller's Marker in the window, and markerProc
 * writes through it, so the Marker must outlive the window. One marker window is made at a time:
 * the class name cannot be registered again until destroyMarkerWindow has removed it.
 */
#include "bench_timing.h"

#include <algorithm>
#include <cstdio>

#include "app/main_window.h"

const UINT markerMessage = WM_APP + 1;

namespace {

const char markerClass[] = "FobbaBenchMarker";

LRESULT CALLBACK markerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == markerMessage) {
    auto* marker = reinterpret_cast<Marker*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    marker->arrival = nowMilliseconds();
    marker->panelBuilt = questionPanel != nullptr;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

double nowMilliseconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Sorts its own copy, leaving the caller's order alone. Times 4, 1, 3, 2 give a median of (2 + 3)
// / 2 = 2.5 and a minimum of 1; an empty series gives zeros.
Summary summarise(std::vector<double> times) {
  Summary summary;
  if (times.empty()) return summary;
  std::sort(times.begin(), times.end());
  size_t middle = times.size() / 2;
  summary.median = times.size() % 2 != 0 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  summary.minimum = times.front();
  return summary;
}

void printSummary(const std::string& what, const Summary& summary) {
  std::printf("  %-56s median %8.1f ms  min %8.1f ms\n", what.c_str(), summary.median, summary.minimum);
}

HWND createMarkerWindow(Marker& marker) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = markerProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = markerClass;
  if (RegisterClassA(&windowClass) == 0) return nullptr;
  HWND window = CreateWindowExA(0, markerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (window != nullptr) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&marker));
  return window;
}

void destroyMarkerWindow(HWND window) {
  DestroyWindow(window);
  // A class can be unregistered only once no window uses it, hence after DestroyWindow.
  UnregisterClassA(markerClass, GetModuleHandleA(nullptr));
}
