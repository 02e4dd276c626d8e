// Saving and creating in a folder that takes no file (refusing_folder.sh makes
// it immutable, as a school's locked folder): each message says so and names
// the folder, and none guesses at another program.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor_files.h"
#include "editor_ids.h"
#include "editor_session.h"
#include "editor_state.h"
#include "quiz_building.h"
#include "windows_test_support.h"

namespace {

class RefusingFolder : public testing::Test {
 protected:
  void SetUp() override {
    const char* name = std::getenv("FOBBA_REFUSING_FOLDER");
    if (name == nullptr) GTEST_SKIP() << "run by refusing_folder.sh, which makes the folder";
    folder = std::filesystem::absolute(name).wstring();
    std::wstring probe = folder + L"\\essai.tmp";
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      GTEST_SKIP() << "the folder takes files: chattr +i needs root";
    }
  }
  std::wstring folder;
};

TEST_F(RefusingFolder, SavingAndCreatingSayThatTheFolderTakesNoFile) {
  EditorSession session;
  type(TITLE_EDIT_ID, L"Ferm\u00E9");
  press(ADD_BUTTON_ID);
  type(QUESTION_EDIT_ID, L"Oui ?");
  type(ANSWER_EDIT_ID, L"OUI");
  const std::string folderName = narrowPath(folder);
  {
    MessageBoxWatcher watcher;
    EXPECT_FALSE(saveQuizTo(folder + L"\\ferme.quiz"));
    ASSERT_EQ(watcher.seen().size(), 1u);
    const std::string text = watcher.seen()[0].text;
    EXPECT_NE(text.find("vous n\x92" "avez pas le droit d\x92\xE9" "crire dans le dossier \xAB " + folderName), std::string::npos)
        << text;
    EXPECT_EQ(text.find("antivirus"), std::string::npos) << text;
  }
  {
    MessageBoxWatcher watcher;
    ASSERT_TRUE(startBuild(folder + L"\\ferme.exe", false));
    waitForBuild();
    ASSERT_EQ(watcher.seen().size(), 1u);
    const std::string text = watcher.seen()[0].text;
    EXPECT_NE(text.find("pas le droit d\x92\xE9" "crire dans le dossier \xAB " + folderName), std::string::npos) << text;
    EXPECT_EQ(text.find("antivirus"), std::string::npos) << text;
  }
}

}  // namespace
