// A quiz never takes a library from its own folder: a stray atl.dll beside a
// sound quiz (in Downloads, on a class share) stays unloaded, and the quiz
// still plays with the system's. Wine prefers its built-in atl.dll, which would
// hide the fault, so these tests run (in a CTest test of their own) with native
// libraries preferred for atl, and so do the quizzes they start.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "player_process.h"
#include "windows_test_support.h"

namespace {

constexpr int playButton = 6001;
const char plantedName[] = "atl.dll";
const char markName[] = "planted-atl.mark";

std::string plantedLibrary() { return environmentOr("FOBBA_PLANTED_ATL", "planted\\atl.dll"); }

std::string soundQuiz() { return environmentOr("FOBBA_EXAMPLES", ".") + std::string("\\dictee.exe"); }

// Wine shows a process its load-order overrides in its environment.
bool nativeAtlPreferred() {
  char overrides[512] = {};
  DWORD length = GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
  return length > 0 && length < sizeof overrides && std::strncmp(overrides, "atl=n", 5) == 0;
}

#define SKIP_UNLESS_NATIVE_ATL_PREFERRED() \
  if (!nativeAtlPreferred()) GTEST_SKIP() << "needs WINEDLLOVERRIDES=atl=n,b (CTest test e2e_planted_library)"

// A folder holding the planted library and no mark yet.
std::string plantedFolder(const std::string& name) {
  std::string work = makeWorkFolder(name);
  EXPECT_TRUE(CopyFileA(plantedLibrary().c_str(), (work + "\\" + plantedName).c_str(), FALSE));
  DeleteFileA((work + "\\" + markName).c_str());
  return work;
}

// Without this, a missing mark would prove nothing: this process runs with the
// same preference, so loading the planted atl.dll by its path gives the mark.
TEST(PlantedLibrary, LeavesItsMarkWhenLoaded) {
  SKIP_UNLESS_NATIVE_ATL_PREFERRED();
  std::string work = plantedFolder("planted-control");
  HMODULE planted = LoadLibraryA((work + "\\" + plantedName).c_str());
  ASSERT_NE(planted, nullptr);
  EXPECT_TRUE(fileExists(work + "\\" + markName));
  FreeLibrary(planted);
}

TEST(PlantedLibrary, SoundQuizBesideItLoadsTheSystemOneAndPlays) {
  SKIP_UNLESS_NATIVE_ATL_PREFERRED();
  std::string work = plantedFolder("planted-atl");
  PlayerProcess process(soundQuiz(), work, "dictee.exe");
  ASSERT_TRUE(process.started());
  std::vector<SeenMessageBox> boxes;
  HWND mainWindow;
  {
    MessageBoxWatcher watcher(process.id());
    mainWindow = process.waitForMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    HWND panel = questionPanelOf(mainWindow);
    ASSERT_NE(panel, nullptr);
    // A player that cannot be made or hosted is reported in a message box.
    SendMessageTimeoutA(panel, WM_COMMAND, MAKEWPARAM(playButton, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(panel, playButton)), SMTO_ABORTIFHUNG, 10000, nullptr);
    Sleep(300);
    boxes = watcher.seen();
  }
  EXPECT_TRUE(boxes.empty()) << boxes[0].caption << ": " << boxes[0].text;
  EXPECT_EQ(process.closeAndWait(mainWindow), 0u);
  EXPECT_FALSE(fileExists(work + "\\" + markName)) << "the quiz loaded the atl.dll beside it";
}

}  // namespace
