// Helpers shared by the Win32 and end-to-end tests: pumping messages, finding
// the windows of a process, and answering the message boxes it raises.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Dispatches the messages of this thread for about the given time, offering
// each to the dialog manager of dialog when one is given, as the player's loop does.
void pumpMessages(int milliseconds, HWND dialog = nullptr);

// The first visible top-level window of process processId with the class name;
// null if none.
HWND findTopLevelWindow(DWORD processId, const char* className);

// Waits up to timeout for such a window.
HWND waitForTopLevelWindow(DWORD processId, const char* className, int timeoutMilliseconds);

struct SeenMessageBox {
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;  // the texts of its visible buttons, in order
};

// Reads a message box's caption and text, then presses the button (OK unless
// told otherwise). For a dialog of the program's own, the text is that of its
// first static control with a text.
SeenMessageBox answerMessageBox(HWND box, int button = IDOK);

// Watches, on a thread of its own, for the message boxes of one process and
// answers each one with the button, so that a test never hangs on a modal box.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(DWORD processId = GetCurrentProcessId(), int button = IDOK);
  // Each box in turn gets the next of buttons; the boxes after them the last.
  MessageBoxWatcher(DWORD processId, std::vector<int> buttons);
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  std::vector<SeenMessageBox> seen();

 private:
  void watch();

  DWORD processId_;
  std::vector<int> buttons_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenMessageBox> seen_;
  std::thread thread_;
};

// Reads a whole file; empty when it cannot be read.
std::string readFileBytes(const std::string& name);
bool fileExists(const std::string& name);
void writeFileBytes(const std::string& name, const std::string& bytes);
