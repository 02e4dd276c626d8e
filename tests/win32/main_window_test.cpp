// The main window of the player, its start-up and its close, in process.
#include <gtest/gtest.h>

#include <windows.h>

#include "answers/results_file.h"
#include "app/main_window.h"
#include "app/player.h"
#include "player_session.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

namespace {

// Starts the player inside the test process and reads its windows back through Win32 calls: class,
// caption, styles, geometry, colours and icon. Most tests let a PlayerSession start the player,
// then look at its main window and at the globals headerPanel, questionPanel and labelBrush, which
// start-up has filled in. The layout tests resize the client area or send WM_SIZE and compare the
// children's rectangles with fixed offsets from its edges. The last test calls startPlayer itself
// with an unsuitable module, and so has to clear up windows, class and quit messages on its own.
TEST(MainWindow, ClassIsRegisteredAsDescribed) {
  PlayerSession session;
  // A Unicode class: what the keyboard types reaches the player as typed, on
  // any code page. Read through the A form, its procedure would be a thunk.
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"WindowsApp", &windowClass));
  EXPECT_TRUE(IsWindowUnicode(session.mainWindow()));
  EXPECT_EQ(windowClass.style, static_cast<UINT>(CS_DBLCLKS));
  // A class background given as a system colour is the colour's index plus one: COLOR_SCROLLBAR is
  // 0, which alone would mean no background brush.
  EXPECT_EQ(windowClass.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1));
  EXPECT_EQ(windowClass.lpfnWndProc, mainWindowProc);
  EXPECT_EQ(windowClass.cbClsExtra, 0);
  EXPECT_EQ(windowClass.cbWndExtra, 0);
  EXPECT_EQ(windowClass.lpszMenuName, nullptr);
}

TEST(MainWindow, WithoutQuizShowsDefaultCaptionAfterOneMessage) {
  PlayerSession session;
  ASSERT_NE(session.mainWindow(), nullptr);
  char caption[64] = {};
  GetWindowTextA(session.mainWindow(), caption, sizeof caption);
  EXPECT_STREQ(caption, "nom du fobba");
  // An assertion, not an expectation: the lines below index the first message.
  ASSERT_EQ(session.startMessages().size(), 1u);
  EXPECT_EQ(session.startMessages()[0].caption, "Fobba");
  // The literal is split because a hex escape takes in all the hex digits that follow, and the c
  // of "cryptage" is one.
  EXPECT_EQ(session.startMessages()[0].text, "Erreur dans le d\xE9" "cryptage des reponses");
  EXPECT_EQ(GetWindowLongA(session.mainWindow(), GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(IsWindowVisible(session.mainWindow()));
}

// Centred on the whole desktop rectangle, taskbar included, with halves cut off: on a desktop of
// 1024 x 768 the window's left is (1024 - 544) / 2 = 240 and its top (768 - 375) / 2 = 196.
TEST(MainWindow, IsCentredOnTheDesktopAt544By375) {
  PlayerSession session;
  RECT desktop, window;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(session.mainWindow(), &window);
  EXPECT_EQ(window.right - window.left, 544);
  EXPECT_EQ(window.bottom - window.top, 375);
  EXPECT_EQ(window.left, desktop.left + ((desktop.right - desktop.left) - 544) / 2);
  EXPECT_EQ(window.top, desktop.top + ((desktop.bottom - desktop.top) - 375) / 2);
}

TEST(MainWindow, PanelsComeFromTheirTemplates) {
  PlayerSession session;
  ASSERT_NE(headerPanel, nullptr);
  ASSERT_NE(questionPanel, nullptr);
  char name[16];
  GetClassNameA(questionPanel, name, sizeof name);
  // #32770 is the system's window class for dialogs, which shows that the panel was made as a
  // dialog and not from a class of the player's own.
  EXPECT_STREQ(name, "#32770");
  EXPECT_EQ(GetParent(headerPanel), session.mainWindow());
  EXPECT_EQ(GetParent(questionPanel), session.mainWindow());
  LONG questionStyle = GetWindowLongA(questionPanel, GWL_STYLE);
  LONG headerStyle = GetWindowLongA(headerPanel, GWL_STYLE);
  for (LONG bit : {WS_CHILD, WS_BORDER, WS_VSCROLL, WS_HSCROLL}) EXPECT_EQ(questionStyle & bit, bit);
  EXPECT_EQ(headerStyle & (WS_CHILD | WS_BORDER), WS_CHILD | WS_BORDER);
  EXPECT_EQ(headerStyle & (WS_VSCROLL | WS_HSCROLL), 0);
  EXPECT_TRUE(IsWindowVisible(headerPanel));
  EXPECT_TRUE(IsWindowVisible(questionPanel));
}

// Sizes of the client area, without the frame and caption.
struct LayoutCase {
  int clientWidth, clientHeight;
};

class MainWindowLayout : public testing::TestWithParam<LayoutCase> {};

// The width of the label's text in the label's own font, measured apart.
int versionTextWidth(HWND label) {
  HDC context = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(context, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size = {};
  GetTextExtentPoint32A(context, versionText, lstrlenA(versionText), &size);
  SelectObject(context, old);
  DeleteDC(context);
  // The measure above holds for the label only if the label draws with this same font.
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
  return size.cx;
}

// With a client area of 528 x 337 the question panel is 517 x 269 and covers rows 50 to 318. The
// header covers rows 2 to 50, so the two panels share row 50, where their borders coincide. The
// label starts at row 321 and ends one row above the bottom.
TEST_P(MainWindowLayout, PanelsAndLabelFollowTheClientArea) {
  PlayerSession session;
  const LayoutCase c = GetParam();
  setClientSize(session.mainWindow(), c.clientWidth, c.clientHeight);
  RECT client;
  GetClientRect(session.mainWindow(), &client);
  // The expectations below are worked out from the requested size, so the test stops here if the
  // window did not take it.
  ASSERT_EQ(client.right, c.clientWidth);
  ASSERT_EQ(client.bottom, c.clientHeight);

  RECT question = childRect(session.mainWindow(), questionPanel);
  EXPECT_EQ(question.left, 5);
  EXPECT_EQ(question.top, 50);
  EXPECT_EQ(question.right - question.left, c.clientWidth - 11);
  EXPECT_EQ(question.bottom - question.top, c.clientHeight - 68);
  RECT header = childRect(session.mainWindow(), headerPanel);
  EXPECT_EQ(header.left, 5);
  EXPECT_EQ(header.top, 2);
  EXPECT_EQ(header.right - header.left, c.clientWidth - 11);
  EXPECT_EQ(header.bottom - header.top, 49);
  // The label ends 5 pixels from the right edge and is as wide as its text.
  HWND versionLabel = GetDlgItem(session.mainWindow(), versionLabelId);
  RECT label = childRect(session.mainWindow(), versionLabel);
  EXPECT_EQ(label.right, c.clientWidth - 5);
  EXPECT_EQ(label.top, c.clientHeight - 16);
  EXPECT_EQ(label.right - label.left, versionTextWidth(versionLabel));
  EXPECT_GT(label.right - label.left, 140) << "wider than the box that cut the text";
  EXPECT_EQ(label.bottom - label.top, 15);
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, MainWindowLayout,
                         testing::Values(LayoutCase{528, 337}, LayoutCase{700, 480}, LayoutCase{300, 120}));

// Minimising and restoring are the WM_SIZE messages they bring: under Wine
// without a window manager, a real minimise goes through an X icon window whose
// teardown now and then aborts the test process.
TEST(MainWindow, MinimisingKeepsTheLayoutAndRestoringRedoesIt) {
  PlayerSession session;
  setClientSize(session.mainWindow(), 528, 337);
  RECT before = childRect(session.mainWindow(), questionPanel);
  // The message carries a client area of 0 x 0. A layout computed from that would give the panel a
  // negative width and height, so its size has to stay as it was.
  SendMessageA(session.mainWindow(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
  RECT minimised = childRect(session.mainWindow(), questionPanel);
  EXPECT_EQ(minimised.right - minimised.left, before.right - before.left);
  EXPECT_EQ(minimised.bottom - minimised.top, before.bottom - before.top);
  // The panel is shrunk by hand first. Without this its size would still be right from before, and
  // the checks below would pass even if restoring did nothing.
  SetWindowPos(questionPanel, nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOMOVE);
  SendMessageA(session.mainWindow(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(528, 337));
  RECT restored = childRect(session.mainWindow(), questionPanel);
  EXPECT_EQ(restored.left, 5);
  // 528 - 11 = 517, and 337 - 68 = 269 for the height.
  EXPECT_EQ(restored.right - restored.left, 517);
  EXPECT_EQ(restored.bottom - restored.top, 269);
  ShowWindow(session.mainWindow(), SW_MAXIMIZE);
  pumpMessages(20);
  RECT client;
  GetClientRect(session.mainWindow(), &client);
  RECT maximised = childRect(session.mainWindow(), questionPanel);
  // The maximised size depends on the screen, so the expected values come from the client area as
  // it is now.
  EXPECT_EQ(maximised.right - maximised.left, client.right - 11);
  EXPECT_EQ(maximised.bottom - maximised.top, client.bottom - 68);
}

TEST(MainWindow, VersionLabelTextAndColours) {
  PlayerSession session;
  HWND label = GetDlgItem(session.mainWindow(), versionLabelId);
  ASSERT_NE(label, nullptr);
  char text[64] = {};
  GetWindowTextA(label, text, sizeof text);
  EXPECT_EQ(std::string(text), std::string("R\xE9" "alis\xE9 avec la version 2.1.4  "));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));

  HDC context = CreateCompatibleDC(nullptr);
  // Start values that differ from the expected ones, so that a handler which leaves the context
  // alone is noticed.
  SetTextColor(context, RGB(10, 20, 30));
  SetBkMode(context, OPAQUE);
  LRESULT brush = SendMessageA(session.mainWindow(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                               reinterpret_cast<LPARAM>(label));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), labelBrush);
  EXPECT_EQ(GetTextColor(context), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(context), TRANSPARENT) << "the text shows on the label's own colour, not on a white cell";
  LOGBRUSH colour;
  ASSERT_TRUE(GetObjectA(labelBrush, sizeof colour, &colour));
  EXPECT_EQ(colour.lbColor, RGB(212, 208, 200));

  // The other half of the rule: for a window that is not the label the answer is 0 and the context
  // keeps its text colour.
  SetTextColor(context, RGB(10, 20, 30));
  EXPECT_EQ(SendMessageA(session.mainWindow(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(context),
                         reinterpret_cast<LPARAM>(headerPanel)), 0);
  EXPECT_EQ(GetTextColor(context), RGB(10, 20, 30));
  DeleteDC(context);
}

TEST(MainWindow, BigIconIsTheQuestionIcon) {
  PlayerSession session;
  // Icons loaded with a null instance are shared by the system, so loading the same one again
  // gives the same handle and the two can be compared directly.
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(session.mainWindow(), WM_GETICON, ICON_BIG, 0)),
            LoadIconA(nullptr, IDI_QUESTION));
}

TEST(MainWindow, CloseWritesTheResultsFileRemovesFobbaMp3AndPostsQuit) {
  const std::string name = resultsName();
  EXPECT_EQ(name, "win32_tests.txt");
  // A results file left by an earlier run would make the existence check after the close pass for
  // nothing.
  DeleteFileA(name.c_str());
  writeFileBytes("fobba.mp3", "ID3");
  PlayerSession session;
  session.close();
  MSG quit;
  // Taken off the queue as well as checked: the queue belongs to the thread and outlives this
  // session, so a quit message left there could end a later test's message loop.
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0u);
  // Closing saves and posts the quit message but does not destroy the window, which is why the
  // session can be closed again below.
  EXPECT_TRUE(IsWindow(session.mainWindow()));
  EXPECT_TRUE(fileExists(name));
  EXPECT_EQ(readFileBytes(name), "");  // a quiz without questions has no lines
  EXPECT_FALSE(fileExists("fobba.mp3"));
  session.close();  // a second close, with no fobba.mp3 left, is no error
  EXPECT_TRUE(fileExists(name));
  DeleteFileA(name.c_str());
}

// A module without the panel templates: the header panel cannot be made, and
// the player says so instead of running without it.
TEST(MainWindow, APanelThatCannotBeMadeIsReportedAndStartFails) {
  // This module is loaded in every Win32 process, and GetModuleHandleA adds no reference to it, so
  // there is nothing to free.
  HINSTANCE withoutTemplates = GetModuleHandleA("kernel32.dll");
  ASSERT_NE(withoutTemplates, nullptr);
  HWND window;
  std::vector<SeenMessageBox> boxes;
  {
    MessageBoxWatcher watcher;
    window = startPlayer(withoutTemplates);
    pumpMessages(50);
    // Copied out because the watcher ends with this block, while the checks come after it.
    boxes = watcher.seen();
  }
  EXPECT_EQ(window, nullptr);
  ASSERT_EQ(boxes.size(), 2u);  // the missing quiz, then the window
  EXPECT_EQ(boxes[1].caption, "Fobba information");
  EXPECT_EQ(boxes[1].text, "Erreur dans la cr\xE9" "ation de la fen\xEAtre principale");
  // The start can fail after the main window was made, and startPlayer then returns no handle to
  // it, so it is looked up by its class. It has to go before the class is unregistered below,
  // which fails while a window of the class exists.
  HWND made = FindWindowA(mainWindowClass, nullptr);
  if (made != nullptr) DestroyWindow(made);
  shutDownPlayer(nullptr);
  // The class was registered for the module handed to startPlayer, so it is removed with that same
  // handle and not the test program's.
  UnregisterClassA(mainWindowClass, withoutTemplates);
  MSG quit;
  // Empties the queue of however many quit messages the failed start and the clean-up left, none
  // included, so that the next test starts without one.
  while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace
