#include "picture_preview.h"

#include <string>
#include <vector>

#include "controls.h"
#include "editor_ids.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "media_paths.h"
#include "media_worker.h"
#include "picture_preparation.h"
#include "problem_texts.h"
#include "quiz/picture_fit.h"
#include "quiz/quiz_rules.h"
#include "quiz_compiler.h"
#include "quiz_problems.h"

namespace {

bool showsAnswerPicture() { return editor.previewAnswerPicture && usesAnswerPictures(editor.quiz); }

// The picture the player would show for the selected question: its media in
// a picture quiz, or its answer picture while that field has the focus.
// Empty when there is none.
std::string shownPictureName() {
  const EditedQuiz& quiz = editor.quiz;
  if (editor.selected < 0 || !showsPictures(quiz.mediaKind)) return "";
  const EditedQuestion& question = quiz.questions[editor.selected];
  return showsAnswerPicture() ? question.answerPicture : question.media;
}

void showPreviewLabel() {
  SetDlgItemTextW(editor.window, PREVIEW_LABEL_ID,
                  showsAnswerPicture() ? texts::previewAnswerLabel : texts::previewLabel);
}

// Top-down 32-bit rows for StretchDIBits, blue first.
std::vector<uint8_t> bgraRows(const Pixels& pixels) {
  std::vector<uint8_t> rows(static_cast<size_t>(pixels.width) * pixels.height * 4);
  for (size_t i = 0, n = static_cast<size_t>(pixels.width) * pixels.height; i < n; ++i) {
    const uint8_t* from = &pixels.data[i * pixels.channels];
    rows[i * 4 + 0] = from[pixels.channels >= 3 ? 2 : 0];
    rows[i * 4 + 1] = from[pixels.channels >= 3 ? 1 : 0];
    rows[i * 4 + 2] = from[0];
    rows[i * 4 + 3] = 255;
  }
  return rows;
}

}  // namespace

// Made again only when the picture, its file or the background changed, and
// on the media worker: a phone photo takes about half a second to decode and
// reduce, and the preview is updated at every key press in the quiz's fields.
void updatePreview() {
  const EditedQuiz& quiz = editor.quiz;
  const std::string name = shownPictureName();
  const int kind = mediaKindNumber(MediaKind::pictures);
  const std::string stamp = name.empty() ? "" : mediaStamp(editor.folder, name, kind, quiz.red, quiz.green, quiz.blue);
  showPreviewLabel();
  if (!stamp.empty() && stamp == editor.previewStamp) return;
  editor.previewStamp = stamp;
  editor.preview = Pixels();
  if (!name.empty()) askMediaPreview({editor.folder, name, kind, quiz.red, quiz.green, quiz.blue, stamp});
  InvalidateRect(control(PREVIEW_ID), nullptr, TRUE);
}

bool takePreview(const std::string& stamp, Pixels& pixels) {
  if (stamp != editor.previewStamp) return false;  // the question or its picture changed since
  editor.preview = std::move(pixels);
  InvalidateRect(control(PREVIEW_ID), nullptr, TRUE);
  return true;
}

SIZE previewShownSize() {
  SIZE size = {0, 0};
  if (editor.preview.width <= 0) return size;
  int width = 0, height = 0;
  fittedSize(editor.preview.width, editor.preview.height, pictureBoxSize, pictureBoxSize, width, height);
  size.cx = width;
  size.cy = height;
  return size;
}

int previewBoxSide() { return pictureBoxSize; }

namespace {

// A file that is no picture (a document renamed .jpg, say) leaves the box
// empty: the box says why, in the words of the problems list.
void drawWhyNoPicture(HDC dc, RECT box) {
  const Field field = editor.previewAnswerPicture ? Field::answerPicture : Field::media;
  for (const Problem& problem : editor.problems) {
    if (problem.question != editor.selected || problem.field != field || problem.warning) continue;
    std::wstring text = widenText(problemInFrench(problem.message));
    const EditedQuiz& quiz = editor.quiz;
    const bool light = quiz.red * 3 + quiz.green * 6 + quiz.blue > 1280;
    InflateRect(&box, -8, -8);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, light ? RGB(0, 0, 0) : RGB(255, 255, 255));
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(editor.window, WM_GETFONT, 0, 0)));
    DrawTextW(dc, text.c_str(), -1, &box, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    return;
  }
}

}  // namespace

void drawPreview(const DRAWITEMSTRUCT* drawing) {
  RECT box = drawing->rcItem;
  const EditedQuiz& quiz = editor.quiz;
  HBRUSH background = CreateSolidBrush(RGB(quiz.red, quiz.green, quiz.blue));
  FillRect(drawing->hDC, &box, background);
  DeleteObject(background);
  SIZE shown = previewShownSize();
  if (shown.cx <= 0) {
    drawWhyNoPicture(drawing->hDC, box);
    return;
  }
  std::vector<uint8_t> rows = bgraRows(editor.preview);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = editor.preview.width;
  info.bmiHeader.biHeight = -editor.preview.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  int left = box.left + (box.right - box.left - shown.cx) / 2;
  int top = box.top + (box.bottom - box.top - shown.cy) / 2;
  int oldMode = SetStretchBltMode(drawing->hDC, HALFTONE);
  SetBrushOrgEx(drawing->hDC, 0, 0, nullptr);
  StretchDIBits(drawing->hDC, left, top, shown.cx, shown.cy, 0, 0, editor.preview.width, editor.preview.height,
                rows.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(drawing->hDC, oldMode);
}
