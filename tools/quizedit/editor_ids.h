// Every resource, control, command and private message id of the quiz editor,
// as macros so that the resource script (quizedit.rc) reads the same header.
#pragma once

// Resources.
#define EDITOR_DIALOG_TEMPLATE 100
#define EDITOR_MENU_RESOURCE 101
#define EDITOR_ACCELERATORS_RESOURCE 102
#define EDITOR_ICON_RESOURCE 103

// The quiz's header.
#define HEADER_GROUP_ID 1000
#define TITLE_EDIT_ID 1001
#define AUTHOR_EDIT_ID 1002
#define HEADLINE_EDIT_ID 1003
#define LAYOUT_COMBO_ID 1004
#define ANSWERS_COMBO_ID 1005
#define HINTS_COMBO_ID 1006
#define COLUMN1_EDIT_ID 1007
#define COLUMN2_EDIT_ID 1008
#define COLOUR_BUTTON_ID 1009
#define COLOUR_SWATCH_ID 1010
#define CAPITALS_CHECK_ID 1011
#define HINTS_NOTE_ID 1012
#define ACCENTS_CHECK_ID 1013
#define APOSTROPHES_CHECK_ID 1014
#define ACCENTS_NOTE_ID 1015

// The list of questions and its buttons.
#define QUESTIONS_LABEL_ID 1100
#define QUESTION_LIST_ID 1101
#define ADD_BUTTON_ID 1102
#define REMOVE_BUTTON_ID 1103
#define UP_BUTTON_ID 1104
#define DOWN_BUTTON_ID 1105
#define ADD_PHOTOS_BUTTON_ID 1106

// The selected question's fields.
#define FIELDS_GROUP_ID 1200
#define QUESTION_EDIT_ID 1201
#define ANSWER_EDIT_ID 1202
#define ANSWER2_EDIT_ID 1203
#define HINT_EDIT_ID 1204
#define CODE_EDIT_ID 1205
#define MEDIA_EDIT_ID 1206
#define MEDIA_BROWSE_ID 1207
#define MEDIA_PLAY_ID 1208
#define ANSWER_PICTURE_EDIT_ID 1209
#define ANSWER_PICTURE_BROWSE_ID 1210
#define PREVIEW_LABEL_ID 1211
#define PREVIEW_ID 1212
#define QUESTION_LABEL_ID 1213
#define QUESTION_NOTE_ID 1214
#define CODE_LABEL_ID 1215
#define ANSWER_NOTE_ID 1216

// Problems and the build.
#define PROBLEMS_LABEL_ID 1300
#define PROBLEMS_LIST_ID 1301
#define TRY_BUTTON_ID 1302
#define CREATE_BUTTON_ID 1303
#define PROGRESS_ID 1304
#define CREATE_PAGE_BUTTON_ID 1305
#define STATUS_LINE_ID 1306
#define WORK_AREA_RULE_ID 1307

// Menu and keyboard commands (the buttons send their own ids).
#define NEW_COMMAND 40001
#define OPEN_COMMAND 40002
#define IMPORT_COMMAND 40003
#define SAVE_COMMAND 40004
#define SAVE_AS_COMMAND 40005
#define QUIT_COMMAND 40008
#define MOVE_UP_COMMAND 40009
#define MOVE_DOWN_COMMAND 40010
#define UNDO_COMMAND 40011
#define DUPLICATE_COMMAND 40030
#define PASTE_COMMAND 40031            // Ctrl+V: into a text field, or questions elsewhere
#define PASTE_QUESTIONS_COMMAND 40032  // the menu's "Coller des questions": questions wherever the focus is
#define CREATE_PACKAGE_COMMAND 40012
#define CREATE_QUIZ_FILE_COMMAND 40020

// Private messages: the build runs on a worker thread and posts how far it is
// and that it is over back to the window, which alone touches the controls.
#ifndef RC_INVOKED
#include <windows.h>
constexpr UINT buildProgressMessage = WM_APP + 1;  // wParam done, lParam total
constexpr UINT buildDoneMessage = WM_APP + 2;
// The media worker has a picture's preview or a file's verdict ready.
constexpr UINT mediaReadyMessage = WM_APP + 3;
// Windows asked whether the session may end: the recovery copy is written
// once the answer is given (session_end.h).
constexpr UINT recoveryMessage = WM_APP + 9;
#endif
