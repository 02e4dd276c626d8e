// The quiz editor's main window: a dialog of its own class made from the
// template in quizedit.rc, whose controls are the header, the list, the
// question's fields, the preview and the problems.
#pragma once

#include <windows.h>

constexpr const wchar_t* editorWindowClass = L"FobbaQuizEditor";

// Registers the class, creates and shows the window; null on failure.
HWND createEditorWindow(HINSTANCE instance, int show);
// The editor's share of the message loop: its keys and its dialog keys.
bool editorHandlesMessage(MSG& message);
void unregisterEditorWindow(HINSTANCE instance);

// After the quiz was replaced: every control shows it again.
void showWholeQuiz();
// After a save: the fields (media names may have changed) and the caption.
void showQuestionFieldsAndTitle();
// After any edit: the problems and the caption follow.
void afterEdit();
