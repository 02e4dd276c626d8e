#include "editor_layout.h"

#include <string>

#include "editor_ids.h"

namespace {

struct Placed {
  HWND control;
  RECT rect;           // in the client area, at the first size
  bool workArea;       // laid out at the window's foot, never scrolled
  bool action;         // a button of the work area
  int width = 0;       // an action's width: its text's, or the template's when wider
  bool clipped = false;  // part of it is under the work area: a window region hides that part
};

std::vector<Placed> placed;
SIZE firstForm = {0, 0};  // the form's size without the work area, at the first size
int stretchTop = 0, stretchBottom = 0;  // the list of questions
POINT scroll = {0, 0};
SIZE form = {0, 0};  // the form's whole size at the current window size
int viewHeight = 0;  // the form's part of the client area
bool laying = false;  // showing or hiding a scroll bar sends a WM_SIZE of its own

constexpr int smallestWidth = 480;
constexpr int smallestHeight = 360;
constexpr int lineStep = 24;
constexpr int viewMargin = 8;

// The work area, in dialog units: it grows with the font, as the form does.
constexpr int areaMargin = 4;      // round the work area and between its rows
constexpr int labelHeight = 8;
constexpr int problemsHeight = 34;  // four lines of problems
constexpr int actionHeight = 14;
constexpr int actionGap = 4;
constexpr int actionPadding = 16;  // round an action's text
constexpr int progressWidth = 94;

const int widened[] = {HEADER_GROUP_ID, HEADLINE_EDIT_ID, QUESTION_LIST_ID, FIELDS_GROUP_ID, QUESTION_EDIT_ID,
                       ANSWER_EDIT_ID, ANSWER2_EDIT_ID, HINT_EDIT_ID, CODE_EDIT_ID, HINTS_NOTE_ID, QUESTION_NOTE_ID,
                       ACCENTS_NOTE_ID, ANSWER_NOTE_ID};
const int keptRight[] = {PREVIEW_LABEL_ID, PREVIEW_ID};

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
  placed.push_back({child, rect, false, false});
  // A control of a class with CS_PARENTDC (the system's buttons, statics,
  // edits, lists) draws with its parent's clipping and so over the work area,
  // whatever its window region says. Its class, this process's own copy,
  // gives that up: each control then draws only inside its region.
  ULONG_PTR style = GetClassLongPtrW(child, GCL_STYLE);
  if ((style & CS_PARENTDC) != 0) SetClassLongPtrW(child, GCL_STYLE, style & ~static_cast<ULONG_PTR>(CS_PARENTDC));
  if (GetDlgCtrlID(child) == QUESTION_LIST_ID) {
    stretchTop = rect.top;
    stretchBottom = rect.bottom;
  }
  return TRUE;
}

bool isButton(HWND control) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  return _wcsicmp(name, L"Button") == 0;
}

// An action's text at the window's font, its mnemonic's & left out.
int textWidth(HWND window, HWND control) {
  int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, &text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

int unitsAcross(HWND window, int units) {
  RECT r = {0, 0, units, 0};
  MapDialogRect(window, &r);
  return r.right;
}

int unitsDown(HWND window, int units) {
  RECT r = {0, 0, 0, units};
  MapDialogRect(window, &r);
  return r.bottom;
}

RECT formPlace(const Placed& p, int dx, int dy) {
  RECT r = p.rect;
  int id = GetDlgCtrlID(p.control);
  if (id == QUESTION_LIST_ID) r.bottom += dy;
  else if (r.top >= stretchBottom) OffsetRect(&r, 0, dy);
  if (listed(widened, sizeof widened / sizeof widened[0], id)) r.right += dx;
  else if (listed(keptRight, sizeof keptRight / sizeof keptRight[0], id)) OffsetRect(&r, dx, 0);
  return r;
}

// The work area's places at this width, from its top; returns its height.
// Without moves it only measures.
int layOutWorkArea(HWND window, int width, int top, HDWP* moves) {
  const int margin = unitsAcross(window, areaMargin), marginDown = unitsDown(window, areaMargin);
  const int label = unitsDown(window, labelHeight), height = unitsDown(window, actionHeight);
  const int gap = unitsAcross(window, actionGap);
  auto put = [&](HWND control, int left, int y, int w, int h) {
    if (moves != nullptr && *moves != nullptr) {
      *moves = DeferWindowPos(*moves, control, nullptr, left, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  };
  int y = top + marginDown;
  const int rowTop = y;
  y += label + marginDown / 2;
  const int listTop = y;
  y += unitsDown(window, problemsHeight) + marginDown;
  // The actions, in as many rows as the width needs, each row to the right
  // edge as a dialog's buttons are.
  std::vector<std::vector<const Placed*>> rows(1);
  int rowWidth = 0;
  for (const Placed& p : placed) {
    if (!p.action) continue;
    if (!rows.back().empty() && rowWidth + gap + p.width > width - 2 * margin) {
      rows.emplace_back();
      rowWidth = 0;
    }
    rowWidth += (rows.back().empty() ? 0 : gap) + p.width;
    rows.back().push_back(&p);
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    if (row > 0) y += height + marginDown / 2;
    int x = width - margin;
    for (const Placed* p : rows[row]) x -= p->width + gap;
    x += gap;
    for (const Placed* p : rows[row]) {
      put(p->control, x, y, p->width, height);
      x += p->width + gap;
    }
  }
  const int bottom = y + height + marginDown;
  const int progress = unitsAcross(window, progressWidth);
  for (const Placed& p : placed) {
    if (!p.workArea || p.action) continue;
    const int w = p.rect.right - p.rect.left;
    switch (GetDlgCtrlID(p.control)) {
      case WORK_AREA_RULE_ID: put(p.control, 0, top, width, 2); break;
      case PROBLEMS_LABEL_ID: put(p.control, margin, rowTop, w, label); break;
      case STATUS_LINE_ID:
        put(p.control, margin + w + gap, rowTop, width - 2 * margin - w - 2 * gap - progress, label);
        break;
      case PROGRESS_ID: put(p.control, width - margin - progress, rowTop, progress, label); break;
      case PROBLEMS_LIST_ID:
        put(p.control, margin, listTop, width - 2 * margin, unitsDown(window, problemsHeight));
        break;
      default: break;
    }
  }
  return bottom - top;
}

int clamped(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }

// One bar: its range is the form, its page the view. A page as large as the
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

// A form control partly under the work area shows only its part above it.
void clipToView(Placed& p, const RECT& r) {
  if (r.bottom <= viewHeight) {
    if (p.clipped) SetWindowRgn(p.control, nullptr, FALSE);
    p.clipped = false;
    return;
  }
  int shown = viewHeight - r.top;
  if (shown < 0) shown = 0;
  SetWindowRgn(p.control, CreateRectRgn(0, 0, r.right - r.left, shown), FALSE);
  p.clipped = true;
}

void moveControls(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  int dx = form.cx - firstForm.cx;
  int dy = form.cy - firstForm.cy;
  HDWP moves = BeginDeferWindowPos(static_cast<int>(placed.size()));
  for (Placed& p : placed) {
    if (p.workArea) continue;
    RECT r = formPlace(p, dx, dy);
    OffsetRect(&r, -scroll.x, -scroll.y);
    clipToView(p, r);
    if (moves != nullptr) {
      moves = DeferWindowPos(moves, p.control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  layOutWorkArea(window, client.right, viewHeight, &moves);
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
    viewHeight = height - layOutWorkArea(window, width, 0, nullptr);
    if (viewHeight < 0) viewHeight = 0;
    form = {width > firstForm.cx ? width : firstForm.cx, viewHeight > firstForm.cy ? viewHeight : firstForm.cy};
    scroll.x = clamped(scroll.x, form.cx - width);
    scroll.y = clamped(scroll.y, form.cy - viewHeight);
    setBar(window, SB_HORZ, form.cx, width, scroll.x);
    setBar(window, SB_VERT, form.cy, viewHeight, scroll.y);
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
  y = clamped(y, form.cy - viewHeight);
  if (x == scroll.x && y == scroll.y) return;
  scroll = {x, y};
  SetScrollPos(window, SB_HORZ, x, TRUE);
  SetScrollPos(window, SB_VERT, y, TRUE);
  moveControls(window);
}

const Placed* placeOf(HWND control) {
  for (const Placed& p : placed) {
    if (p.control == control) return &p;
  }
  return nullptr;
}

}  // namespace

// The form is as large as its controls with the template's margins, even
// when the system made the window smaller than the template (a dialog is
// kept within the screen).
void recordLayout(HWND window) {
  placed.clear();
  scroll = {0, 0};
  EnumChildWindows(window, recordControl, reinterpret_cast<LPARAM>(window));
  int areaTop = 0;
  for (const Placed& p : placed) {
    if (GetDlgCtrlID(p.control) == PROBLEMS_LABEL_ID) areaTop = p.rect.top;
  }
  RECT extent = {0x7fffffff, 0x7fffffff, 0, 0};
  for (Placed& p : placed) {
    p.workArea = areaTop > 0 && p.rect.top >= areaTop;
    if (p.workArea) {
      p.action = isButton(p.control);
      const int templateWidth = p.rect.right - p.rect.left;
      const int needed = textWidth(window, p.control) + unitsAcross(window, actionPadding);
      p.width = needed > templateWidth ? needed : templateWidth;
      continue;
    }
    extent.left = p.rect.left < extent.left ? p.rect.left : extent.left;
    extent.top = p.rect.top < extent.top ? p.rect.top : extent.top;
    extent.right = p.rect.right > extent.right ? p.rect.right : extent.right;
    extent.bottom = p.rect.bottom > extent.bottom ? p.rect.bottom : extent.bottom;
  }
  if (extent.right == 0) extent = {0, 0, 0, 0};
  firstForm = {extent.right + (extent.left > 0 ? extent.left : 0), extent.bottom + (extent.top > 0 ? extent.top : 0)};
  form = firstForm;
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
  const Placed* p = placeOf(child);
  if (p != nullptr && p->workArea) return;  // always in view
  RECT rect, client;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  GetClientRect(window, &client);
  int x = scroll.x, y = scroll.y;
  if (rect.bottom > viewHeight) y += rect.bottom - viewHeight + viewMargin;
  if (rect.top - (y - scroll.y) < 0) y = scroll.y + rect.top - viewMargin;
  if (rect.right > client.right) x += rect.right - client.right + viewMargin;
  if (rect.left - (x - scroll.x) < 0) x = scroll.x + rect.left - viewMargin;
  scrollTo(window, x, y);
}

int formViewHeight(HWND) { return viewHeight; }

std::vector<int> actionButtons() {
  std::vector<int> ids;
  for (const Placed& p : placed) {
    if (p.action) ids.push_back(GetDlgCtrlID(p.control));
  }
  return ids;
}
