// What the editor's window works on: the quiz, where it is saved, the problems
// and the build in progress. One editor window per process, as in Notepad:
// its panes share this state rather than passing it along every call.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "edited_quiz.h"
#include "oriented_pixels.h"
#include "quiz_problems.h"

struct BuildOutcome {
  bool built = false;
  std::vector<std::string> messages;  // quizpack's, UTF-8
  std::string unexpected;  // what stopped the worker, when it was no failure of quizpack's
};

struct EditorState {
  HWND window = nullptr;
  EditedQuiz quiz;
  EditedQuiz saved;          // as last opened or saved: the quiz is modified when it differs
  bool neverSaved = false;   // an imported table: unsaved work even before any edit
  std::wstring sourcePath;   // empty until saved
  std::string sourceText;    // the source as read from sourcePath or last saved: Enregistrer keeps it where it can
  std::string folder;        // UTF-8: where relative media names start; empty for full names
  int selected = -1;         // the question shown in the fields
  // The quiz before each edit of the list (questions deleted, duplicated,
  // imported or pasted into it), the last one last: Ctrl+Z outside a text
  // field goes back one.
  struct ListUndo {
    EditedQuiz quiz;
    int selected;
  };
  std::vector<ListUndo> listUndo;
  bool filling = false;      // controls are being filled: their change notices are not edits
  std::vector<Problem> problems;
  MediaChecks mediaChecks;
  Pixels preview;            // the selected picture as the quiz stores it; empty when none
  std::string previewStamp;  // what preview is (or is being) made from (mediaStamp); empty when none
  bool previewAnswerPicture = false;  // the answer picture's field has the focus: the preview shows it
  std::thread worker;        // the build, while one runs
  bool building = false;
  bool tryOnly = false;      // the build is "Essayer": start it when done
  std::wstring buildOutput;
  // The quiz Essayer started last, held open until the next trial: while its
  // handle is open Windows gives its id to no other process.
  HANDLE triedProcess = nullptr;
  DWORD triedProcessId = 0;
  std::vector<std::wstring> triedFolders;  // Essayer's, removed when the editor closes
  // The last trial built, and what it was made from (buildStamp): Essayer
  // starts it again while nothing changed, and builds anew otherwise.
  std::wstring triedProgram;  // its quiz file, which the fobba.exe beside the editor opens
  std::string triedStamp;
  std::string buildingStamp;  // what the trial being built is made from
  std::wstring trialNote;     // what will look wrong in the trial being built
  std::wstring activity;      // what the editor is doing, in the work area's status line
  BuildOutcome outcome;      // written by the worker, read once its end is posted
  bool sessionEnding = false;  // Windows ends the session: the recovery copy stays for the next start
};

extern EditorState editor;

bool isModified();
