// Answers as pupils type them, in the real player: a tablet's apostrophe, an
// accent typed apart from its letter (pasted from a Mac or a PDF), a ligature
// typed as two letters, another accepted spelling. Typed and read back through
// the W functions, so that the test itself goes through no code page; the
// answers file's bytes say what the player kept.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "vocabulary/ids.h"
#include "player_process.h"
#include "windows_test_support.h"

namespace {

// The box's text once it is no longer "?", or "?" after a while.
std::wstring verdictOf(HWND box) {
  std::wstring text;
  for (int i = 0; i < 100 && (text = wideText(box)) == L"?"; ++i) Sleep(50);
  return text;
}

struct Typed {
  std::wstring text;
  std::wstring verdict;
};

// Types each answer into its field of a copy of the fixture, checks the
// verdicts and returns the answers file the player wrote as it closed.
std::string typeIntoQuiz(const char* fixture, const std::vector<Typed>& answers) {
  const std::string name = std::string(fixture).substr(0, std::string(fixture).find('.'));
  const std::string folder = makeWorkFolder("typed-" + name);
  DeleteFileA((folder + "\\" + pupilAnswersName("quiz")).c_str());
  PlayerProcess player(environmentOr("FOBBA_FIXTURES", ".") + "\\" + fixture, folder, "quiz.exe");
  HWND mainWindow = player.waitForMainWindow();
  if (mainWindow == nullptr) return "(no window)";
  HWND panel = questionPanelOf(mainWindow);
  if (panel == nullptr) return "(no panel)";
  for (size_t k = 0; k < answers.size(); ++k) {
    const int field = answerFieldBase + 1 + static_cast<int>(k);
    typeAndEnter(GetDlgItem(panel, field), answers[k].text);
    EXPECT_EQ(verdictOf(GetDlgItem(panel, field + feedbackOffset)), answers[k].verdict) << "field " << k + 1;
  }
  EXPECT_EQ(player.closeAndWait(mainWindow), 0u);
  return fileBytes(widePath(folder + "\\" + pupilAnswersName("quiz")));
}

// A quiz that states only accented capitals, as quizzes did before the other
// options: the accent typed apart is composed all the same; the tablet's
// apostrophe and the ligature typed as two letters are not the teacher's.
TEST(TypedAnswers, AQuizThatGradesSpellingComposesAccentsOnly) {
  const std::string saved = typeIntoQuiz("typed-exact.exe", {
                                                                {L"oeil", L"Presque"},
                                                                {L"l\u2019\u00E9" L"cole", L"Quasiment"},
                                                                {L"e\u0301" L"cole", L"BRAVO"},
                                                                {L"la loire", L"Trop long"},
                                                            });
  EXPECT_EQ(saved, "oeil\r\nl\x92\xE9" "cole\r\n\xE9" "cole\r\nla loire\r\n");
}

// A quiz that states alike apostrophes, optional accents and several
// spellings takes each as the teacher's answer.
TEST(TypedAnswers, AQuizThatSaysSoTakesEveryWayOfTypingTheAnswer) {
  const std::string saved = typeIntoQuiz("typed-alike.exe", {
                                                                {L"oeil", L"BRAVO"},
                                                                {L"l\u2019\u00E9" L"cole", L"BRAVO"},
                                                                {L"E\u0301" L"COLE", L"BRAVO"},
                                                                {L"la loire", L"BRAVO"},
                                                            });
  EXPECT_EQ(saved, "oeil\r\nl\x92\xE9" "cole\r\n\xC9" "COLE\r\nla loire\r\n");
}

}  // namespace
