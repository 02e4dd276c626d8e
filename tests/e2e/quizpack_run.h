// quizpack run as a separate process by the end-to-end tests, in a folder of
// their own, its output and errors collected in a file.
#pragma once

#include <windows.h>

#include <string>

#include "player_process.h"
#include "windows_test_support.h"

constexpr DWORD quizpackTimeout = 60000;

inline std::string quizpack() { return environmentOr("FOBBA_QUIZPACK", "quizpack.exe"); }

// A quizpack run in folder, its output and errors collected in a file.
class QuizpackRun {
 public:
  QuizpackRun(const std::string& arguments, const std::string& folder) : log_(folder + "\\quizpack.log") {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE log = CreateFileA(log_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = log;
    startup.hStdError = log;
    std::string commandLine = "\"" + quizpack() + "\" " + arguments;
    if (!CreateProcessA(quizpack().c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &startup, &process_)) {
      process_ = {};
    }
    if (log != INVALID_HANDLE_VALUE) CloseHandle(log);
  }
  ~QuizpackRun() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  QuizpackRun(const QuizpackRun&) = delete;
  QuizpackRun& operator=(const QuizpackRun&) = delete;

  bool started() const { return process_.hProcess != nullptr; }
  DWORD exitCode() {
    if (WaitForSingleObject(process_.hProcess, quizpackTimeout) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }
  std::string messages() const { return readFileBytes(log_); }

 private:
  std::string log_;
  PROCESS_INFORMATION process_ = {};
};

