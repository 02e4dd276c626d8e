#include "editor_layout.h"

#include <vector>

#include "editor_ids.h"

namespace {

struct Placed {
  HWND control;
  RECT rect;  // in the client area, at the first size
};

std::vector<Placed> placed;
SIZE firstClient = {0, 0};
SIZE firstWindow = {0, 0};
int stretchTop = 0, stretchBottom = 0;  // the list of questions

const int widened[] = {HEADER_GROUP_ID, HEADLINE_EDIT_ID, QUESTION_LIST_ID, FIELDS_GROUP_ID, QUESTION_EDIT_ID,
                       ANSWER_EDIT_ID, ANSWER2_EDIT_ID, HINT_EDIT_ID, CODE_EDIT_ID, PROBLEMS_LIST_ID};
const int keptRight[] = {PREVIEW_LABEL_ID, PREVIEW_ID, TRY_BUTTON_ID, CREATE_BUTTON_ID, CREATE_PAGE_BUTTON_ID, PROGRESS_ID};

bool listed(const int* ids, size_t count, int id) {
  for (size_t i = 0; i < count; ++i) {
    if (ids[i] == id) return true;
  }
  return false;
}

BOOL CALLBACK recordControl(HWND child, LPARAM parent) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&rect), 2);
  placed.push_back({child, rect});
  if (GetDlgCtrlID(child) == QUESTION_LIST_ID) {
    stretchTop = rect.top;
    stretchBottom = rect.bottom;
  }
  return TRUE;
}

RECT placedAt(const Placed& p, int dx, int dy) {
  RECT r = p.rect;
  int id = GetDlgCtrlID(p.control);
  if (id == QUESTION_LIST_ID) r.bottom += dy;
  else if (r.top >= stretchBottom) OffsetRect(&r, 0, dy);
  if (listed(widened, sizeof widened / sizeof widened[0], id)) r.right += dx;
  else if (listed(keptRight, sizeof keptRight / sizeof keptRight[0], id)) OffsetRect(&r, dx, 0);
  return r;
}

}  // namespace

void recordLayout(HWND window) {
  placed.clear();
  RECT client;
  GetClientRect(window, &client);
  firstClient = {client.right, client.bottom};
  RECT frame;
  GetWindowRect(window, &frame);
  firstWindow = {frame.right - frame.left, frame.bottom - frame.top};
  EnumChildWindows(window, recordControl, reinterpret_cast<LPARAM>(window));
}

void applyLayout(HWND window, int width, int height) {
  if (placed.empty() || width <= 0 || height <= 0) return;
  int dx = width > firstClient.cx ? width - firstClient.cx : 0;
  int dy = height > firstClient.cy ? height - firstClient.cy : 0;
  HDWP moves = BeginDeferWindowPos(static_cast<int>(placed.size()));
  for (const Placed& p : placed) {
    RECT r = placedAt(p, dx, dy);
    if (moves != nullptr) {
      moves = DeferWindowPos(moves, p.control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (moves != nullptr) EndDeferWindowPos(moves);
  InvalidateRect(window, nullptr, TRUE);
}

void limitWindowSize(MINMAXINFO* limits) {
  if (firstWindow.cx == 0) return;
  limits->ptMinTrackSize.x = firstWindow.cx;
  limits->ptMinTrackSize.y = firstWindow.cy;
}
