// Pictures are decoded, reduced and checked on a thread of their own, so that
// the window answers while a dozen phone photos are read: the window hands
// over what it needs (build's verdict on a file, the preview of a picture),
// and the worker posts mediaReadyMessage when a result waits.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "oriented_pixels.h"
#include "prepared_media.h"
#include "quiz_problems.h"

struct MediaResult {
  bool preview = false;  // a preview, else build's verdict on the file
  MediaRequest request;
  std::string problem;   // the verdict: empty when build takes the file
  Pixels pixels;         // the preview: empty when the picture cannot be shown
};

// Starts the worker for the window; it posts its results' notices there.
void startMediaWorker(HWND window);
// Ends the worker once the task it is on is done; what waits is dropped.
void stopMediaWorker();
void askMediaCheck(const MediaRequest& request);
// A preview replaces any preview still waiting: only the last one is wanted.
void askMediaPreview(const MediaRequest& request);
std::vector<MediaResult> takeMediaResults();
// Tasks waiting or under way.
int mediaTasksLeft();
// What the worker made of each file, for the builds to take as it is.
PreparedMedia& preparedMedia();
