#include "ui/questions/question_panel.h"

#include <cstdio>
#include <initializer_list>

#include "answers/results_file.h"
#include "judging/answer_verdict.h"
#include "quiz/quiz.h"
#include "system/window_text.h"
#include "ui/controls.h"
#include "ui/questions/answer_field.h"
#include "ui/questions/judgement_view.h"
#include "ui/questions/media_playback.h"
#include "ui/questions/panel_colours.h"
#include "ui/questions/panel_layout.h"
#include "ui/questions/pictures.h"
#include "ui/questions/scrolling.h"
#include "ui/text_fit.h"
#include "vocabulary/ids.h"

HWND questionPanel = nullptr;
int32_t contentWidth = 0;
int32_t contentHeight = 0;

namespace {

constexpr DWORD numberStyle = WS_CHILD | WS_VISIBLE | SS_RIGHT;
constexpr DWORD boxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_CENTERIMAGE | SS_CENTER;
// Controls that show the quiz's own texts show an "&" as written, never as an
// underline under the next letter.
constexpr DWORD questionTextStyle = boxStyle | SS_NOPREFIX;
// 0x200 means nothing to an edit control (for a static it is SS_CENTERIMAGE);
// the text layout's fields have always carried it, and keep it so that their
// style reads the same.
constexpr DWORD textFieldStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER | 0x200;
constexpr DWORD gridFieldStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER;
constexpr DWORD columnLabelStyle = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
// The media buttons are default push buttons, yet Enter in an answer field
// presses none of them: the dialog takes its default button only from its
// template, which has no controls, so its default id stays IDOK, which no
// control has and onMediaCommand ignores. Enter on a focused button plays it.
constexpr DWORD mediaButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_ICON | BS_DEFPUSHBUTTON;
constexpr DWORD pictureStyle = WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_BITMAP;
constexpr DWORD hintStyle = WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX;

// Number labels and feedback boxes are drawn in the GUI font, made smaller
// where their widest text would not fit them (at 125 % say); the smaller
// fonts belong to the panel, which keeps them in these properties.
constexpr const wchar_t* numberFontProperty = L"FobbaNumberFont";
constexpr const wchar_t* feedbackFontProperty = L"FobbaFeedbackFont";
// Room that a bordered, centred static keeps beside its text.
constexpr int boxTextMargin = 4;

HFONT fontFitting(HWND panel, const wchar_t* property, const char* text, int width) {
  HFONT font = static_cast<HFONT>(GetPropW(panel, property));
  if (font != nullptr) return font;
  font = smallerFontFitting(static_cast<HFONT>(guiFont()), text, width);
  if (font == nullptr) return static_cast<HFONT>(guiFont());
  SetPropW(panel, property, font);
  return font;
}

void releasePanelFonts(HWND panel) {
  for (const wchar_t* property : {numberFontProperty, feedbackFontProperty}) {
    HFONT font = static_cast<HFONT>(RemovePropW(panel, property));
    if (font != nullptr) DeleteObject(font);
  }
}

// The widest verdict a feedback box may show.
constexpr const char* widestVerdict = verdictIdee;

// Everything the build of one panel needs as it walks the questions.
struct PanelBuild {
  HWND panel;
  PanelLayout layout;
  SavedAnswers saved;
  HICON playIcon = nullptr;
  HICON stopIcon = nullptr;
  HBITMAP rowPictures[3] = {};  // the pictures of the current row, until their controls take them
  int fieldsMade = 0;
  HFONT numberFont = nullptr;    // found at the first number label
  HFONT feedbackFont = nullptr;  // found at the first feedback box in the GUI font's size
};

// Makes an answer field with the next saved answer, then its feedback box.
void makeAnswer(PanelBuild& build, const Box& field, const Box& feedback, bool guiFontOnBox) {
  char answer[textSize];
  readSavedAnswer(build.saved, answer);
  int id = answerFieldBase + ++build.fieldsMade;
  DWORD style = build.layout.kind() == MediaKind::text ? textFieldStyle : gridFieldStyle;
  // The saved answer goes in once the field has its font: an edit control
  // lays its text out again for every new font, and centred text costs a
  // measure of every line each time.
  HWND edit = makeControl(build.panel, "Edit", "", style, field, id);
  setFont(edit, currentQuiz->questionFont, FALSE);
  if (answer[0] != '\0') setWindowText(edit, answer);
  subclassAnswerField(edit);
  SetFocus(edit);
  HWND box = makeControl(build.panel, "Static", "?", boxStyle, feedback, id + feedbackOffset);
  rememberFeedbackBox(build.fieldsMade, box);
  rememberAnswerField(build.fieldsMade, edit);
  if (!guiFontOnBox && build.feedbackFont == nullptr)
    build.feedbackFont = fontFitting(build.panel, feedbackFontProperty, widestVerdict, feedback.width - boxTextMargin);
  setFont(box, guiFontOnBox ? guiFont() : build.feedbackFont, TRUE);
}

// A number label, in a font in which the quiz's widest number fits it.
void makeNumberLabel(PanelBuild& build, const char* number, const Box& box) {
  HWND label = makeControl(build.panel, "Static", number, numberStyle, box, numberLabelId);
  if (build.numberFont == nullptr) {
    char widest[16];
    std::snprintf(widest, sizeof widest, "%d.", currentQuiz->questionCount);
    build.numberFont = fontFitting(build.panel, numberFontProperty, widest, box.width - 1);
  }
  setFont(label, build.numberFont, TRUE);
}

int bitmapHeight(HBITMAP bitmap) {
  BITMAP info = {};
  return bitmap != nullptr && GetObjectA(bitmap, sizeof info, &info) ? info.bmHeight : 0;
}

// The height of a fitted answer picture, which will take the place of its
// question's picture once the question is answered right; 0 when it has none.
int answerPictureHeight(int question) {
  if (!showsAnswerPictures(currentQuiz->mediaKind, currentQuiz->hintMode)) return 0;
  HBITMAP answer = loadScaledPicture(answerPictureResourceBase + question, pictureBoxSize, pictureBoxSize);
  const int height = bitmapHeight(answer);
  if (answer != nullptr) DeleteObject(answer);
  return height;
}

// A row of pictures is as tall as its tallest fitted picture, answer pictures
// included, so that an answer picture shows whole in its cell. Each question
// picture is decoded and fitted once; its control takes it when the question
// is built.
void startPictureRow(PanelBuild& build, int question) {
  int height = 0;
  for (int c = 0; c < 3; ++c) {
    build.rowPictures[c] = loadScaledPicture(mediaResourceBase + question + c, pictureBoxSize, pictureBoxSize);
    int h = bitmapHeight(build.rowPictures[c]);
    if (h > height) height = h;
    if (question + c <= currentQuiz->questionCount) h = answerPictureHeight(question + c);
    if (h > height) height = h;
  }
  build.layout.setRowHeight(height);
}

void releaseRowPictures(PanelBuild& build) {
  for (HBITMAP& bitmap : build.rowPictures) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    bitmap = nullptr;
  }
}

void makePicture(PanelBuild& build, const QuestionBoxes& boxes, int question, HBITMAP bitmap) {
  HWND picture = makeControl(build.panel, "STATIC", "", pictureStyle, boxes.picture, pictureBase + question);
  if (bitmap != nullptr) SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void makeQuestion(PanelBuild& build, int question) {
  const QuizItem* item = itemAt(*currentQuiz, question - 1);
  const MediaKind kind = build.layout.kind();
  HBITMAP bitmap = nullptr;
  int pictureWidth = 0, pictureHeight = 0;
  if (kind == MediaKind::pictures) {
    if (PanelLayout::startsRow(question)) startPictureRow(build, question);
    HBITMAP& slot = build.rowPictures[(question - 1) % 3];
    bitmap = slot;
    slot = nullptr;
    BITMAP info = {};
    if (bitmap != nullptr && GetObjectA(bitmap, sizeof info, &info)) {
      pictureWidth = info.bmWidth;
      pictureHeight = info.bmHeight;
    }
  }
  QuestionBoxes boxes = build.layout.place(question, pictureWidth, pictureHeight);
  char number[16];
  std::snprintf(number, sizeof number, "%d.", question);

  if (kind == MediaKind::text) {
    makeNumberLabel(build, number, boxes.numberLabel);
    HWND text = makeControl(build.panel, "Static", item->question, questionTextStyle, boxes.questionText,
                            questionTextId);
    setFont(text, guiFont(), TRUE);
    makeAnswer(build, boxes.answerField[0], boxes.feedbackBox[0], false);
    return;
  }

  if (boxes.hasPicture) makePicture(build, boxes, question, bitmap);
  if (boxes.hasColumnLabels) {
    setFont(makeControl(build.panel, "Static", currentQuiz->answerLabel1, columnLabelStyle, boxes.columnLabel1,
                        columnLabelId), guiFont(), TRUE);
    setFont(makeControl(build.panel, "Static", currentQuiz->answerLabel2, columnLabelStyle, boxes.columnLabel2,
                        columnLabelId), guiFont(), TRUE);
  }
  makeNumberLabel(build, number, boxes.numberLabel);
  if (boxes.hasButtons) {
    HWND play = makeControl(build.panel, "Button", "", mediaButtonStyle, boxes.playButton, playButtonBase + question);
    SendMessageA(play, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(build.playIcon));
    HWND stop = makeControl(build.panel, "Button", "", mediaButtonStyle, boxes.stopButton, stopButtonBase + question);
    SendMessageA(stop, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(build.stopIcon));
  }
  for (int j = 0; j < boxes.answerCount; ++j)
    makeAnswer(build, boxes.answerField[j], boxes.feedbackBox[j], boxes.answerCount == 2);
  if (boxes.hasHint) {
    HWND hint = makeControl(build.panel, "Static", "", hintStyle, boxes.hint, hintTextBase + question);
    setWindowText(hint, item->hint);
    setFont(hint, guiFont(), TRUE);
    ShowWindow(hint, SW_HIDE);
    rememberHintBox(question, hint);
  }
  if (question % 3 == 0) releaseRowPictures(build);
}

void createQuestionFont() {
  LOGFONTW font = {};
  font.lfHeight = 15;
  font.lfWeight = FW_THIN;
  currentQuiz->questionFont = CreateFontIndirectW(&font);
}

INT_PTR onInitDialog(HWND panel) {
  PanelBuild build{panel, PanelLayout(currentQuiz->mediaKind, currentQuiz->answersPerQuestion, currentQuiz->hintMode),
                   SavedAnswers()};
  if (playsMedia(currentQuiz->mediaKind)) {
    build.playIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(playIconResource));
    build.stopIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(stopIconResource));
    setUpMediaPlayer(panel);
  }
  forgetFeedbackBoxes();
  forgetAnswerFields();
  answerFieldsBeingMade(true);
  openSavedAnswers(build.saved);
  createQuestionFont();
  if (build.layout.kind() != MediaKind::none)
    for (int question = 1; question <= currentQuiz->questionCount; ++question) makeQuestion(build, question);
  releaseRowPictures(build);
  answerFieldsBeingMade(false);
  judgeEveryAnswerField(panel, build.fieldsMade);
  contentWidth = build.layout.contentWidth();
  contentHeight = build.layout.contentHeight();
  closeSavedAnswers(build.saved);
  startKeepingAnswers(typedAnswers(panel));
  updateScrollRanges(panel);
  return TRUE;
}

// The panel owns the bitmaps its pictures show.
BOOL CALLBACK releasePicture(HWND control, LPARAM) {
  int id = GetDlgCtrlID(control);
  if (id <= pictureBase || id > pictureBase + maxQuestionCount) return TRUE;
  HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (bitmap != nullptr) DeleteObject(bitmap);
  return TRUE;
}

void releasePictures(HWND panel) { EnumChildWindows(panel, releasePicture, 0); }

}  // namespace

INT_PTR CALLBACK questionPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return onInitDialog(panel);
    case WM_SIZE: return onPanelSize(panel);
    case WM_VSCROLL: return onVerticalScroll(panel, LOWORD(wParam));
    case WM_HSCROLL: return onHorizontalScroll(panel, LOWORD(wParam));
    case WM_MOUSEWHEEL: postWheelScroll(panel, wParam); return FALSE;
    case WM_CTLCOLORSTATIC:
      return onPanelCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(currentQuiz->backgroundBrush);
    case WM_COMMAND:
      if (playsMedia(currentQuiz->mediaKind)) onMediaCommand(panel, wParam);
      return FALSE;
    case WM_DESTROY:
      pauseKeepingAnswers();
      releasePictures(panel);
      forgetFeedbackBoxes();
      forgetAnswerFields();
      return FALSE;
    case WM_NCDESTROY: releasePanelFonts(panel); return FALSE;
    case playbackEndedMessage: onPlaybackEnded(); return TRUE;
    default: return FALSE;
  }
}
