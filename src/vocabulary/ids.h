// Every control id, resource id and private scroll request of the player, in
// one place. Several windows and rules share these numbers, and quizpack the
// resource ids: the vocabulary sits below every layer that uses it.
#pragma once

// Resources of the executable.
constexpr int questionPanelTemplate = 1001;
constexpr int headerPanelTemplate = 1002;
constexpr int linkCursorResource = 1003;
constexpr int playIconResource = 1004;
constexpr int stopIconResource = 1005;
constexpr int saveFailedTemplate = 1006;  // the question asked when the answers could not be written
constexpr int quizTextResource = 104;   // type "PATCH"
constexpr int codesTextResource = 105;  // type "PATCH"
constexpr int mediaResourceBase = 400;            // type "IMG", + question number
constexpr int answerPictureResourceBase = 10400;  // type "IMG", + question number

// MainWindow.
constexpr int versionLabelId = 8000;

// HeaderPanel.
constexpr int linkId = 24;
constexpr int byLabelId = 25;
constexpr int authorId = 26;
constexpr int saveButtonId = 27;
constexpr int headlineId = 28;
constexpr int titleId = 29;
constexpr int codeBoxId = 30;
constexpr int codeLabelId = 31;
constexpr int scoreLabelId = 32;
constexpr int scoreSeparatorId = 120;
constexpr int leftSeparatorId = 121;
constexpr int rightSeparatorId = 122;

// QuestionPanel.
constexpr int numberLabelId = 153;
constexpr int columnLabelId = 156;
constexpr int questionTextId = 3000;
constexpr int answerFieldBase = 4000;  // field f is answerFieldBase + f, from 4001
constexpr int feedbackOffset = 1000;   // feedback box id = answer field id + feedbackOffset
constexpr int feedbackBoxBase = answerFieldBase + feedbackOffset;
constexpr int playButtonBase = 6000;   // + question number
constexpr int stopButtonBase = 7000;   // + question number
constexpr int hintTextBase = 8000;     // + question number
constexpr int playerHostId = 9900;
constexpr int pictureBase = 9900;      // + question number

// Scroll requests of the question panel beyond the system's SB_ codes: the wheel
// posts 500 and 501, and an answer field sends 502 to bring itself into view.
constexpr int scrollWheelDown = 500;
constexpr int scrollWheelUp = 501;
constexpr int scrollToField = 502;

// The dialog asked when the answers could not be written. Its buttons carry
// the system's numbers, so that Escape (IDCANCEL) keeps the window open.
constexpr int saveFailedTextId = 100;
constexpr int saveFailedIconId = 101;
constexpr int retrySaveId = 4;         // IDRETRY
constexpr int keepWindowOpenId = 2;    // IDCANCEL
constexpr int closeWithoutSavingId = 3;  // IDABORT
constexpr int saveElsewhereId = 5;     // IDIGNORE

// HeaderPanel: the red line that says the answers are not being saved, and the
// message that tells the panel so (wParam: the SaveProblem, 0 once saved
// again). The message is in the application's range, WM_APP (0x8000) upward,
// which neither the dialog manager nor any control uses.
constexpr int saveStatusId = 33;
constexpr unsigned saveProblemMessage = 0x8000 + 1;
