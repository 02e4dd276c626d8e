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
int stretchTop = 0, stretchBottom = 0;  // the list of questions
POINT scroll = {0, 0};
SIZE form = {0, 0};  // the form's whole size at the current window size
bool laying = false;  // showing or hiding a scroll bar sends a WM_SIZE of its own

constexpr int smallestWidth = 480;
constexpr int smallestHeight = 320;
constexpr int lineStep = 24;
constexpr int viewMargin = 8;

const int widened[] = {HEADER_GROUP_ID, HEADLINE_EDIT_ID, QUESTION_LIST_ID, FIELDS_GROUP_ID, QUESTION_EDIT_ID,
                       ANSWER_EDIT_ID, ANSWER2_EDIT_ID, HINT_EDIT_ID, CODE_EDIT_ID, PROBLEMS_LIST_ID,
                       HINTS_NOTE_ID, QUESTION_NOTE_ID, STATUS_LINE_ID};
const int keptRight[] = {PREVIEW_LABEL_ID, PREVIEW_ID, TRY_BUTTON_ID, CREATE_BUTTON_ID, CREATE_PAGE_BUTTON_ID,
                         PROGRESS_ID};

bool listed(const int* ids, size_t count, int id) {
  for (size_t i = 0; i < count; ++i) {
    if (ids[i] == id) return true;
  }
  return false;
}

BOOL CALLBACK recordControl(HWND child, LPARAM parent) {
  if (GetParent(child) != reinterpret_cast<HWND>(parent)) return TRUE;  // the list's own header, say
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

int clamped(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }

// One bar: its range is the form, its page the window. A page as large as the
// range hides the bar.
void setBar(HWND window, int bar, int whole, int page, int position) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = whole - 1;
  info.nPage = static_cast<UINT>(page);
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
}

void moveControls(HWND window) {
  int dx = form.cx - firstClient.cx;
  int dy = form.cy - firstClient.cy;
  HDWP moves = BeginDeferWindowPos(static_cast<int>(placed.size()));
  for (const Placed& p : placed) {
    RECT r = placedAt(p, dx, dy);
    OffsetRect(&r, -scroll.x, -scroll.y);
    if (moves != nullptr) {
      moves = DeferWindowPos(moves, p.control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (moves != nullptr) EndDeferWindowPos(moves);
  // Every child, the list's column headers included, is drawn again where it now is.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void layOut(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  // Twice at most: a bar that appears takes room from the other direction.
  for (int pass = 0; pass < 3; ++pass) {
    int width = client.right, height = client.bottom;
    form = {width > firstClient.cx ? width : firstClient.cx, height > firstClient.cy ? height : firstClient.cy};
    scroll.x = clamped(scroll.x, form.cx - width);
    scroll.y = clamped(scroll.y, form.cy - height);
    setBar(window, SB_HORZ, form.cx, width, scroll.x);
    setBar(window, SB_VERT, form.cy, height, scroll.y);
    RECT now;
    GetClientRect(window, &now);
    if (now.right == client.right && now.bottom == client.bottom) break;
    client = now;
  }
  moveControls(window);
}

void scrollTo(HWND window, int x, int y) {
  RECT client;
  GetClientRect(window, &client);
  x = clamped(x, form.cx - client.right);
  y = clamped(y, form.cy - client.bottom);
  if (x == scroll.x && y == scroll.y) return;
  scroll = {x, y};
  SetScrollPos(window, SB_HORZ, x, TRUE);
  SetScrollPos(window, SB_VERT, y, TRUE);
  moveControls(window);
}

}  // namespace

// The form is as large as its controls with the template's margins, even
// when the system made the window smaller than the template (a dialog is
// kept within the screen).
void recordLayout(HWND window) {
  placed.clear();
  scroll = {0, 0};
  EnumChildWindows(window, recordControl, reinterpret_cast<LPARAM>(window));
  RECT client;
  GetClientRect(window, &client);
  RECT extent = {client.right, client.bottom, 0, 0};
  for (const Placed& p : placed) {
    extent.left = p.rect.left < extent.left ? p.rect.left : extent.left;
    extent.top = p.rect.top < extent.top ? p.rect.top : extent.top;
    extent.right = p.rect.right > extent.right ? p.rect.right : extent.right;
    extent.bottom = p.rect.bottom > extent.bottom ? p.rect.bottom : extent.bottom;
  }
  const int width = extent.right + (extent.left > 0 ? extent.left : 0);
  const int height = extent.bottom + (extent.top > 0 ? extent.top : 0);
  firstClient = {width > client.right ? width : client.right, height > client.bottom ? height : client.bottom};
  form = firstClient;
}

void applyLayout(HWND window, int width, int height) {
  if (placed.empty() || width <= 0 || height <= 0 || laying) return;
  laying = true;
  layOut(window);
  laying = false;
}

void limitWindowSize(MINMAXINFO* limits) {
  limits->ptMinTrackSize.x = smallestWidth;
  limits->ptMinTrackSize.y = smallestHeight;
}

void fitIntoWorkArea(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& area = monitor.rcWork;
  RECT frame;
  GetWindowRect(window, &frame);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  // A form that scrolls one way needs the room of its scroll bar the other
  // way: the window then takes the whole work area.
  if (width > areaWidth || height > areaHeight) {
    width = areaWidth;
    height = areaHeight;
  }
  int left = frame.left, top = frame.top;
  if (left + width > area.right) left = area.right - width;
  if (top + height > area.bottom) top = area.bottom - height;
  if (left < area.left) left = area.left;
  if (top < area.top) top = area.top;
  SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void scrollForm(HWND window, int bar, int code) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  int position = info.nPos;
  switch (code) {
    case SB_LINEUP: position -= lineStep; break;
    case SB_LINEDOWN: position += lineStep; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
  }
  if (bar == SB_VERT) scrollTo(window, scroll.x, position);
  else scrollTo(window, position, scroll.y);
}

void scrollFormByWheel(HWND window, int delta) {
  scrollTo(window, scroll.x, scroll.y - delta * 3 * lineStep / WHEEL_DELTA);
}

void bringIntoView(HWND window, HWND child) {
  if (child == nullptr || child == window) return;
  while (child != nullptr && GetParent(child) != window) child = GetParent(child);  // a combo's edit, say
  if (child == nullptr) return;
  RECT rect, client;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  GetClientRect(window, &client);
  int x = scroll.x, y = scroll.y;
  if (rect.bottom > client.bottom) y += rect.bottom - client.bottom + viewMargin;
  if (rect.top - (y - scroll.y) < 0) y = scroll.y + rect.top - viewMargin;
  if (rect.right > client.right) x += rect.right - client.right + viewMargin;
  if (rect.left - (x - scroll.x) < 0) x = scroll.x + rect.left - viewMargin;
  scrollTo(window, x, y);
}
