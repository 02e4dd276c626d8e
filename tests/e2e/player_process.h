// Runs a copy of the player as a separate process in a work folder of its own.
#pragma once

#include <windows.h>

#include <string>

class PlayerProcess {
 public:
  // Copies player to workFolder\exeName and starts it there.
  PlayerProcess(const std::string& player, const std::string& workFolder, const std::string& exeName);
  // Starts the program at path, already in place, with workFolder as its current folder.
  PlayerProcess(const std::string& path, const std::string& workFolder);
  // Starts the program at path with one argument (quoted), as the shell opens a file with it.
  PlayerProcess(const std::string& path, const std::string& workFolder, const std::string& argument, bool);
  // Starts the program at path, a full path that may be longer than MAX_PATH,
  // with workFolder (shorter than MAX_PATH) as its current folder.
  PlayerProcess(const std::wstring& path, const std::string& workFolder);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  bool started() const { return process_.hProcess != nullptr; }
  DWORD id() const { return process_.dwProcessId; }
  HWND waitForMainWindow(int timeoutMilliseconds = 15000);
  // Exit code after WM_CLOSE, or STILL_ACTIVE when it did not end in time.
  DWORD closeAndWait(HWND mainWindow, int timeoutMilliseconds = 20000);
  // Exit code once the process has ended by itself, or STILL_ACTIVE.
  DWORD waitForExit(int timeoutMilliseconds = 20000);
  // Ends the process at once, as a crash or a power cut would.
  void kill();

 private:
  void start(const std::string& path, const std::string& workFolder, const std::string& argument = "");
  void startPastThePathLimit(const std::wstring& path, const std::wstring& workFolder);
  PROCESS_INFORMATION process_ = {};
};

std::string windowText(HWND window);

// The same through the W functions, so that a test goes through no code page:
// a window's text, an ASCII name widened, one WM_CHAR per character typed and
// then Enter, and a file's bytes ("(missing)" when it cannot be opened).
std::wstring wideText(HWND window);
std::wstring widePath(const std::string& ascii);
void typeAndEnter(HWND field, const std::wstring& text);
std::string fileBytes(const std::wstring& name);
// The question panel: the main window's child dialog with a vertical scroll bar.
HWND questionPanelOf(HWND mainWindow);
// The folder in which the player with that process id writes its temporary media files.
std::string mediaFolderOf(DWORD processId);
// The media files the player wrote in that folder: one for each sound or video it started.
int mediaFilesIn(const std::string& folder);
std::string environmentOr(const char* name, const char* fallback);
std::string makeWorkFolder(const std::string& name);
// The Windows user the tests run as.
std::string userName();
// The work folders lie on a fixed drive outside the user's profile, where
// several Windows users may reach them: each pupil has QUIZ - USER.txt there.
std::string pupilAnswersName(const std::string& quizName);
// Where the quiz program (or another program with the same packed texts)
// keeps the answers of quizName when its folder cannot: the pupil's
// Documents\Fobba, under the name and the first digits of its identity.
std::string documentsAnswersOf(const std::string& program, const std::string& quizName);

// The dialog a player raises when it cannot save the answers: a top-level
// dialog of the process with the caption "Fobba"; null if none came in time.
HWND waitForSaveQuestion(DWORD processId, int timeoutMilliseconds = 10000);
// Its message, and a press on one of its buttons.
std::string saveQuestionText(HWND dialog);
void pressDialogButton(HWND dialog, int buttonId);
