// The real player on a PC whose own code page is not Windows-1252 (Polish,
// Russian, Japanese, or Windows' UTF-8 option), and with names of any
// characters: the texts show as written, an accented answer typed right is
// BRAVO, and the results file holds the bytes a French PC writes. Everything
// is read and typed through the W functions, so that the test itself goes
// through no code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vocabulary/ids.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

std::wstring fixture(const char* name) { return widePath(environmentOr("FOBBA_FIXTURES", ".") + "\\" + name); }

// The text once it reads want, or what it reads after a while.
std::wstring waitForText(HWND window, const std::wstring& want) {
  std::wstring text;
  for (int i = 0; i < 100 && (text = wideText(window)) != want; ++i) Sleep(50);
  return text;
}

bool exists(const std::wstring& name) { return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<HWND> childrenWithId(HWND parent, int id) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) == id) found.push_back(child);
  return found;
}

HWND headerPanelOf(HWND mainWindow) {
  HWND panel = nullptr;
  while ((panel = FindWindowExW(mainWindow, panel, L"#32770", nullptr)) != nullptr)
    if (!(GetWindowLongW(panel, GWL_STYLE) & WS_VSCROLL)) return panel;
  return nullptr;
}

// A player started from a path of any characters.
class Player {
 public:
  Player(const std::wstring& path, const std::wstring& folder) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process_))
      process_ = {};
  }
  ~Player() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  DWORD id() const { return process_.dwProcessId; }
  HWND mainWindow() { return waitForTopLevelWindow(process_.dwProcessId, "WindowsApp", 15000); }
  DWORD closeAndWait(HWND mainWindow) {
    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION process_ = {};
};

// Windows' "UTF-8 for worldwide language support" option, as a program sees
// it: a copy of the quiz whose manifest asks for the UTF-8 code page.
bool askForUtf8CodePage(const std::wstring& program) {
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return false;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  std::string manifest;
  if (found != nullptr) {
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (bytes != nullptr) manifest.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  const size_t end = manifest.find("</windowsSettings>");
  if (end == std::string::npos) return false;
  manifest.insert(end, "  <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"
                       "</activeCodePage>\n    ");
  HANDLE update = BeginUpdateResourceW(program.c_str(), FALSE);
  if (update == nullptr) return false;
  const bool replaced = UpdateResourceW(update, MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1),
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), &manifest[0],
                                        static_cast<DWORD>(manifest.size()));
  return EndUpdateResourceW(update, !replaced) && replaced;
}

// The answers file of a quiz called name in a work folder, which several
// Windows users may reach: the pupil's own.
std::wstring answersName(const std::wstring& name) { return name + L" - " + widePath(userName()) + L".txt"; }

// A fresh folder with a copy of a fixture quiz named name.exe, the UTF-8
// manifest put in when this run asks for it.
std::wstring quizCopy(const char* fixtureName, const std::string& folderName, const std::wstring& name) {
  const std::wstring folder = widePath(makeWorkFolder(folderName));
  const std::wstring program = folder + L"\\" + name + L".exe";
  DeleteFileW((folder + L"\\" + answersName(name)).c_str());
  if (!CopyFileW(fixture(fixtureName).c_str(), program.c_str(), FALSE)) return L"";
  if (std::getenv("FOBBA_UTF8_MANIFEST") != nullptr && !askForUtf8CodePage(program)) return L"";
  return program;
}

std::string runName() {
  const char* locale = std::getenv("LC_ALL");
  if (std::getenv("FOBBA_UTF8_MANIFEST") != nullptr) return "utf8";
  return locale != nullptr ? std::string(locale, 5) : "default";
}

// The run stands for the PC it says it does: without the locale generated,
// Wine would quietly stay on code page 1252 and every check below would pass.
TEST(CodePage, TheSystemCodePageIsTheOneAsked) {
  const char* expected = std::getenv("FOBBA_EXPECTED_ACP");
  if (expected == nullptr) GTEST_SKIP() << "this run keeps the default code page";
  EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
}

TEST(CodePage, TextQuizShowsJudgesAndSavesFrench) {
  const std::wstring folder = widePath(makeWorkFolder("code-page-text-" + runName()));
  const std::wstring program = quizCopy("text.exe", "code-page-text-" + runName(), L"capitales");
  ASSERT_FALSE(program.empty());
  Player player(program, folder);
  HWND mainWindow = player.mainWindow();
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(wideText(mainWindow), L"Capitales d'Europe");
  EXPECT_EQ(wideText(GetDlgItem(mainWindow, versionLabelId)).rfind(L"R\u00E9alis\u00E9 avec la version ", 0), 0u);
  HWND panel = questionPanelOf(mainWindow);
  ASSERT_NE(panel, nullptr);
  const std::vector<HWND> questions = childrenWithId(panel, questionTextId);
  ASSERT_EQ(questions.size(), 5u);
  EXPECT_EQ(wideText(questions[1]), L"Capitale de la Gr\u00E8" L"ce ?");
  EXPECT_EQ(wideText(questions[2]), L"Capitale de l\u2019Italie ?");
  EXPECT_EQ(wideText(questions[4]), L"Capitale de la Norv\u00E8ge ?");

  // A letter that code page 1252 lacks is no look-alike of one it has: "ROM"
  // and a Polish E with ogonek is not ROME.
  typeAndEnter(GetDlgItem(panel, answerFieldBase + 1), L"PARIS");
  typeAndEnter(GetDlgItem(panel, answerFieldBase + 2), L"ATH\u00C8NES");
  typeAndEnter(GetDlgItem(panel, answerFieldBase + 3), L"ROM\u0118");
  EXPECT_EQ(waitForText(GetDlgItem(panel, feedbackBoxBase + 1), L"BRAVO"), L"BRAVO");
  EXPECT_EQ(waitForText(GetDlgItem(panel, feedbackBoxBase + 2), L"BRAVO"), L"BRAVO");
  HWND third = GetDlgItem(panel, feedbackBoxBase + 3);
  for (int i = 0; i < 100 && wideText(third) == L"?"; ++i) Sleep(50);
  EXPECT_NE(wideText(third), L"?");
  EXPECT_NE(wideText(third), L"BRAVO");
  HWND header = headerPanelOf(mainWindow);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(waitForText(GetDlgItem(header, codeBoxId), L"GR-\u20AC" L"1"), L"GR-\u20AC" L"1");

  EXPECT_EQ(player.closeAndWait(mainWindow), 0u);
  EXPECT_EQ(fileBytes(folder + L"\\" + answersName(L"capitales")), "PARIS\r\nATH\xC8NES\r\nROM?\r\n\r\n\r\n");
}

TEST(CodePage, PictureQuizShowsJudgesAndSavesFrench) {
  const std::wstring folder = widePath(makeWorkFolder("code-page-pictures-" + runName()));
  const std::wstring program = quizCopy("pictures.exe", "code-page-pictures-" + runName(), L"formes");
  ASSERT_FALSE(program.empty());
  Player player(program, folder);
  HWND mainWindow = player.mainWindow();
  ASSERT_NE(mainWindow, nullptr);
  EXPECT_EQ(wideText(mainWindow), L"Formes \u00E0 l'\u00E9" L"cran");
  HWND header = headerPanelOf(mainWindow);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(wideText(GetDlgItem(header, titleId)), L"Formes \u00E0 l'\u00E9" L"cran");
  EXPECT_EQ(wideText(GetDlgItem(header, authorId)), L"\u00C9quipe Fobba");
  HWND panel = questionPanelOf(mainWindow);
  ASSERT_NE(panel, nullptr);

  typeAndEnter(GetDlgItem(panel, answerFieldBase + 5), L"\u00C9" L"CRAN");
  EXPECT_EQ(waitForText(GetDlgItem(panel, feedbackBoxBase + 5), L"BRAVO"), L"BRAVO");

  EXPECT_EQ(player.closeAndWait(mainWindow), 0u);
  EXPECT_EQ(fileBytes(folder + L"\\" + answersName(L"formes")), "\r\n\r\n\r\n\r\n\xC9" "CRAN\r\n");
}

// A quiz copied under a name of any script saves beside itself, under its
// own name.
TEST(AnyName, AQuizSavesBesideItselfUnderItsOwnName) {
  const std::wstring names[] = {
      L"R\u00E9vision-\u0395\u03BB\u03BB\u03AC\u03B4\u03B1",
      L"Pytania-\u0142\u00F3" L"d\u017A",
  };
  int n = 0;
  for (const std::wstring& name : names) {
    const std::string folderName = "any-name-" + std::to_string(++n);
    const std::wstring folder = widePath(makeWorkFolder(folderName));
    const std::wstring program = quizCopy("text.exe", folderName, name);
    ASSERT_FALSE(program.empty());
    Player player(program, folder);
    HWND mainWindow = player.mainWindow();
    ASSERT_NE(mainWindow, nullptr);
    HWND panel = questionPanelOf(mainWindow);
    ASSERT_NE(panel, nullptr);
    typeAndEnter(GetDlgItem(panel, answerFieldBase + 1), L"PARIS");
    EXPECT_EQ(waitForText(GetDlgItem(panel, feedbackBoxBase + 1), L"BRAVO"), L"BRAVO");
    EXPECT_EQ(player.closeAndWait(mainWindow), 0u);
    EXPECT_EQ(fileBytes(folder + L"\\" + answersName(name)), "PARIS\r\n\r\n\r\n\r\n\r\n") << n;
  }
}

// Sets an environment variable for the programs started while it lives.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const wchar_t* name, const std::wstring& value) : name_(name) {
    WCHAR old[MAX_PATH * 2] = {};
    had_ = GetEnvironmentVariableW(name, old, MAX_PATH * 2) > 0;
    old_ = old;
    SetEnvironmentVariableW(name, value.c_str());
  }
  ~EnvironmentSetting() { SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  const wchar_t* name_;
  std::wstring old_;
  bool had_ = false;
};

void press(HWND panel, int buttonId) {
  SendMessageTimeoutW(panel, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(panel, buttonId)), SMTO_ABORTIFHUNG, 10000, nullptr);
}

// A person whose user folder, and so temporary folder, is named in Greek:
// the sounds still play from the run's own folder, and nothing is left in
// the quiz's folder or there.
TEST(AnyName, ASoundQuizPlaysFromATemporaryFolderNamedInGreek) {
  const std::wstring folder = widePath(makeWorkFolder("greek-temp"));
  const std::wstring temporary = folder + L"\\\u0395\u03BB\u03AD\u03BD\u03B7";
  ASSERT_TRUE(CreateDirectoryW(temporary.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  const std::wstring program = quizCopy("sound.exe", "greek-temp", L"notes");
  ASSERT_FALSE(program.empty());
  EnvironmentSetting tmp(L"TMP", temporary);
  EnvironmentSetting temp(L"TEMP", temporary);
  Player player(program, folder);
  std::vector<SeenMessageBox> boxes;
  HWND mainWindow;
  const std::wstring media = temporary + L"\\fobba-" + std::to_wstring(player.id()) + L"-0";
  {
    MessageBoxWatcher watcher(player.id());
    mainWindow = player.mainWindow();
    ASSERT_NE(mainWindow, nullptr);
    HWND panel = questionPanelOf(mainWindow);
    ASSERT_NE(panel, nullptr);
    press(panel, playButtonBase + 1);
    EXPECT_GT(fileBytes(media + L"\\fobba1.mp3").size(), 1000u);
    press(panel, stopButtonBase + 1);
    press(panel, playButtonBase + 2);
    EXPECT_TRUE(exists(media + L"\\fobba2.mp3"));
    Sleep(300);
    boxes = watcher.seen();
  }
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  EXPECT_EQ(player.closeAndWait(mainWindow), 0u);
  EXPECT_FALSE(exists(media)) << "the run's folder goes with its files";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\fobba*").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a media file was left in the quiz's folder";
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

}  // namespace
