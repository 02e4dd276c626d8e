#include "ui/questions/media_playback.h"

#include <ole2.h>
#include <initguid.h>
#include <shellapi.h>
#include <wmp.h>


#include "vocabulary/ids.h"
#include "app/media_runtime.h"  // up a layer for attachControl, taken from atl.dll at start-up, and
                                // formMediaFileName, the run's temporary files
#include "vocabulary/texts.h"
#include "quiz/quiz.h"
#include "quiz/quiz_resources.h"
#include "ui/questions/panel_layout.h"
#include "ui/window_text.h"

HWND playerHost = nullptr;
IWMPPlayer* mediaPlayer = nullptr;
IWMPControls* mediaControls = nullptr;
bool playerMissing = false;
int currentMediaNumber = 0;

namespace {

constexpr DWORD playerContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

MediaKind currentKind() { return mediaKindOf(currentQuiz->mediaKind); }

bool hasControl() { return !playerMissing && mediaPlayer != nullptr; }

// The temporary file of question number, in the quiz's media directory: the
// run's own folder (a full path), or the current folder when it has none.
bool mediaFileOf(int number, WCHAR (&name)[MAX_PATH]) {
  return formMediaFileName(currentQuiz->mediaDirectory, number, name);
}

void deleteMediaFile(int number) {
  if (number == 0) return;
  WCHAR name[MAX_PATH];
  if (mediaFileOf(number, name)) DeleteFileW(name);
}

// The control starts a file by itself when its URL is set; playback is started
// explicitly instead, because under Wine a failed automatic start breaks the
// next play.
void turnOffAutoStart() {
  IWMPSettings* settings = nullptr;
  if (SUCCEEDED(mediaPlayer->get_settings(&settings)) && settings != nullptr) {
    settings->put_autoStart(VARIANT_FALSE);
    settings->Release();
  }
}

// A video shows in the band above its question's answers, and goes with
// the playback; a sound quiz has no picture to show and leaves the host alone.
void hideVideo() {
  if (currentKind() == MediaKind::video && playerHost != nullptr) ShowWindow(playerHost, SW_HIDE);
}

void showVideoOf(HWND panel, int number) {
  HWND play = GetDlgItem(panel, playButtonBase + number);
  if (currentKind() != MediaKind::video || playerHost == nullptr || play == nullptr) return;
  RECT rect;
  GetWindowRect(play, &rect);
  MapWindowPoints(HWND_DESKTOP, panel, reinterpret_cast<POINT*>(&rect), 2);
  const Box band = videoBandAbove(Box{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
  SetWindowPos(playerHost, nullptr, band.x, band.y, band.width, band.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Where the control can fit the video to its window, it does.
void stretchToFit() {
  IWMPPlayer4* player = nullptr;
  if (SUCCEEDED(mediaPlayer->QueryInterface(IID_IWMPPlayer4, reinterpret_cast<void**>(&player))) &&
      player != nullptr) {
    player->put_stretchToFit(VARIANT_TRUE);
    player->Release();
  }
}

void reportUnloadable(MediaKind kind) {
  showMessage(nullptr, kind == MediaKind::video ? videoLoadError : soundLoadError, mediaCaption, MB_OK);
}

// Only a file written whole is ever played: a file that could not be made or
// filled is removed again, never left for the player to find.
bool writeWholeMediaFile(const WCHAR* name, const void* bytes, DWORD size) {
  HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool whole = WriteFile(file, bytes, size, &written, nullptr) && written == size;
  whole = CloseHandle(file) && whole;
  if (!whole) DeleteFileW(name);
  return whole;
}

// Writes resource "img" resourceId to the temporary file of question
// resourceId - 400 in the quiz's media directory. False when there is no such
// resource, or it cannot be loaded or written whole; the last two are told.
bool writeMediaFile(int resourceId, MediaKind kind) {
  const uint8_t* bytes = nullptr;
  DWORD size = 0;
  const ResourceLookup lookup = lookUpQuizResource("img", resourceId, bytes, size);
  if (lookup == ResourceLookup::unloadable) reportUnloadable(kind);
  if (lookup != ResourceLookup::found) return false;
  WCHAR name[MAX_PATH];
  const bool written =
      mediaFileOf(resourceId - mediaResourceBase, name) && writeWholeMediaFile(name, bytes, size);
  if (!written) reportUnloadable(kind);
  return written;
}

void reportPlayerMissing(HWND panel) {
  playerMissing = true;
  showMessage(panel, playerMissingText, mediaCaption, MB_OK);
}

void playMedia(HWND panel, int number) {
  if (hasControl() && mediaControls != nullptr) mediaControls->stop();
  deleteMediaFile(currentMediaNumber);
  currentMediaNumber = number;
  const MediaKind kind = currentKind();
  WCHAR name[MAX_PATH];
  if (!writeMediaFile(mediaResourceBase + number, kind) || !mediaFileOf(number, name)) {
    hideVideo();
    return;
  }
  if (!hasControl()) {
    ShellExecuteW(panel, L"open", name, nullptr, nullptr, SW_HIDE);
    return;
  }
  BSTR url = SysAllocString(name);  // the path as it is, of any characters
  mediaPlayer->put_URL(url);
  SysFreeString(url);
  showVideoOf(panel, number);
  if (mediaControls != nullptr) mediaControls->play();
}

void stopMedia() {
  if (!hasControl() || mediaControls == nullptr) return;
  mediaControls->stop();
  hideVideo();
  deleteMediaFile(currentMediaNumber);
}

}  // namespace

void setUpMediaPlayer(HWND panel) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(panel, GWLP_HINSTANCE));
  playerHost = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 0, 0, panel,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(playerHostId)), instance, nullptr);
  HRESULT created = CoCreateInstance(CLSID_WindowsMediaPlayer, nullptr, playerContexts, IID_IWMPPlayer,
                                     reinterpret_cast<void**>(&mediaPlayer));
  if (created != S_OK || mediaPlayer == nullptr) {
    mediaPlayer = nullptr;
    reportPlayerMissing(panel);
    return;
  }
  // A control that cannot be hosted is as good as none: it is let go and the
  // shell plays the files instead.
  if (attachControl == nullptr) {
    mediaPlayer->Release();
    mediaPlayer = nullptr;
    reportPlayerMissing(panel);
    return;
  }
  playerMissing = false;
  attachControl(mediaPlayer, playerHost, nullptr);
  mediaPlayer->get_controls(&mediaControls);
  BSTR mode = SysAllocString(L"none");
  mediaPlayer->put_uiMode(mode);  // not implemented by every version of the control
  SysFreeString(mode);
  turnOffAutoStart();
  stretchToFit();
}

// Sound and video questions play as far as maxAuthoredQuestions; buttons of
// later questions exist but play nothing.
void onMediaCommand(HWND panel, WPARAM wParam) {
  if (!playsMedia(currentQuiz->mediaKind)) return;
  if (wParam > playButtonBase && wParam <= playButtonBase + maxAuthoredQuestions) {
    playMedia(panel, static_cast<int>(wParam - playButtonBase));
  } else if (wParam > stopButtonBase && wParam <= stopButtonBase + maxAuthoredQuestions) {
    stopMedia();
  }
}

void releaseMediaPlayer() {
  if (mediaControls != nullptr) {
    mediaControls->stop();
    mediaControls->Release();
    mediaControls = nullptr;
  }
  if (mediaPlayer != nullptr) {
    mediaPlayer->close();
    mediaPlayer->Release();
    mediaPlayer = nullptr;
  }
  playerHost = nullptr;
  playerMissing = false;
  currentMediaNumber = 0;
}
