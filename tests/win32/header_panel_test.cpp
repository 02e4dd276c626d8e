// The header panel: its controls, their re-layout, fonts, colours, the link
// cursor, the "Sauver" button and the release of what the panel owns.
#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "answers/results_file.h"
#include "app/main_window.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "ui/header/header_panel.h"
#include "vocabulary/ids.h"

namespace {

enum class FontKind { link, gui, title, score, none };

struct Box {
  int x, y, width, height;
};

struct ControlCase {
  int id;
  const char* windowClass;
  LONG style;  // besides WS_CHILD | WS_VISIBLE
  Box made;    // at creation
  bool followsRightEdge;
  FontKind font;
};

// In creation order. Boxes of the controls that follow the right edge are
// computed from the panel's client width by relaidBox.
const ControlCase controls[] = {
    {linkId, "Static", SS_NOTIFY, {736, 5, 115, 18}, true, FontKind::link},
    {byLabelId, "Static", 0, {736, 25, 27, 18}, true, FontKind::gui},
    {authorId, "Static", SS_NOPREFIX, {763, 25, 85, 18}, true, FontKind::gui},
    {saveButtonId, "Button", 0, {666, 25, 55, 18}, true, FontKind::gui},
    {headlineId, "Static", SS_NOPREFIX, {110, 20, 490, 27}, true, FontKind::gui},
    {titleId, "Static", SS_NOPREFIX | SS_WORDELLIPSIS, {110, 2, 260, 18}, true, FontKind::title},
    {codeLabelId, "Static", 0, {7, 29, 36, 15}, false, FontKind::gui},
    {scoreLabelId, "Static", SS_CENTER, {10, 1, 80, 20}, false, FontKind::score},
    {codeBoxId, "Edit", ES_READONLY | ES_AUTOHSCROLL, {44, 29, 53, 16}, false, FontKind::gui},
    {scoreSeparatorId, "Static", WS_BORDER, {0, 26, 100, 1}, false, FontKind::none},
    {leftSeparatorId, "Static", WS_BORDER, {100, 0, 1, 50}, false, FontKind::none},
    {rightSeparatorId, "Static", WS_BORDER, {730, 0, 1, 50}, true, FontKind::none},
};

Box relaidBox(int id, int w) {
  switch (id) {
    case linkId: return {w - 134, 0, 115, 18};
    case byLabelId: return {w - 134, 25, 26, 18};
    case authorId: return {w - 107, 25, 105, 18};
    case saveButtonId: return {w - 204, 25, 55, 18};
    case headlineId: return {110, 20, w - 324, 27};
    case titleId: return {110, 2, w - 260, 18};
    case rightSeparatorId: return {w - 145, 0, 1, 50};
    default: return {};
  }
}

int clientWidth(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client.right;
}

std::string windowText(HWND window) {
  char text[300] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

void expectBox(HWND panel, int id, const Box& expected) {
  RECT rect = childRect(panel, GetDlgItem(panel, id));
  EXPECT_EQ(rect.left, expected.x) << "control " << id;
  EXPECT_EQ(rect.top, expected.y) << "control " << id;
  EXPECT_EQ(rect.right - rect.left, expected.width) << "control " << id;
  EXPECT_EQ(rect.bottom - rect.top, expected.height) << "control " << id;
}

// The moved controls where the re-layout puts them for client width w, the others where they were made.
void expectLayout(HWND panel, int w) {
  for (const ControlCase& c : controls) expectBox(panel, c.id, c.followsRightEdge ? relaidBox(c.id, w) : c.made);
}

HFONT fontOf(HWND panel, int id) {
  return reinterpret_cast<HFONT>(SendDlgItemMessageA(panel, id, WM_GETFONT, 0, 0));
}

// The panel's brush, as the dialog manager gets it for the panel's background.
HBRUSH panelBrush(HWND panel) {
  HDC context = CreateCompatibleDC(nullptr);
  LRESULT brush =
      SendMessageA(panel, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(panel));
  DeleteDC(context);
  return reinterpret_cast<HBRUSH>(brush);
}

HFONT expectedFont(FontKind kind) {
  switch (kind) {
    case FontKind::link: return nullptr;  // checked on its own
    case FontKind::gui: return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    case FontKind::title: return currentQuiz->titleFont;
    case FontKind::score: return currentQuiz->scoreFont;
    case FontKind::none: return nullptr;
  }
  return nullptr;
}

// Checks id, class, style, text and font of every control, and that they were
// made in the order of the table (the dialog keeps creation order until a
// re-layout brings the moved controls to the top).
void expectControls(HWND panel, const std::vector<std::string>& texts, bool checkOrder) {
  HWND child = GetWindow(panel, GW_CHILD);
  for (size_t i = 0; i < std::size(controls); ++i) {
    const ControlCase& c = controls[i];
    HWND control = GetDlgItem(panel, c.id);
    ASSERT_NE(control, nullptr) << "control " << c.id;
    if (checkOrder) {
      EXPECT_EQ(child, control) << "control " << c.id << " out of creation order";
      child = GetWindow(child, GW_HWNDNEXT);
    }
    char name[32] = {};
    GetClassNameA(control, name, sizeof name);
    EXPECT_EQ(lstrcmpiA(name, c.windowClass), 0) << "control " << c.id << " is a " << name;
    EXPECT_EQ(GetWindowLongA(control, GWL_STYLE), WS_CHILD | WS_VISIBLE | c.style) << "control " << c.id;
    EXPECT_EQ(GetWindowLongA(control, GWL_EXSTYLE), 0) << "control " << c.id;
    EXPECT_EQ(windowText(control), texts[i]) << "control " << c.id;
    if (c.font == FontKind::link) {
      EXPECT_NE(fontOf(panel, c.id), nullptr);
    } else {
      EXPECT_EQ(fontOf(panel, c.id), expectedFont(c.font)) << "control " << c.id;
    }
  }
  if (checkOrder) {
    // Then the line that shows only while the answers cannot be saved.
    EXPECT_EQ(child, GetDlgItem(panel, saveStatusId)) << "the save status line comes last";
    EXPECT_FALSE(IsWindowVisible(child));
    if (child != nullptr) child = GetWindow(child, GW_HWNDNEXT);
    EXPECT_EQ(child, nullptr) << "the panel has more than thirteen controls";
  }
}

std::vector<std::string> expectedTexts(const char* author, const char* headline, const char* title,
                                       const char* score) {
  return {FOBBA_WEBSITE, "Par :", author, "Sauver", headline, title, " Code :", score, "", "", "", ""};
}

// A second header panel beside the player's own, made like the player makes
// it but never sized by the main window, so it keeps its creation geometry.
HWND createStandalonePanel(HWND parent) {
  return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(headerPanelTemplate), parent,
                            headerPanelProc, 0);
}

TEST(HeaderPanel, MakesItsControlsInOrderFromTheQuizAtCreation) {
  PlayerSession session;
  copyText(currentQuiz->title, "Capitales");
  copyText(currentQuiz->author, "Jos\xE9 Martin");
  copyText(currentQuiz->headline, "Trouvez la capitale de chaque pays");
  currentQuiz->questionCount = 12;
  // CreateWindowEx sends WM_SIZE before WM_INITDIALOG has made any control.
  HWND panel = createStandalonePanel(session.mainWindow());
  currentQuiz->questionCount = 0;
  ASSERT_NE(panel, nullptr);
  expectControls(panel,
                 expectedTexts("Jos\xE9 Martin", "Trouvez la capitale de chaque pays", "Capitales", " 0 / 12"),
                 true);
  for (const ControlCase& c : controls) expectBox(panel, c.id, c.made);
  DestroyWindow(panel);
}

TEST(HeaderPanel, PlayerPanelAfterStartUpWithoutQuiz) {
  PlayerSession session;
  ASSERT_NE(headerPanel, nullptr);
  EXPECT_EQ(currentQuiz->headerPanelWindow, headerPanel);
  expectControls(headerPanel, expectedTexts(" createur", "", "nom du fobba", " 0 / 0"), false);
  // The main window's first WM_SIZE has moved the right-hand block already.
  expectLayout(headerPanel, clientWidth(headerPanel));
}

TEST(HeaderPanel, RightHandBlockFollowsTheClientWidth) {
  PlayerSession session;
  for (int mainWidth : {900, 640}) {
    setClientSize(session.mainWindow(), mainWidth, 337);
    int w = clientWidth(headerPanel);
    // 11 pixels narrower than the main window's client area, less a 1-pixel border each side.
    ASSERT_EQ(w, mainWidth - 13);
    expectLayout(headerPanel, w);
    // The layout comes from the client area, whatever the message says.
    SendMessageA(headerPanel, WM_SIZE, SIZE_RESTORED, MAKELPARAM(5000, 3));
    expectLayout(headerPanel, w);
  }
}

TEST(HeaderPanel, LinkFontIsThreeQuartersOfTheLinkHeightUnderlined) {
  PlayerSession session;
  HFONT font = fontOf(headerPanel, linkId);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font, currentQuiz->titleFont);
  EXPECT_NE(font, currentQuiz->scoreFont);
  LOGFONTA actual = {};
  ASSERT_EQ(GetObjectA(font, sizeof actual, &actual), static_cast<int>(sizeof actual));
  EXPECT_EQ(actual.lfHeight, -13);  // -(18 * 3 / 4), truncated
  EXPECT_EQ(actual.lfWeight, FW_NORMAL);
  EXPECT_EQ(actual.lfUnderline, TRUE);
  // Everything else as zero as the LOGFONTA it was made from.
  EXPECT_EQ(actual.lfWidth, 0);
  EXPECT_EQ(actual.lfEscapement, 0);
  EXPECT_EQ(actual.lfOrientation, 0);
  EXPECT_EQ(actual.lfItalic, 0);
  EXPECT_EQ(actual.lfStrikeOut, 0);
  EXPECT_EQ(actual.lfCharSet, 0);
  EXPECT_EQ(actual.lfOutPrecision, 0);
  EXPECT_EQ(actual.lfClipPrecision, 0);
  EXPECT_EQ(actual.lfQuality, 0);
  EXPECT_EQ(actual.lfPitchAndFamily, 0);
  EXPECT_STREQ(actual.lfFaceName, "");
}

struct ColourCase {
  int id;
  bool panelBrush;  // answered with headerBrush in transparent mode; otherwise FALSE, nothing changed
  COLORREF text;    // text colour afterwards
};

LRESULT ctlColorStatic(HWND panel, HDC context, HWND control) {
  return SendMessageA(panel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control));
}

TEST(HeaderPanel, ColoursOfThePanelAndItsStatics) {
  PlayerSession session;
  HDC context = CreateCompatibleDC(nullptr);
  HBRUSH brush = panelBrush(headerPanel);
  ASSERT_NE(brush, nullptr);
  LOGBRUSH colour;
  ASSERT_EQ(GetObjectA(brush, sizeof colour, &colour), static_cast<int>(sizeof colour));
  EXPECT_EQ(colour.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(colour.lbColor, static_cast<COLORREF>(0x00FF8080));

  const COLORREF before = RGB(0x30, 0x20, 0x10);
  const ColourCase cases[] = {
      {linkId, true, 0x00FF3232},
      {byLabelId, true, before},
      {scoreLabelId, true, before},
      {codeBoxId, true, before},  // a read-only edit asks with WM_CTLCOLORSTATIC
      {scoreSeparatorId, false, before},
      {rightSeparatorId, false, before},
  };
  for (const ColourCase& c : cases) {
    HWND control = GetDlgItem(headerPanel, c.id);
    SetBkMode(context, OPAQUE);
    SetTextColor(context, before);
    // The dialog procedure's own answer: FALSE hands the control to the
    // dialog manager's default colours.
    INT_PTR answer = headerPanelProc(headerPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                                     reinterpret_cast<LPARAM>(control));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), c.panelBrush ? brush : nullptr) << "control " << c.id;
    EXPECT_EQ(GetBkMode(context), c.panelBrush ? TRANSPARENT : OPAQUE) << "control " << c.id;
    EXPECT_EQ(GetTextColor(context), c.text) << "control " << c.id;
    // What the control gets through the dialog window.
    LRESULT received = ctlColorStatic(headerPanel, context, control);
    EXPECT_EQ(received == reinterpret_cast<LRESULT>(brush), c.panelBrush) << "control " << c.id;
    EXPECT_NE(received, 0) << "control " << c.id;
  }
  // A static of another window, with an id outside 20..32.
  HWND versionLabel = GetDlgItem(session.mainWindow(), versionLabelId);
  EXPECT_EQ(headerPanelProc(headerPanel, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                            reinterpret_cast<LPARAM>(versionLabel)),
            FALSE);
  EXPECT_NE(ctlColorStatic(headerPanel, context, versionLabel), reinterpret_cast<LRESULT>(brush));
  DeleteDC(context);
}

TEST(HeaderPanel, HandCursorOverTheLinkOnly) {
  PlayerSession session;
  HCURSOR hand = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(linkCursorResource));
  ASSERT_NE(hand, nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(hand, &info));
  EXPECT_EQ(info.xHotspot, 6u);
  EXPECT_EQ(info.yHotspot, 0u);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);

  // What the system sends when the pointer moves over a control.
  const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  for (int id : {linkId, byLabelId, authorId, saveButtonId, codeBoxId, rightSeparatorId}) {
    HWND control = GetDlgItem(headerPanel, id);
    SetCursor(nullptr);
    LRESULT handled = SendMessageA(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), overClient);
    HCURSOR shown = GetCursor();
    if (id == linkId) {
      EXPECT_TRUE(handled);
      EXPECT_EQ(shown, hand);
    } else {
      EXPECT_NE(shown, hand) << "control " << id;
      EXPECT_EQ(shown, reinterpret_cast<HCURSOR>(GetClassLongPtrA(control, GCLP_HCURSOR))) << "control " << id;
    }
  }
  SetCursor(nullptr);
  SendMessageA(headerPanel, WM_SETCURSOR, reinterpret_cast<WPARAM>(headerPanel), overClient);
  EXPECT_NE(GetCursor(), hand);
}

TEST(HeaderPanel, SauverWritesTheTypedAnswersAsF2Does) {
  const std::string name = resultsName();
  DeleteFileA(name.c_str());
  PlayerSession session;
  // Two answer fields in the question panel, as a two-question quiz has them.
  currentQuiz->questionCount = 2;
  currentQuiz->answersPerQuestion = 1;
  for (int k = 1; k <= 2; ++k) {
    CreateWindowExA(0, "Edit", k == 1 ? "Paris" : "Rome", WS_CHILD, 0, 0, 50, 20, questionPanel,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(answerFieldBase + k)), GetModuleHandleA(nullptr),
                    nullptr);
  }
  SendDlgItemMessageA(headerPanel, saveButtonId, BM_CLICK, 0, 0);
  currentQuiz->questionCount = 0;
  EXPECT_EQ(readFileBytes(name), "Paris\r\nRome\r\n");
  DeleteFileA(name.c_str());
}

TEST(HeaderPanel, DestroyingReleasesTheBrushAndLinkFontOnly) {
  HGDIOBJ playerBrush = nullptr;
  HGDIOBJ playerLinkFont = nullptr;
  {
    PlayerSession session;
    playerBrush = panelBrush(headerPanel);
    playerLinkFont = fontOf(headerPanel, linkId);
    HWND panel = createStandalonePanel(session.mainWindow());
    ASSERT_NE(panel, nullptr);
    HGDIOBJ brush = panelBrush(panel);
    HGDIOBJ linkFont = fontOf(panel, linkId);
    ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    ASSERT_EQ(GetObjectType(linkFont), static_cast<DWORD>(OBJ_FONT));
    ASSERT_NE(brush, playerBrush);

    EXPECT_TRUE(DestroyWindow(panel));
    EXPECT_FALSE(IsWindow(panel));
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_EQ(GetObjectType(linkFont), 0u);
    // What the panel borrowed stays with its owners; the other panel keeps its own.
    EXPECT_EQ(GetObjectType(currentQuiz->titleFont), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(currentQuiz->scoreFont), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(playerBrush), static_cast<DWORD>(OBJ_BRUSH));
  }
  // The player's shutdown destroys its panel the same way.
  EXPECT_EQ(GetObjectType(playerBrush), 0u);
  EXPECT_EQ(GetObjectType(playerLinkFont), 0u);
}

}  // namespace
