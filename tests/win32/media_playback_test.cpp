// Sound and video playback through the Windows Media Player control, hosted
// in a panel window of the test's own, with this test program's "IMG"
// resources (test_media.rc): real files played for real under Wine, given
// GStreamer and an audio device (scripts/with-wine-display.sh sets up a null
// ALSA device).
#include <gtest/gtest.h>

#include <windows.h>
#include <initguid.h>
#include <wmp.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "media_test_support.h"
#include "player_session.h"
#include "quiz/quiz_resources.h"
#include "ui/questions/media_playback.h"
#include "ui/questions/media_runtime.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"
#include "windows_test_support.h"

namespace {

std::string resourceBytes(int id) {
  const uint8_t* bytes = nullptr;
  DWORD size = 0;
  if (!findQuizResource("IMG", id, bytes, size)) return "";
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

bool positionHasMoved() {
  double position = 0;
  return mediaControls != nullptr && mediaControls->get_currentPosition(&position) == S_OK && position > 0;
}

// Pumps messages until the control's playback position passes zero: true
// when the file really plays. Bounded, so a file that never starts fails.
bool startsPlaying(int milliseconds = 5000) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    pumpMessages(50);
    if (positionHasMoved()) return true;
  }
  return false;
}

// The owner of every dialog window activated on this thread while it is set:
// a message box owned by a child window is owned by that window's top level.
std::vector<HWND> dialogOwners;

LRESULT CALLBACK recordDialogOwner(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    char name[16] = {};
    GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) dialogOwners.push_back(GetWindow(reinterpret_cast<HWND>(wParam), GW_OWNER));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A main window with a panel child, as the question panel sits in MainWindow.
struct PanelWindows {
  PanelWindows() {
    mainWindow = CreateWindowExA(0, "STATIC", "main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    panel = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 50, 380, 200, mainWindow, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  }
  ~PanelWindows() {
    if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
  }
  HWND mainWindow, panel;
};

std::vector<SeenMessageBox> setUpWatched(HWND panel) {
  MessageBoxWatcher watcher;
  dialogOwners.clear();
  HHOOK hook = SetWindowsHookExA(WH_CBT, recordDialogOwner, nullptr, GetCurrentThreadId());
  setUpMediaPlayer(panel);
  UnhookWindowsHookEx(hook);
  pumpMessages(20);
  return watcher.seen();
}

void press(HWND panel, int buttonId) { onMediaCommand(panel, MAKEWPARAM(buttonId, BN_CLICKED)); }

TEST(MediaPlayerControl, IdentitiesFromTheToolchainsHeaderAreTheControls) {
  CLSID player;
  IID playerInterface;
  ASSERT_EQ(CLSIDFromString(L"{6BF52A52-394A-11D3-B153-00C04F79FAA6}", &player), S_OK);
  ASSERT_EQ(IIDFromString(L"{6BF52A4F-394A-11D3-B153-00C04F79FAA6}", &playerInterface), S_OK);
  EXPECT_TRUE(IsEqualCLSID(CLSID_WindowsMediaPlayer, player));
  EXPECT_TRUE(IsEqualIID(IID_IWMPPlayer, playerInterface));
}

struct KindCase {
  const char* name;
  int mediaKind;
  const char* extension;
  int first, second;  // questions with a file each
  int unplayable;     // a question whose file is no sound or video
  int withoutFile;    // a question without a resource
};

// A sound or video quiz with the runtime started and the player set up in a
// panel; the tear-down is the player's own shutdown.
class Playback : public testing::TestWithParam<KindCase> {
 protected:
  void SetUp() override {
    removeMediaFiles();
    resourceModule = nullptr;
    startMediaRuntime();
    setUpMessages_ = setUpWatched(windows_.panel);
    watcher_ = std::make_unique<MessageBoxWatcher>();
  }

  void TearDown() override {
    releaseMediaPlayer();
    stopMediaRuntime(windows_.mainWindow);
    EXPECT_TRUE(watcher_->seen().empty()) << "unexpected message box: " << watcher_->seen()[0].text;
    watcher_.reset();
    removeMediaFiles();
  }

  std::string file(int number) const { return mediaFile(number, GetParam().extension); }
  std::string otherFile(int number) const {
    return mediaFile(number, std::string(GetParam().extension) == "mp3" ? "avi" : "mp3");
  }
  void press(int buttonId) { ::press(windows_.panel, buttonId); }

  QuizOfKind quiz_{GetParam().mediaKind};
  PanelWindows windows_;
  std::vector<SeenMessageBox> setUpMessages_;
  std::unique_ptr<MessageBoxWatcher> watcher_;
};

TEST_P(Playback, SetUpHostsTheControlInAnEmptyChildWindow) {
  EXPECT_TRUE(setUpMessages_.empty());
  EXPECT_FALSE(playerMissing);
  ASSERT_NE(mediaPlayer, nullptr);
  ASSERT_NE(mediaControls, nullptr);
  HWND host = GetDlgItem(windows_.panel, playerHostId);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host, playerHost);
  char name[16] = {};
  GetClassNameA(host, name, sizeof name);
  EXPECT_STREQ(name, "Static");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(host, GWL_STYLE)), 0x50800000u);
  RECT rect = childRect(windows_.panel, host);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 0);
  EXPECT_EQ(rect.bottom, 0);
  EXPECT_EQ(currentMediaNumber, 0);

  IWMPSettings* settings = nullptr;
  ASSERT_EQ(mediaPlayer->get_settings(&settings), S_OK);
  VARIANT_BOOL autoStart = VARIANT_TRUE;
  EXPECT_EQ(settings->get_autoStart(&autoStart), S_OK);
  EXPECT_EQ(autoStart, VARIANT_FALSE) << "playback is started by play, never by setting the URL";
  settings->Release();
}

TEST_P(Playback, PlayingAnotherQuestionDeletesTheFirstFileAndPlaysTheSecond) {
  const KindCase c = GetParam();
  press(playButtonBase + c.first);
  EXPECT_EQ(currentMediaNumber, c.first);
  EXPECT_EQ(readFileBytes(file(c.first)), resourceBytes(mediaResourceBase + c.first));
  EXPECT_TRUE(startsPlaying());

  press(playButtonBase + c.second);
  EXPECT_EQ(currentMediaNumber, c.second);
  EXPECT_FALSE(fileExists(file(c.first)));
  ASSERT_TRUE(fileExists(file(c.second)));
  EXPECT_EQ(readFileBytes(file(c.second)), resourceBytes(mediaResourceBase + c.second));
  EXPECT_NE(resourceBytes(mediaResourceBase + c.first), resourceBytes(mediaResourceBase + c.second));
  EXPECT_FALSE(fileExists(otherFile(c.second)));
  EXPECT_TRUE(startsPlaying());
}

TEST_P(Playback, AnyStopButtonStopsTheCurrentFileAndDeletesIt) {
  const KindCase c = GetParam();
  press(playButtonBase + c.second);
  ASSERT_TRUE(startsPlaying());
  press(stopButtonBase + 1);
  EXPECT_FALSE(fileExists(file(c.second)));
  EXPECT_FALSE(positionHasMoved());
  EXPECT_EQ(currentMediaNumber, c.second);

  // Played again, the file is written afresh.
  press(playButtonBase + c.second);
  EXPECT_EQ(readFileBytes(file(c.second)), resourceBytes(mediaResourceBase + c.second));
  EXPECT_TRUE(startsPlaying());
}

TEST_P(Playback, StopBeforeAnyPlayDeletesNothing) {
  const KindCase c = GetParam();
  writeFileBytes(file(c.first), "an older file");
  press(stopButtonBase + c.first);
  EXPECT_EQ(readFileBytes(file(c.first)), "an older file");
  EXPECT_EQ(currentMediaNumber, 0);
}

TEST_P(Playback, QuestionWithoutFileStopsTheCurrentOneAndBecomesCurrent) {
  const KindCase c = GetParam();
  press(playButtonBase + c.first);
  ASSERT_TRUE(fileExists(file(c.first)));
  press(playButtonBase + c.withoutFile);
  EXPECT_FALSE(fileExists(file(c.first)));
  EXPECT_FALSE(fileExists(file(c.withoutFile)));
  EXPECT_EQ(currentMediaNumber, c.withoutFile);
}

TEST_P(Playback, ButtonsBeyondQuestion96AndOtherCommandsDoNothing) {
  const KindCase c = GetParam();
  press(playButtonBase + c.first);
  ASSERT_TRUE(fileExists(file(c.first)));
  for (WPARAM command : {WPARAM{6000}, WPARAM{7000}, WPARAM{6097}, WPARAM{6100}, WPARAM{7097}, WPARAM{7200},
                         WPARAM{9900}, MAKEWPARAM(playButtonBase + c.second, BN_SETFOCUS),
                         MAKEWPARAM(stopButtonBase + c.first, BN_KILLFOCUS)}) {
    onMediaCommand(windows_.panel, command);
    EXPECT_EQ(currentMediaNumber, c.first) << command;
    EXPECT_TRUE(fileExists(file(c.first))) << command;
  }
  EXPECT_FALSE(fileExists(file(c.second)));
}

// Under Wine a failed automatic start used to break the next play; the next
// file must play all the same.
TEST_P(Playback, AFileThatCannotBePlayedDoesNotSpoilTheNext) {
  const KindCase c = GetParam();
  press(playButtonBase + c.unplayable);
  EXPECT_EQ(readFileBytes(file(c.unplayable)), resourceBytes(mediaResourceBase + c.unplayable));
  EXPECT_FALSE(startsPlaying(500));
  press(playButtonBase + c.second);
  EXPECT_FALSE(fileExists(file(c.unplayable)));
  EXPECT_TRUE(startsPlaying());
}

std::string currentUrl() {
  BSTR url = nullptr;
  if (mediaPlayer == nullptr || mediaPlayer->get_URL(&url) != S_OK || url == nullptr) return "";
  char text[MAX_PATH * 2] = {};
  WideCharToMultiByte(CP_ACP, 0, url, -1, text, sizeof text, nullptr, nullptr);
  SysFreeString(url);
  return text;
}

// Files are written into the run's own folder in the temporary folder and
// handed to the control by their full path.
TEST_P(Playback, FilesGoToTheRunsTemporaryFolderByFullPath) {
  const KindCase c = GetParam();
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  press(playButtonBase + c.first);
  EXPECT_EQ(file(c.first).rfind(std::string(temporary) + "fobba-", 0), 0u) << file(c.first);
  EXPECT_EQ(currentUrl(), file(c.first));
  EXPECT_FALSE(fileExists(mediaFile(c.first, c.extension, ""))) << "nothing is written to the current folder";
}

// A file that cannot be written whole is never played: the person is told,
// and whatever holds that name keeps it.
TEST_P(Playback, AFileThatCannotBeWrittenIsToldAndNeverPlayed) {
  const KindCase c = GetParam();
  watcher_.reset();
  writeFileBytes(file(c.second), "held");
  HANDLE held = CreateFileA(file(c.second).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::vector<SeenMessageBox> boxes;
  {
    MessageBoxWatcher watcher;
    press(playButtonBase + c.second);
    pumpMessages(100);
    boxes = watcher.seen();
  }
  EXPECT_EQ(currentMediaNumber, c.second);
  EXPECT_NE(currentUrl(), file(c.second));
  EXPECT_FALSE(startsPlaying(300));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Information");
  EXPECT_EQ(boxes[0].text, c.mediaKind == 2 ? "Impossible de charger le fichier audio."
                                            : "Impossible de charger le fichier vid\xE9o.");
  watcher_ = std::make_unique<MessageBoxWatcher>();
  press(playButtonBase + c.first);
  EXPECT_EQ(currentMediaNumber, c.first);
  EXPECT_TRUE(startsPlaying());
  CloseHandle(held);
  EXPECT_EQ(readFileBytes(file(c.second)), "held");
}

TEST_P(Playback, ShutdownWhilePlayingLeavesNoFileBehind) {
  const KindCase c = GetParam();
  press(playButtonBase + c.first);
  ASSERT_TRUE(startsPlaying());
  releaseMediaPlayer();  // as the player's shutdown does first
  stopMediaRuntime(windows_.mainWindow);
  EXPECT_FALSE(fileExists(file(c.first)));
  EXPECT_FALSE(fileExists(mediaFolder())) << "the run's folder goes with its files";
  EXPECT_FALSE(IsWindow(windows_.mainWindow));
  EXPECT_EQ(mediaPlayer, nullptr);
  EXPECT_EQ(mediaControls, nullptr);
}

INSTANTIATE_TEST_SUITE_P(MediaKinds, Playback,
                         testing::Values(KindCase{"Sound", 2, "mp3", 3, 5, 7, 4},
                                         KindCase{"Video", 3, "avi", 13, 15, 17, 14}),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A video made by the build for a fixture quiz, started by the play button of
// the player's own question panel: the control under Wine plays only videos
// that have a sound track as well.
TEST(FixtureVideo, PlayButtonOfTheQuestionPanelPlaysTheQuizsVideo) {
  removeMediaFiles();
  std::string folder;
  {
    PlayerSession session(fixturePath("video.exe"));
    folder = mediaFolder();
    ASSERT_NE(folder, "");
    ASSERT_NE(session.mainWindow(), nullptr);
    EXPECT_TRUE(session.startMessages().empty());
    ASSERT_NE(mediaControls, nullptr);
    const std::string video = resourceBytes(mediaResourceBase + 1);
    ASSERT_FALSE(video.empty());
    MessageBoxWatcher watcher;
    SendMessageA(questionPanel, WM_COMMAND, MAKEWPARAM(playButtonBase + 1, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(questionPanel, playButtonBase + 1)));
    EXPECT_EQ(currentMediaNumber, 1);
    EXPECT_EQ(readFileBytes(mediaFile(1, "avi")), video);
    EXPECT_TRUE(startsPlaying());
    for (const SeenMessageBox& box : watcher.seen()) ADD_FAILURE() << "message box: " << box.caption << ": " << box.text;
  }
  EXPECT_FALSE(fileExists(mediaFile(1, "avi", folder)));
  EXPECT_FALSE(fileExists(folder)) << "the run's folder is removed at shutdown";
  removeMediaFiles();
}

// While a question of a video quiz plays, the control's host window sits in
// that question's band above its answers, scrolls with the panel, and goes
// when the playback stops. (Wine's control draws the video in a window of its
// own; where the picture shows inside the host only Windows can tell.)
TEST(FixtureVideo, TheVideoShowsInTheBandOfTheQuestionThatPlays) {
  removeMediaFiles();
  PlayerSession session(fixturePath("video.exe"));
  ASSERT_NE(playerHost, nullptr);
  setClientSize(session.mainWindow(), 528, 337);  // the first size, too small for the whole row
  pumpMessages(20);
  auto expectInBandOf = [](int question) {
    RECT play = childRect(questionPanel, GetDlgItem(questionPanel, playButtonBase + question));
    RECT answer = childRect(questionPanel, GetDlgItem(questionPanel, answerFieldBase + question));
    RECT host = childRect(questionPanel, playerHost);
    EXPECT_TRUE(IsWindowVisible(playerHost)) << question;
    EXPECT_EQ(host.left, play.left) << question;
    EXPECT_EQ(host.top, play.top - 205) << question;
    EXPECT_EQ(host.right - host.left, 260) << question;
    EXPECT_EQ(host.bottom - host.top, 200) << question;
    EXPECT_LE(host.bottom, answer.top) << question;
  };
  auto click = [](int id) {
    SendMessageA(questionPanel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(questionPanel, id)));
  };
  click(playButtonBase + 2);
  expectInBandOf(2);
  SendMessageA(questionPanel, WM_HSCROLL, SB_PAGERIGHT, 0);
  SendMessageA(questionPanel, WM_VSCROLL, scrollWheelDown, 0);
  ASSERT_GT(GetScrollPos(questionPanel, SB_HORZ), 0);
  ASSERT_GT(GetScrollPos(questionPanel, SB_VERT), 0);
  expectInBandOf(2);
  click(playButtonBase + 3);
  expectInBandOf(3);
  click(stopButtonBase + 1);
  EXPECT_FALSE(IsWindowVisible(playerHost)) << "stopped, the video goes";
}

// Without the control the person is told once, and every play hands the file
// to the shell. The prefix the tests run in knows no program for .mp3 files,
// so the shell opens nothing: what is checked is the message, the file
// written for the shell, and a stop button that does nothing.
void expectShellPlayback(bool comStarted) {
  QuizOfKind quiz(2);
  PanelWindows windows;
  removeMediaFiles();
  resourceModule = nullptr;
  HMODULE atl = nullptr;
  if (comStarted) {
    startMediaRuntime();
    attachControl = nullptr;
  } else {
    ASSERT_FALSE(comInitialised());
    atl = LoadLibraryA("atl.dll");
    attachControl =
        reinterpret_cast<AttachControlFunction>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxAttachControl")));
  }

  const std::vector<SeenMessageBox> boxes = setUpWatched(windows.panel);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Information");
  // The box says what is missing and how to add it, in French.
  for (const char* part : {"Windows Media Player n'est pas install\xE9", "Windows Media Player Legacy",
                           "Media Feature Pack", "Fonctionnalit\xE9s facultatives"})
    EXPECT_NE(boxes[0].text.find(part), std::string::npos) << part << " missing from: " << boxes[0].text;
  ASSERT_EQ(dialogOwners.size(), 1u);
  EXPECT_EQ(dialogOwners[0], windows.mainWindow) << "the box belongs to the panel's window";
  EXPECT_TRUE(playerMissing);
  EXPECT_EQ(mediaPlayer, nullptr);
  EXPECT_EQ(mediaControls, nullptr);
  EXPECT_NE(GetDlgItem(windows.panel, playerHostId), nullptr);

  {
    MessageBoxWatcher watcher;
    press(windows.panel, playButtonBase + 3);
    EXPECT_EQ(readFileBytes(mediaFile(3, "mp3")), resourceBytes(mediaResourceBase + 3));
    press(windows.panel, stopButtonBase + 3);
    EXPECT_TRUE(fileExists(mediaFile(3, "mp3"))) << "without the control, stop leaves the file to the shell's program";
    press(windows.panel, playButtonBase + 5);
    EXPECT_FALSE(fileExists(mediaFile(3, "mp3")));
    EXPECT_EQ(readFileBytes(mediaFile(5, "mp3")), resourceBytes(mediaResourceBase + 5));
    EXPECT_EQ(currentMediaNumber, 5);
    pumpMessages(50);
    for (const SeenMessageBox& box : watcher.seen()) ADD_FAILURE() << "message box: " << box.caption << ": " << box.text;
  }

  if (comStarted) {
    releaseMediaPlayer();
    stopMediaRuntime(windows.mainWindow);
  } else {
    releaseMediaPlayer();
    attachControl = nullptr;
    FreeLibrary(atl);
  }
  removeMediaFiles();
}

TEST(MissingPlayer, WithoutTheHostingFunctionFilesGoToTheShell) { expectShellPlayback(true); }

TEST(MissingPlayer, WithoutComFilesGoToTheShell) {
  runOnThreadWithoutInputMethod([] { expectShellPlayback(false); });
}

TEST(MediaCommands, AreIgnoredOutsideSoundAndVideoQuizzes) {
  removeMediaFiles();
  resourceModule = nullptr;
  for (int kind : {0, 1, 4}) {
    QuizOfKind quiz(kind);
    PanelWindows windows;
    press(windows.panel, playButtonBase + 3);
    press(windows.panel, stopButtonBase + 3);
    EXPECT_FALSE(fileExists(mediaFile(3, "mp3"))) << kind;
    EXPECT_FALSE(fileExists(mediaFile(3, "avi"))) << kind;
    EXPECT_EQ(currentMediaNumber, 0) << kind;
  }
}

}  // namespace
