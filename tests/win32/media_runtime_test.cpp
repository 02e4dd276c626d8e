// The media runtime of a sound or video quiz (atl.dll, its hosting function,
// COM) and its clean-up of the numbered temporary files; other quizzes leave
// all of it alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "media_test_support.h"
#include "ui/questions/media_runtime.h"
#include "windows_test_support.h"

namespace {

struct RuntimeCase {
  const char* name;
  int mediaKind;
  bool media;                   // loads atl.dll, starts COM, destroys the window
  const char* deletedExtension; // the numbered files that the clean-up deletes
};

class MediaRuntime : public testing::TestWithParam<RuntimeCase> {
 protected:
  void TearDown() override {
    for (int n = 1; n <= 100; ++n) {
      DeleteFileA(mediaFile(n, "mp3", "").c_str());
      DeleteFileA(mediaFile(n, "avi", "").c_str());
    }
    DeleteFileA("fobba.mp3");
  }
};

// Files in the current folder, as older versions left them there.
void createMediaFiles() {
  for (int n = 1; n <= 97; ++n) {
    writeFileBytes(mediaFile(n, "mp3", ""), "sound");
    writeFileBytes(mediaFile(n, "avi", ""), "video");
  }
  writeFileBytes("fobba.mp3", "left by an older version");
}

std::string temporaryFolder() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

bool isFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void expectRuntime(const RuntimeCase& c) {
  QuizOfKind quiz(c.mediaKind);
  ASSERT_FALSE(comInitialised());
  ASSERT_EQ(GetModuleHandleA("atl.dll"), nullptr) << "an earlier test left atl.dll loaded";
  createMediaFiles();

  startMediaRuntime();
  const std::string folder = mediaFolder();
  if (c.media) {
    // A folder of this run's own in the temporary folder, named as a prefix.
    EXPECT_EQ(folder.rfind(temporaryFolder() + "fobba-", 0), 0u) << folder;
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(isFolder(folder)) << folder;
    writeFileBytes(mediaFile(7, c.deletedExtension), "played");
  } else {
    EXPECT_EQ(folder, "");
  }
  EXPECT_EQ(atlModule != nullptr, c.media);
  EXPECT_EQ(GetModuleHandleA("atl.dll"), atlModule);
  EXPECT_EQ(comInitialised(), c.media);
  if (c.media) {
    EXPECT_EQ(reinterpret_cast<void*>(attachControl),
              reinterpret_cast<void*>(GetProcAddress(atlModule, "AtlAxAttachControl")));
    EXPECT_NE(attachControl, nullptr);
  } else {
    EXPECT_EQ(attachControl, nullptr);
  }

  HWND mainWindow = CreateWindowExA(0, "STATIC", "main window", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(mainWindow, nullptr);
  stopMediaRuntime(mainWindow);
  EXPECT_EQ(IsWindow(mainWindow) == FALSE, c.media);
  EXPECT_FALSE(comInitialised());
  EXPECT_EQ(atlModule, nullptr);
  EXPECT_EQ(attachControl, nullptr);
  EXPECT_EQ(GetModuleHandleA("atl.dll"), nullptr);

  if (c.media) {
    EXPECT_FALSE(isFolder(folder)) << "the run's folder goes with its files";
  }
  for (const char* extension : {"mp3", "avi"}) {
    const bool deleted = c.deletedExtension != nullptr && std::string(extension) == c.deletedExtension;
    for (int n = 1; n <= 96; ++n)
      EXPECT_EQ(fileExists(mediaFile(n, extension, "")), !deleted) << mediaFile(n, extension, "");
    EXPECT_TRUE(fileExists(mediaFile(97, extension, ""))) << "only questions 1 to 96 have media files";
  }
  EXPECT_TRUE(fileExists("fobba.mp3")) << "the main window deletes fobba.mp3, not the runtime";
  if (IsWindow(mainWindow)) DestroyWindow(mainWindow);
}

// On a thread of its own, so that COM there is started by the runtime or not at all.
TEST_P(MediaRuntime, StartsAndStopsOnlyForSoundAndVideo) {
  const RuntimeCase c = GetParam();
  runOnThreadWithoutInputMethod([&c] { expectRuntime(c); });
}

INSTANTIATE_TEST_SUITE_P(MediaKinds, MediaRuntime,
                         testing::Values(RuntimeCase{"Text", 0, false, nullptr},
                                         RuntimeCase{"Pictures", 1, false, nullptr},
                                         RuntimeCase{"Sound", 2, true, "mp3"},
                                         RuntimeCase{"Video", 3, true, "avi"},
                                         RuntimeCase{"UnknownKind", 4, false, nullptr}),
                         [](const testing::TestParamInfo<RuntimeCase>& info) { return std::string(info.param.name); });

}  // namespace
