// "Lire": a question's sound or video played in the program that Windows
// associates with its kind. Only a file whose name and first bytes both say it
// is a sound or a video the quiz takes (MP3; AVI or MP4) is played, and through the kind's own
// association, never the file's: a quiz cannot make the editor run a program.
#pragma once

#include <windows.h>

#include <string>

// Plays the file at path for a quiz of that `mediaKind` (2 sound, 3 video), or
// tells the teacher in French why it does not.
void playMedium(HWND owner, const std::wstring& path, int mediaKind);
