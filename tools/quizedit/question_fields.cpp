/*
 * Moves values between the selected question and its edit controls, and picks, relinks and plays
 * its media files. One table ties each question field to its control and to its member in
 * EditedQuestion; filling, reading, enabling and finding a control all walk it. showQuestionFields
 * writes the question into the controls with editor.filling raised, and readQuestionControl takes
 * a single control back into the question. A picked file goes the same way as typed text: its name
 * is put into the control, whose change notice stores it.
 */
#include "question_fields.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "controls.h"
#include "editor_ids.h"
#include "editor_layout.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "editor_window.h"
#include "file_dialogs.h"
#include "media_paths.h"
#include "media_playing.h"
#include "picture_preview.h"
#include "quiz/quiz_rules.h"

namespace fs = std::filesystem;

namespace {

// The pointer to member lets one loop read or write the right string of whichever question is
// selected, as q->*f.member.
struct FieldControl {
  Field field;
  int id;
  std::string EditedQuestion::*member;
};

const FieldControl questionFields[] = {
    {Field::question, QUESTION_EDIT_ID, &EditedQuestion::question},
    {Field::answer, ANSWER_EDIT_ID, &EditedQuestion::answer},
    {Field::answer2, ANSWER2_EDIT_ID, &EditedQuestion::answer2},
    {Field::hint, HINT_EDIT_ID, &EditedQuestion::hint},
    {Field::code, CODE_EDIT_ID, &EditedQuestion::code},
    {Field::media, MEDIA_EDIT_ID, &EditedQuestion::media},
    {Field::answerPicture, ANSWER_PICTURE_EDIT_ID, &EditedQuestion::answerPicture},
};

// Null when nothing is selected or the index is out of range. The pointer goes into the questions
// vector, so it must not be kept across an edit that adds, removes or replaces questions.
EditedQuestion* selectedQuestion() {
  int count = static_cast<int>(editor.quiz.questions.size());
  return editor.selected >= 0 && editor.selected < count ? &editor.quiz.questions[editor.selected] : nullptr;
}

bool fieldUsed(Field field) { return usesField(editor.quiz, field); }

// any must be true only when a question is selected: the Play line dereferences selectedQuestion()
// and relies on any being tested first.
void enableFields(bool any) {
  for (const FieldControl& f : questionFields) enableControl(f.id, any && fieldUsed(f.field));
  enableControl(MEDIA_BROWSE_ID, any && fieldUsed(Field::media));
  enableControl(MEDIA_PLAY_ID, any && playsMedia(editor.quiz.mediaKind) && !selectedQuestion()->media.empty());
  enableControl(ANSWER_PICTURE_BROWSE_ID, any && fieldUsed(Field::answerPicture));
  enableControl(REMOVE_BUTTON_ID, any);
  enableControl(UP_BUTTON_ID, any && editor.selected > 0);
  enableControl(DOWN_BUTTON_ID, any && editor.selected + 1 < static_cast<int>(editor.quiz.questions.size()));
}

// An answer picture is a picture whatever the quiz's own media kind, so a sound quiz still offers
// the picture filter for it.
const wchar_t* mediaFilter(bool answerPicture) {
  switch (answerPicture ? MediaKind::pictures : mediaKindOf(editor.quiz.mediaKind)) {
    case MediaKind::sound: return texts::soundFilter;
    case MediaKind::video: return texts::videoFilter;
    default: return texts::pictureFilter;
  }
}

// In a grid the pupils never see the question's text; a code shows at the
// score of its question's number.
void showFieldNotes() {
  bool grid = mediaKindOf(editor.quiz.mediaKind) != MediaKind::text;
  SetDlgItemTextW(editor.window, QUESTION_LABEL_ID, grid ? texts::questionLabelGrid : texts::questionLabelText);
  SetDlgItemTextW(editor.window, QUESTION_NOTE_ID, grid ? texts::questionNoteGrid : L"");
  // The score is the question's number counted from 1. With nothing selected, selected is -1 and
  // the score 0, which gives the plain label; the first question gets the singular one, and the
  // fifth (selected 4) the plural with 5.
  int score = editor.selected + 1;
  wchar_t label[80];
  if (score <= 0) swprintf(label, 80, L"%ls", texts::codeLabel);
  else if (score == 1) swprintf(label, 80, L"%ls", texts::codeLabelOne);
  else swprintf(label, 80, texts::codeLabelMany, score);
  SetDlgItemTextW(editor.window, CODE_LABEL_ID, label);
}

// Under the answer: what a pupil who types it on a French keyboard would get,
// when the quiz does not take that as right.
void showAnswerNote() {
  const EditedQuestion* q = selectedQuestion();
  std::wstring note;
  if (q != nullptr) {
    // Only one warning fits: the first answer's wins, and the second answer's shows when the first
    // has none. The second answer is checked only if the quiz uses it.
    const std::string first = typingWarningFor(editor.quiz, q->answer);
    const std::string second = usesAnswer2(editor.quiz) ? typingWarningFor(editor.quiz, q->answer2) : "";
    if (!first.empty()) note = L"U" + widenText(first.substr(1)) + L".";  // the sentence's "un"
    else if (!second.empty()) note = texts::answer2Warning + widenText(second) + L".";
  }
  SetDlgItemTextW(editor.window, ANSWER_NOTE_ID, note.c_str());
}

}  // namespace

void showQuestionFields() {
  EditedQuestion* q = selectedQuestion();
  // Marks the text changes below as the editor's own rather than the teacher's. mediaFilePicked
  // leaves the flag alone, since it needs its change notice to reach the question.
  editor.filling = true;
  for (const FieldControl& f : questionFields) {
    std::string value = q != nullptr ? q->*f.member : std::string();
    bool file = f.field == Field::media || f.field == Field::answerPicture;
    setControlText(f.id, file ? shownMediaName(value) : value);
  }
  editor.filling = false;
  enableFields(q != nullptr);
  showFieldNotes();
  showAnswerNote();
  updatePreview();
}

// Returns true for a question field even when no question is selected; the text is then simply not
// stored.
bool readQuestionControl(int id) {
  EditedQuestion* q = selectedQuestion();
  for (const FieldControl& f : questionFields) {
    if (f.id != id) continue;
    if (q != nullptr) q->*f.member = controlText(id);
    if (id == ANSWER_EDIT_ID || id == ANSWER2_EDIT_ID) showAnswerNote();
    if (id == MEDIA_EDIT_ID || id == ANSWER_PICTURE_EDIT_ID) {
      // The Play button depends on whether the media name is empty, so typing in a media field
      // sets the enabled states again.
      enableFields(q != nullptr);
      updatePreview();
    }
    return true;
  }
  return false;
}

void browseMediaFile(bool answerPicture) {
  EditedQuestion* q = selectedQuestion();
  if (q == nullptr) return;
  std::string& name = answerPicture ? q->answerPicture : q->media;
  std::wstring current = widenText(mediaPathOf(name, editor.folder));
  // With no file named yet, the dialog is given the quiz's folder; the closing backslash leaves
  // the file name part empty.
  if (name.empty() && !editor.folder.empty()) current = widenText(editor.folder) + L"\\";
  std::wstring path = askOpenFile(mediaFilter(answerPicture), current);
  if (!path.empty()) mediaFilePicked(answerPicture, path);
}

// A file picked for a question whose own was missing: the others missing may
// have moved with it (a folder renamed), and are looked for there in one go.
void mediaFilePicked(bool answerPicture, const std::wstring& path) {
  EditedQuestion* q = selectedQuestion();
  if (q == nullptr) return;
  const std::string& name = answerPicture ? q->answerPicture : q->media;
  std::error_code error;
  // Must be worked out before the control is set: name refers to the question's own string, which
  // the change notice replaces. An empty name does not count as missing, so a first pick never
  // leads to the relinking question.
  const bool wasMissing = !name.empty() && !fs::exists(fs::u8path(mediaPathOf(name, editor.folder)), error);
  // The control's change notice puts the new name into the question.
  const int field = answerPicture ? ANSWER_PICTURE_EDIT_ID : MEDIA_EDIT_ID;
  setControlText(field, shownMediaName(mediaNameFor(narrowText(path), editor.folder)));
  SetFocus(control(field));
  bringIntoView(editor.window, control(field));
  // Counted once the new name is in the question, so the file just picked is no longer among the
  // missing ones.
  const int others = missingMediaCount(editor.quiz, editor.folder);
  if (!wasMissing || others == 0) return;
  const std::wstring folder = fs::path(path).parent_path().wstring();
  wchar_t question[600];
  swprintf(question, 600, texts::otherMissing, others, folder.c_str());
  if (askUser(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const int found = relinkMissingMedia(editor.quiz, editor.folder, narrowText(folder));
  // Relinking changes the names in the quiz directly, without going through the controls, so the
  // fields have to be filled again from it.
  showQuestionFieldsAndTitle();
  afterEdit();
  wchar_t told[600];
  swprintf(told, 600, texts::relinked, found, folder.c_str());
  tellUser(told);
  SetFocus(control(field));
}

void playMediaFile() {
  EditedQuestion* q = selectedQuestion();
  if (q == nullptr || q->media.empty()) return;
  playMedium(editor.window, widenText(mediaPathOf(q->media, editor.folder)), editor.quiz.mediaKind);
}

// Question fields are found in the table, the quiz's own in the switch. Field::alternatives shares
// the first answer's box and Field::questions leads to the add button. A Field value named in
// neither place ends at the colour button, so a new one needs its own entry.
int controlOfField(Field field) {
  for (const FieldControl& f : questionFields) {
    if (f.field == field) return f.id;
  }
  switch (field) {
    case Field::title: return TITLE_EDIT_ID;
    case Field::author: return AUTHOR_EDIT_ID;
    case Field::headline: return HEADLINE_EDIT_ID;
    case Field::layout: return LAYOUT_COMBO_ID;
    case Field::answers: return ANSWERS_COMBO_ID;
    case Field::column1: return COLUMN1_EDIT_ID;
    case Field::column2: return COLUMN2_EDIT_ID;
    case Field::hints: return HINTS_COMBO_ID;
    case Field::capitals: return CAPITALS_CHECK_ID;
    case Field::accents: return ACCENTS_CHECK_ID;
    case Field::apostrophes: return APOSTROPHES_CHECK_ID;
    case Field::alternatives: return ANSWER_EDIT_ID;
    case Field::questions: return ADD_BUTTON_ID;
    default: return COLOUR_BUTTON_ID;
  }
}
