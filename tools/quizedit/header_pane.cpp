/*
 * Keeps the header controls of the editor window and the header fields of editor.quiz in step.
 * showHeader pushes the quiz into the controls, readHeaderControl takes one changed control back,
 * and both refresh the notes and caption fields that depend on the values. The swatch brush is
 * shared state: it is made from the quiz's colour, replaced when the colour is set and deleted by
 * releaseHeaderPane.
 */
#include "header_pane.h"

#include <windows.h>
#include <commdlg.h>

#include "controls.h"
#include "editor_ids.h"
#include "editor_state.h"
#include "editor_texts.h"

namespace {

HBRUSH swatch = nullptr;
// The dialog writes the custom colours back here, so they last from one opening to the next;
// CHOOSECOLORW needs room for sixteen.
COLORREF customColours[16] = {};

COLORREF backgroundOf(const EditedQuiz& quiz) { return RGB(quiz.red, quiz.green, quiz.blue); }

// Deletes the brush that swatchBrush may have handed out before, so a caller must ask for it again
// after a colour change.
void remakeSwatch() {
  if (swatch != nullptr) DeleteObject(swatch);
  swatch = CreateSolidBrush(backgroundOf(editor.quiz));
  InvalidateRect(control(COLOUR_SWATCH_ID), nullptr, TRUE);
}

void showHintNote() {
  int mode = editor.quiz.hintMode;
  // A mode outside 0 to 4 clears the note instead of being used as an index.
  SetDlgItemTextW(editor.window, HINTS_NOTE_ID, mode >= 0 && mode <= 4 ? texts::hintNotes[mode] : L"");
}

void showAccentsNote() {
  SetDlgItemTextW(editor.window, ACCENTS_NOTE_ID, texts::accentsNotes[editor.quiz.optionalAccents ? 1 : 0]);
}

bool ticked(int id) { return IsDlgButtonChecked(editor.window, id) == BST_CHECKED; }

void enableColumns() {
  enableControl(COLUMN1_EDIT_ID, usesColumns(editor.quiz));
  enableControl(COLUMN2_EDIT_ID, usesColumns(editor.quiz));
}

}  // namespace

void setUpHeaderPane() {
  fillCombo(LAYOUT_COMBO_ID, texts::layouts, 4);
  fillCombo(ANSWERS_COMBO_ID, texts::answerCounts, 2);
  fillCombo(HINTS_COMBO_ID, texts::hintModes, 5);
}

void showHeader() {
  const EditedQuiz& quiz = editor.quiz;
  // Setting an edit control's text sends EN_CHANGE just as typing does; the flag is up while that
  // happens.
  editor.filling = true;
  setControlText(TITLE_EDIT_ID, quiz.title);
  setControlText(AUTHOR_EDIT_ID, quiz.author);
  setControlText(HEADLINE_EDIT_ID, quiz.headline);
  setComboSelection(LAYOUT_COMBO_ID, quiz.mediaKind);
  // Entry 0 means one answer, so a count of 2 selects entry 1; readHeaderControl adds the 1 back.
  setComboSelection(ANSWERS_COMBO_ID, quiz.answersPerQuestion - 1);
  setComboSelection(HINTS_COMBO_ID, quiz.hintMode);
  setControlText(COLUMN1_EDIT_ID, quiz.column1);
  setControlText(COLUMN2_EDIT_ID, quiz.column2);
  CheckDlgButton(editor.window, CAPITALS_CHECK_ID, quiz.accentedCapitals ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(editor.window, ACCENTS_CHECK_ID, quiz.optionalAccents ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(editor.window, APOSTROPHES_CHECK_ID, quiz.alikeApostrophes ? BST_CHECKED : BST_UNCHECKED);
  editor.filling = false;
  enableColumns();
  showHintNote();
  showAccentsNote();
  remakeSwatch();
}

bool readHeaderControl(int id) {
  EditedQuiz& quiz = editor.quiz;
  switch (id) {
    case TITLE_EDIT_ID: quiz.title = controlText(id); return true;
    case AUTHOR_EDIT_ID: quiz.author = controlText(id); return true;
    case HEADLINE_EDIT_ID: quiz.headline = controlText(id); return true;
    case COLUMN1_EDIT_ID: quiz.column1 = controlText(id); return true;
    case COLUMN2_EDIT_ID: quiz.column2 = controlText(id); return true;
    case LAYOUT_COMBO_ID: quiz.mediaKind = comboSelection(id); return true;
    case ANSWERS_COMBO_ID:
      quiz.answersPerQuestion = comboSelection(id) + 1;
      // enableColumns looks at the quiz, not at the combo box, so the new count has to be stored
      // first.
      enableColumns();
      return true;
    case HINTS_COMBO_ID:
      quiz.hintMode = comboSelection(id);
      showHintNote();
      return true;
    case CAPITALS_CHECK_ID: quiz.accentedCapitals = ticked(id); return true;
    case ACCENTS_CHECK_ID:
      quiz.optionalAccents = ticked(id);
      showAccentsNote();
      return true;
    case APOSTROPHES_CHECK_ID: quiz.alikeApostrophes = ticked(id); return true;
    default: return false;
  }
}

void chooseBackgroundColour() {
  CHOOSECOLORW choice = {};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = editor.window;
  choice.rgbResult = backgroundOf(editor.quiz);
  choice.lpCustColors = customColours;
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  // Cancelling returns zero and leaves the quiz and the swatch as they were.
  if (ChooseColorW(&choice)) setBackgroundColour(choice.rgbResult);
}

void setBackgroundColour(COLORREF colour) {
  editor.quiz.red = GetRValue(colour);
  editor.quiz.green = GetGValue(colour);
  editor.quiz.blue = GetBValue(colour);
  remakeSwatch();
}

HBRUSH swatchBrush() { return swatch; }

void releaseHeaderPane() {
  if (swatch != nullptr) DeleteObject(swatch);
  swatch = nullptr;
}
