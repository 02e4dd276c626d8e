// Small helpers for the picture, media runtime and playback tests: the COM
// state of this thread, a Quiz of a given kind, and the numbered media files.
#pragma once

#include <windows.h>
#include <imm.h>
#include <objbase.h>

#include <functional>
#include <string>
#include <thread>

#include "quiz/quiz.h"

inline bool comInitialised() {
  APTTYPE type;
  APTTYPEQUALIFIER qualifier;
  return CoGetApartmentType(&type, &qualifier) != CO_E_NOTINITIALIZED;
}

// Runs body on a thread of its own whose COM state is its own: a thread that
// makes windows gets COM from the input method (Wine's imm32 does as Windows
// does), so the input method is turned off there first.
inline void runOnThreadWithoutInputMethod(const std::function<void()>& body) {
  std::thread thread([&body] {
    ImmDisableIME(0);
    body();
  });
  thread.join();
}

// Puts a fresh Quiz of the given media kind in currentQuiz for one test and
// restores what was there before.
class QuizOfKind {
 public:
  explicit QuizOfKind(int mediaKind) : previous_(currentQuiz), quiz_(new Quiz()) {
    quiz_->mediaKind = mediaKind;
    currentQuiz = quiz_;
  }
  ~QuizOfKind() {
    currentQuiz = previous_;
    delete quiz_;
  }
  QuizOfKind(const QuizOfKind&) = delete;
  QuizOfKind& operator=(const QuizOfKind&) = delete;

 private:
  Quiz* previous_;
  Quiz* quiz_;
};

// The folder of the current quiz's temporary media files: this run's own
// folder once the media runtime has made it, otherwise "" (the current folder).
inline std::string mediaFolder() {
  char folder[MAX_PATH * 2] = {};
  if (currentQuiz != nullptr)
    WideCharToMultiByte(CP_ACP, 0, currentQuiz->mediaDirectory, -1, folder, sizeof folder, nullptr, nullptr);
  return folder;
}

// "fobba<n>.<extension>" in folder, by default the current quiz's media folder.
inline std::string mediaFile(int number, const char* extension, const std::string& folder = mediaFolder()) {
  return folder + "fobba" + std::to_string(number) + "." + extension;
}

// Deletes every numbered media file a test may have left, 1 to 100, in the
// current folder and in the quiz's media folder.
inline void removeMediaFiles() {
  for (const std::string& folder : {std::string(), mediaFolder()}) {
    for (int n = 1; n <= 100; ++n) {
      DeleteFileA(mediaFile(n, "mp3", folder).c_str());
      DeleteFileA(mediaFile(n, "avi", folder).c_str());
    }
  }
}
