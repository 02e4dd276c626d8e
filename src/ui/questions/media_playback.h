// Sound and video of a sound or video quiz: the question's file is written to
// a temporary file and played by the Windows Media Player control hosted in
// the question panel, or handed to the shell when the control is missing.
#pragma once

#include <windows.h>

struct IWMPPlayer;
struct IWMPControls;

// The panel's player, one per process. The interfaces stay null when the
// control could not be made.
extern HWND playerHost;  // child 9900 of the panel, 0 x 0, hosts the control
extern IWMPPlayer* mediaPlayer;
extern IWMPControls* mediaControls;
extern bool playerMissing;       // set once by setUpMediaPlayer
extern int currentMediaNumber;   // question whose play button was pressed last, 0 before

// Creates the host window and the control. Without the control (COM not
// initialised, control not installed, no hosting function) it tells the person
// once, in a message box owned by the panel; later plays go through the shell.
void setUpMediaPlayer(HWND panel);

// WM_COMMAND of the panel: play buttons 6001-6096 and stop buttons 7001-7096
// of a sound or video quiz; anything else is left alone.
void onMediaCommand(HWND panel, WPARAM wParam);

// Posted to the panel by the control's play-state events when a playback
// reaches the end of its file; the panel then calls onPlaybackEnded, which
// hides a video's host unless another playback has started since. In the
// WM_APP range, which no system control sends.
constexpr UINT playbackEndedMessage = WM_APP + 1;
void onPlaybackEnded();

// Stops playback and lets go of the control, so that the current file is
// closed and COM can be shut down. The host window goes with the panel.
void releaseMediaPlayer();
