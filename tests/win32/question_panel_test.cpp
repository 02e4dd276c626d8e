// The question panel built from fixture quizzes: its controls, the answers
// restored from the results file, the verdicts, the score and the code.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "answers/results_file.h"
#include "app/main_window.h"
#include "player_session.h"
#include "quiz/quiz.h"
#include "ui/questions/answer_field.h"
#include "ui/questions/judgement_view.h"
#include "ui/questions/question_panel.h"
#include "vocabulary/ids.h"

namespace {

// One field judged as leaving it judges it, without the answers being kept.
void judgeAnswerField(HWND panel, int fieldId) {
  TypedAnswer typed;
  readTypedAnswer(panel, fieldId, typed);
  judgeTypedAnswer(panel, typed, nullptr);
}

// The name is cut to the 31 characters the buffer holds, and a failed call leaves it zeroed, so
// the result is then an empty string.
std::string classOf(HWND control) {
  char name[32] = {};
  GetClassNameA(control, name, sizeof name);
  return name;
}

// The ASSERT leaves only this helper, so a missing control is reported with its id and the calling
// test goes on to its next line.
void expectControl(int id, const char* className, LONG style, int x, int y, int width, int height,
                   const std::string& text) {
  HWND control = GetDlgItem(questionPanel, id);
  ASSERT_NE(control, nullptr) << id;
  EXPECT_STRCASEEQ(classOf(control).c_str(), className) << id;
  // An edit control trades WS_BORDER for a border of its own drawing.
  LONG ignored = WS_VISIBLE | (classOf(control) == "Edit" ? WS_BORDER : 0);
  // The ignored bits are set on both sides, so they compare equal whatever the control has. A
  // hidden hint of style 0x40000081 still matches an expected 0x50000081; visibility has to be
  // checked apart.
  EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) | ignored, style | ignored) << id;
  RECT r = childRect(questionPanel, control);
  EXPECT_EQ(r.left, x) << id;
  EXPECT_EQ(r.top, y) << id;
  EXPECT_EQ(r.right - r.left, width) << id;
  EXPECT_EQ(r.bottom - r.top, height) << id;
  EXPECT_EQ(textOf(questionPanel, id), text) << id;
}

std::string header(int id) { return textOf(headerPanel, id); }

TEST(QuestionPanel, TextLayoutRowsAndRestoredVerdicts) {
  // The file holds one answer per line, in field order. The blank third line leaves field 4003
  // empty, the last answer needs no line end, and field 4005, which has no line at all, is empty
  // too.
  QuizSession quiz("text.exe", "paris\r\nATHENES\r\n\r\nvarsovi");
  ASSERT_EQ(currentQuiz->questionCount, 5);
  // Ids are a base plus a number from 1: 4000 for the answer fields and 5000 for their verdicts.
  // Rows are 25 apart from 5, so question 4 stands at 5 + 3 * 25 = 80.
  expectControl(3000, "Static", 0x50800281, 50, 5, 550, 20, "Capitale de la France ?");
  expectControl(4001, "Edit", 0x50810281, 610, 5, 100, 20, "paris");
  expectControl(5001, "Static", 0x50800201, 720, 5, 100, 20, "BRAVO");
  expectControl(4002, "Edit", 0x50810281, 610, 30, 100, 20, "ATHENES");
  expectControl(5002, "Static", 0x50800201, 720, 30, 100, 20, "Quasiment");  // the \xC8 is not E
  expectControl(5003, "Static", 0x50800201, 720, 55, 100, 20, "?");
  expectControl(4004, "Edit", 0x50810281, 610, 80, 100, 20, "varsovi");
  expectControl(5004, "Static", 0x50800201, 720, 80, 100, 20, "Quasiment");
  expectControl(4005, "Edit", 0x50810281, 610, 105, 100, 20, "");
  EXPECT_EQ(GetDlgItem(questionPanel, 4006), nullptr);
  // The verdict boxes end at 720 + 100 = 820, so the content reaches 30 further. The last row ends
  // at 105 + 20 = 125, 5 short of the height.
  EXPECT_EQ(contentWidth, 850);
  EXPECT_EQ(contentHeight, 5 + 25 * 5);
  // Only "paris" scores: a "Quasiment" earns nothing. The leading space is part of the text
  // compared.
  EXPECT_EQ(header(scoreLabelId), " 1 / 5");
  EXPECT_EQ(header(codeBoxId), "FR-75");

  // The label is looked up by its text, and its id is then checked on the control found.
  HWND number = FindWindowExA(questionPanel, nullptr, "Static", "1.");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(GetDlgCtrlID(number), numberLabelId);
  EXPECT_EQ(GetWindowLongA(number, GWL_STYLE), 0x50000002);
  RECT r = childRect(questionPanel, number);
  EXPECT_EQ(r.left, 26);
  EXPECT_EQ(r.top, 7);
  // WM_GETFONT gives back the font handle itself, so this proves the field uses the quiz's own
  // font, while the question text keeps the stock one.
  EXPECT_EQ(SendDlgItemMessageA(questionPanel, 4001, WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(currentQuiz->questionFont));
  EXPECT_EQ(SendDlgItemMessageA(questionPanel, 3000, WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
}

TEST(QuestionPanel, ChangedFieldIsJudgedAgainAndScoreFollows) {
  // "ROME" is wrong for question 2, so the test starts with one point and can watch the score go
  // both up and down.
  QuizSession quiz("text.exe", "PARIS\r\nROME\r\n");
  EXPECT_EQ(header(scoreLabelId), " 1 / 5");
  // WM_SETTEXT moves no focus, so the judgement is called for by hand afterwards. The accented
  // capital among small letters is accepted, where the plain E of "ATHENES" is only "Quasiment".
  SendDlgItemMessageA(questionPanel, 4002, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ath\xC8nes"));
  judgeAnswerField(questionPanel, 4002);
  EXPECT_EQ(textOf(questionPanel, 5002), "BRAVO");
  EXPECT_EQ(header(scoreLabelId), " 2 / 5");
  // The literal is in two pieces because a hex escape takes every hex digit after it: written
  // together, the 1 would become part of the escape.
  EXPECT_EQ(header(codeBoxId), "GR-\x80" "1");
  SendDlgItemMessageA(questionPanel, 4001, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  judgeAnswerField(questionPanel, 4001);
  // An emptied field goes back to "?", the verdict of a question never answered, and gives up its
  // point.
  EXPECT_EQ(textOf(questionPanel, 5001), "?");
  EXPECT_EQ(header(scoreLabelId), " 1 / 5");
  // The code follows the number of right answers, not which ones are right: here only question 2
  // is right, yet the code is the one shown at the start for question 1 alone. With none right it
  // is six spaces.
  EXPECT_EQ(header(codeBoxId), "FR-75");
  SendDlgItemMessageA(questionPanel, 4002, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x"));
  judgeAnswerField(questionPanel, 4002);
  EXPECT_EQ(header(scoreLabelId), " 0 / 5");
  EXPECT_EQ(header(codeBoxId), "      ");
}

TEST(QuestionPanel, ResultsFileReadingRules) {
  // Only \r\n ends an answer. A bare \n stays inside the text, so the second file is one answer,
  // line feeds included, and the next fields are empty.
  struct Case {
    const char* file;
    const char* fields[3];
  } cases[] = {
      {"ab\r\n\r\ncd", {"ab", "", "cd"}},
      {"one\ntwo\n", {"one\ntwo\n", "", ""}},
  };
  for (const Case& c : cases) {
    // The session is local to the pass, so each file is read by a panel built afresh.
    QuizSession quiz("text.exe", c.file);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(textOf(questionPanel, 4001 + k), c.fields[k]) << c.file << " " << k;
  }
  std::string longLine = std::string(300, 'y') + "\r\nROME\r\n";
  QuizSession quiz("text.exe", longLine.c_str());
  // An answer keeps its first 259 characters. The other 41 are dropped up to the line end, not
  // carried into the next field, so "ROME" still lands in field 4002.
  EXPECT_EQ(textOf(questionPanel, 4001), std::string(259, 'y'));
  EXPECT_EQ(textOf(questionPanel, 4002), "ROME");
}

TEST(QuestionPanel, TextQuizWithTwoAnswersPlaysWithOne) {
  QuizSession quiz("text-two-answers.exe", "FRANCE\r\nITALIE\r\n");
  // The panel makes one field per question here, so the ids stop at 4000 + n, and the width is the
  // 850 of a quiz with one answer.
  EXPECT_EQ(currentQuiz->answersPerQuestion, 1);
  const int n = currentQuiz->questionCount;
  EXPECT_NE(GetDlgItem(questionPanel, 4000 + n), nullptr);
  EXPECT_EQ(GetDlgItem(questionPanel, 4001 + n), nullptr);
  EXPECT_EQ(textOf(questionPanel, 5001), "BRAVO");
  EXPECT_EQ(contentWidth, 850);
}

TEST(QuestionPanel, PicturesWithHintsAndAnswerPictures) {
  QuizSession quiz("pictures.exe", "rectangle\r\nBANDE\r\nrien\r\n");
  ASSERT_EQ(currentQuiz->mediaKind, 1);
  ASSERT_EQ(currentQuiz->hintMode, 3);
  // Question 1's 45 x 100 picture fits as 116 x 260; the row is 260 high.
  HWND picture1 = GetDlgItem(questionPanel, 9901);
  ASSERT_NE(picture1, nullptr);
  EXPECT_EQ(GetWindowLongA(picture1, GWL_STYLE) | WS_VISIBLE, 0x5000020E);
  RECT r = childRect(questionPanel, picture1);
  EXPECT_EQ(r.right - r.left, 116);
  EXPECT_EQ(r.bottom - r.top, 260);
  // The picture is centred in a cell 260 wide that starts at 46: 46 + 144 / 2 = 118.
  EXPECT_EQ(r.left, 46 + (260 - 116) / 2);
  EXPECT_EQ(r.top, 5);
  // Question 3 has no picture: an empty control over the whole cell.
  HWND picture3 = GetDlgItem(questionPanel, 9903);
  ASSERT_NE(picture3, nullptr);
  r = childRect(questionPanel, picture3);
  // The cell of question 3 begins 580 to the right of the first one, at 46.
  EXPECT_EQ(r.left, 626);
  EXPECT_EQ(r.right - r.left, 260);
  EXPECT_EQ(r.bottom - r.top, 260);
  EXPECT_EQ(SendMessageA(picture3, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);

  expectControl(4001, "Edit", 0x50810081, 46, 275, 260, 20, "rectangle");
  // The verdict starts at 294, one pixel above the field's lower edge at 275 + 20 = 295, so the
  // two borders overlap.
  expectControl(5001, "Static", 0x50800201, 46, 294, 260, 20, "BRAVO");
  expectControl(8001, "Static", 0x50000081, 46, 321, 260, 65, "45 sur 100 pixels");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(questionPanel, 8001)));   // right: hint shown
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(questionPanel, 8002)));
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(questionPanel, 8003)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(questionPanel, 8004)));  // unanswered: hidden
  EXPECT_EQ(header(scoreLabelId), " 3 / 5");
  EXPECT_EQ(header(codeBoxId), "P3");

  // The answer picture (a GIF of its own size) replaced question 1's picture
  // inside the same control.
  HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageA(picture1, STM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(shown, nullptr);
  BITMAP info = {};
  ASSERT_TRUE(GetObjectA(shown, sizeof info, &info));
  // The answer picture is scaled until one side reaches 260, and which side depends on its shape,
  // so either one will do.
  EXPECT_TRUE(info.bmWidth == 260 || info.bmHeight == 260);
  r = childRect(questionPanel, picture1);
  // Changing the picture does not resize the control, which keeps the width worked out for the
  // question's own picture.
  EXPECT_EQ(r.right - r.left, 116);

  // A wrong answer hides the hint again; the answer picture stays.
  SendDlgItemMessageA(questionPanel, 4001, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("carre"));
  judgeAnswerField(questionPanel, 4001);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(questionPanel, 8001)));
  // Comparing handles is stricter than comparing pixels: a second decoding of the same picture
  // would give another HBITMAP.
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(picture1, STM_GETIMAGE, IMAGE_BITMAP, 0)), shown);
  EXPECT_EQ(header(scoreLabelId), " 2 / 5");
  // Right again, and judged again as Tab passes it: the picture shown is the
  // one decoded at first, not a new decoding each time.
  SendDlgItemMessageA(questionPanel, 4001, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("rectangle"));
  // The second pass judges an unchanged right answer, which must not load the picture again
  // either.
  for (int judged = 1; judged <= 2; ++judged) {
    judgeAnswerField(questionPanel, 4001);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(picture1, STM_GETIMAGE, IMAGE_BITMAP, 0)), shown) << judged;
  }
}

TEST(QuestionPanel, TwoAnswerPicturesJudgeEachFieldAgainstItsOwnAnswer) {
  QuizSession quiz("pictures-two-answers.exe", nullptr);
  ASSERT_EQ(currentQuiz->answersPerQuestion, 2);
  const QuizItem* first = itemAt(*currentQuiz, 0);
  const QuizItem* second = itemAt(*currentQuiz, 1);
  // With two answers the field ids run on through the questions: 4001 and 4002 belong to question
  // 1, 4003 and 4004 to question 2. The texts come from the quiz itself, so each must be right in
  // its own field.
  SetDlgItemTextA(questionPanel, 4001, first->answer1);
  SetDlgItemTextA(questionPanel, 4002, first->answer2);
  SetDlgItemTextA(questionPanel, 4003, second->answer1);
  for (int id = 4001; id <= 4003; ++id) judgeAnswerField(questionPanel, id);
  EXPECT_EQ(textOf(questionPanel, 5001), "BRAVO");
  EXPECT_EQ(textOf(questionPanel, 5002), "BRAVO");
  EXPECT_EQ(textOf(questionPanel, 5003), "BRAVO");
  EXPECT_EQ(textOf(questionPanel, 5004), "?");
  // A question scores only when both its answers are right. Question 2 has one "BRAVO" and one
  // "?", so three right fields still make one point.
  EXPECT_EQ(header(scoreLabelId), " 1 / " + std::to_string(currentQuiz->questionCount));

  HWND label = FindWindowExA(questionPanel, nullptr, "Static", currentQuiz->answerLabel1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(GetDlgCtrlID(label), columnLabelId);
  RECT field = childRect(questionPanel, GetDlgItem(questionPanel, 4001));
  RECT box = childRect(questionPanel, GetDlgItem(questionPanel, 5001));
  EXPECT_EQ(field.left, 106);
  EXPECT_EQ(field.right - field.left, 201);
  EXPECT_EQ(box.left, 306);
  EXPECT_EQ(box.right - box.left, 60);
  EXPECT_EQ(contentWidth, 970);
}

TEST(QuestionPanel, SoundGridHasButtonsWithIconsAndNoPictures) {
  QuizSession quiz("sound.exe", nullptr);
  ASSERT_EQ(currentQuiz->mediaKind, 2);
  expectControl(6001, "Button", 0x50010041, 46, 5, 20, 20, "");
  expectControl(7001, "Button", 0x50010041, 46, 25, 20, 19, "");
  // The field starts where the button ends, 46 + 20 = 66, and its 240 bring it to 306, the right
  // edge of a 260 cell.
  expectControl(4001, "Edit", 0x50810081, 66, 5, 240, 20, "");
  // The caption is empty, so the icon is the button's only face; BM_GETIMAGE returns 0 when none
  // was set.
  EXPECT_NE(SendDlgItemMessageA(questionPanel, 6001, BM_GETIMAGE, IMAGE_ICON, 0), 0);
  EXPECT_EQ(GetDlgItem(questionPanel, 9901), nullptr);
  EXPECT_NE(GetDlgItem(questionPanel, playerHostId), nullptr);
}

// Questions count from 1. IsWindowVisible is also false for a missing control or a hidden parent,
// so a false result alone does not prove that the hint exists.
bool hintShown(int question) { return IsWindowVisible(GetDlgItem(questionPanel, 8000 + question)) != FALSE; }

void answer(int fieldId, const char* text) {
  SetDlgItemTextA(questionPanel, fieldId, text);
  judgeAnswerField(questionPanel, fieldId);
}

TEST(QuestionPanel, HintTextShowsForEachRightQuestion) {
  QuizSession quiz("sound.exe", "la\r\nDOO\r\n");
  // In this mode each hint depends on its own question alone: "la" is right and shows hint 1,
  // while "DOO" is wrong and leaves hint 2 hidden.
  ASSERT_EQ(currentQuiz->hintMode, 2);
  expectControl(8001, "Static", 0x50000081, 46, 51, 260, 65, "440 Hz");
  EXPECT_TRUE(hintShown(1));
  EXPECT_FALSE(hintShown(2));
  answer(4002, "do");
  EXPECT_TRUE(hintShown(2));
  answer(4001, "");
  EXPECT_FALSE(hintShown(1));
  EXPECT_TRUE(hintShown(2));
}

TEST(QuestionPanel, AllHintsShowOnceEveryAnswerIsRight) {
  QuizSession quiz("video.exe", "ROUGE\r\nBLEU\r\n");
  ASSERT_EQ(currentQuiz->hintMode, 4);
  expectControl(6001, "Button", 0x50010041, 46, 215, 20, 20, "");
  expectControl(4001, "Edit", 0x50810081, 66, 215, 240, 20, "ROUGE");
  // Two of the three answers are right at this point, which is not enough to show even their own
  // hints.
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(hintShown(n));
  answer(4003, "vert");
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(hintShown(n)) << n;
  EXPECT_EQ(currentQuiz->hintRevealed, 1);
  answer(4003, "violet");  // a wrong answer hides its own hint only
  EXPECT_FALSE(hintShown(3));
  EXPECT_TRUE(hintShown(1));
  // One wrong answer also clears the mark that all were right, though hints 1 and 2 stay visible.
  // The next complete set then has to show hint 3 again.
  EXPECT_EQ(currentQuiz->hintRevealed, 0);
  answer(4003, "VERT");
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(hintShown(n)) << n;
}

TEST(QuestionPanel, EmptyQuizBuildsNothing) {
  // The saved answer has no field to go to, and the session must still open, with a score out of
  // 0.
  QuizSession quiz("empty.exe", "PARIS\r\n");
  EXPECT_EQ(currentQuiz->questionCount, 0);
  EXPECT_EQ(GetDlgItem(questionPanel, 4001), nullptr);
  EXPECT_EQ(contentWidth, 20);
  EXPECT_EQ(contentHeight, 0);
  EXPECT_EQ(header(scoreLabelId), " 0 / 0");
}

TEST(QuizTexts, AnAmpersandShowsAsWritten) {
  QuizSession quiz("ampersand.exe");
  struct Case {
    HWND panel;
    int id;
    const char* text;
  } cases[] = {
      {questionPanel, questionTextId, "Tom & Jerry : qui est le chat ?"},
      {headerPanel, titleId, "Tom & Jerry"},
      {headerPanel, headlineId, "Questions & r\xE9ponses"},
      {headerPanel, authorId, "Dupont & fils"},
  };
  for (const Case& c : cases) {
    HWND control = GetDlgItem(c.panel, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    // A static control without SS_NOPREFIX draws "&" as an underline under the next character, yet
    // its window text reads back unchanged. The text check below would miss that, so the style is
    // checked too.
    EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX, SS_NOPREFIX) << c.id;
    EXPECT_EQ(textOf(c.panel, c.id), c.text) << c.id;
  }
}

}  // namespace
