#include "ui/questions/media_playback.h"

#include <ole2.h>
#include <initguid.h>
#include <shellapi.h>
#include <wmp.h>
#include <wmpids.h>

#include "quiz/played_file_type.h"
#include "quiz/quiz.h"
#include "quiz/quiz_resources.h"
#include "system/policy_refusal.h"
#include "system/window_text.h"
#include "ui/questions/media_runtime.h"
#include "ui/questions/panel_layout.h"
#include "vocabulary/ids.h"
#include "vocabulary/texts.h"

HWND playerHost = nullptr;
IWMPPlayer* mediaPlayer = nullptr;
IWMPControls* mediaControls = nullptr;
bool playerMissing = false;
int currentMediaNumber = 0;

namespace {

// Files of questions that this run wrote whole, by question number: such a
// file, still held by the control or another program when it is to be
// written again, is played as it is.
bool writtenWhole[maxAuthoredQuestions + 1] = {};
constexpr DWORD playerContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

MediaKind currentKind() { return mediaKindOf(currentQuiz->mediaKind); }

bool hasControl() { return !playerMissing && mediaPlayer != nullptr; }

// The temporary file of question number, in the quiz's media directory: the
// run's own folder (a full path), or the current folder when it has none;
// named by the form of the question's medium.
bool mediaFileOf(int number, WCHAR (&name)[MAX_PATH]) {
  const uint8_t* bytes = nullptr;
  DWORD size = 0;
  if (lookUpQuizResource("img", mediaResourceBase + number, bytes, size) != ResourceLookup::found) bytes = nullptr;
  const char* extension = playedFileExtension(currentKind(), bytes, bytes != nullptr ? size : 0);
  return formMediaFileName(currentQuiz->mediaDirectory, number, name, extension);
}

void deleteMediaFile(int number) {
  if (number == 0) return;
  WCHAR name[MAX_PATH];
  if (mediaFileOf(number, name) && DeleteFileW(name) && number <= maxAuthoredQuestions) writtenWhole[number] = false;
}

// The size of a file, or -1 when it cannot be read.
long long fileSizeOf(const WCHAR* name) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(name, GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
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
  const int number = resourceId - mediaResourceBase;
  WCHAR name[MAX_PATH];
  if (!mediaFileOf(number, name)) {
    reportUnloadable(kind);
    return false;
  }
  const bool known = number > 0 && number <= maxAuthoredQuestions;
  if (writeWholeMediaFile(name, bytes, size)) {
    if (known) writtenWhole[number] = true;
    return true;
  }
  // A file this run wrote whole that something still holds is the same file.
  if (known && writtenWhole[number] && fileSizeOf(name) == static_cast<long long>(size)) return true;
  if (known) writtenWhole[number] = false;
  reportUnloadable(kind);
  return false;
}

// Told when the control reaches the end of a file by itself: the panel then
// hides the video's host, once the event is over. A stop asked for by the
// player hides the host itself.
class PlayStateSink : public IDispatch {
 public:
  HWND panel = nullptr;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID__WMPOCXEvents)) {
      *object = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // One sink for the process, never freed: the control may hold it until COM ends.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    if (member != DISPID_WMPCOREEVENT_PLAYSTATECHANGE || parameters == nullptr || parameters->cArgs < 1) return S_OK;
    VARIANT state;
    VariantInit(&state);
    if (FAILED(VariantChangeType(&state, &parameters->rgvarg[0], 0, VT_I4))) return S_OK;
    if (state.lVal == wmppsMediaEnded && panel != nullptr) PostMessageW(panel, playbackEndedMessage, 0, 0);
    return S_OK;
  }
};

PlayStateSink playStateSink;
IConnectionPoint* playStateConnection = nullptr;
DWORD playStateCookie = 0;

void listenToPlayState(HWND panel) {
  IConnectionPointContainer* container = nullptr;
  if (FAILED(mediaPlayer->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) ||
      container == nullptr)
    return;
  if (SUCCEEDED(container->FindConnectionPoint(IID__WMPOCXEvents, &playStateConnection)) &&
      playStateConnection != nullptr) {
    playStateSink.panel = panel;
    if (FAILED(playStateConnection->Advise(&playStateSink, &playStateCookie))) {
      playStateConnection->Release();
      playStateConnection = nullptr;
    }
  }
  container->Release();
}

void stopListening() {
  if (playStateConnection == nullptr) return;
  playStateConnection->Unadvise(playStateCookie);
  playStateConnection->Release();
  playStateConnection = nullptr;
  playStateSink.panel = nullptr;
}

void reportPlayerMissing(HWND panel) {
  playerMissing = true;
  showMessage(panel, playerMissingText, mediaCaption, MB_OK | MB_ICONINFORMATION);
}

// Without the media player control, the program Windows associates with the
// file plays it. When a rule of the school's IT forbids that program, the
// pupil is told which rule to ask for; any other failure (no program for
// the file) is left to the system, asked again with its own dialogs.
void playThroughShell(HWND panel, const WCHAR* name) {
  SHELLEXECUTEINFOW open = {};
  open.cbSize = sizeof open;
  open.fMask = SEE_MASK_FLAG_NO_UI;
  open.hwnd = panel;
  open.lpVerb = L"open";
  open.lpFile = name;
  open.nShow = SW_HIDE;
  if (ShellExecuteExW(&open)) return;
  if (isPolicyRefusal(GetLastError())) {
    showMessage(panel, mediaBlockedByPolicyText, mediaCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  ShellExecuteW(panel, L"open", name, nullptr, nullptr, SW_HIDE);
}

void playMedia(HWND panel, int number) {
  if (hasControl() && mediaControls != nullptr) mediaControls->stop();
  // Windows Media Player keeps the file it played open after stop: it lets go
  // of it here, so that the file can be deleted or written again.
  if (hasControl()) mediaPlayer->close();
  deleteMediaFile(currentMediaNumber);
  currentMediaNumber = number;
  const MediaKind kind = currentKind();
  WCHAR name[MAX_PATH];
  if (!writeMediaFile(mediaResourceBase + number, kind) || !mediaFileOf(number, name)) {
    hideVideo();
    return;
  }
  if (!hasControl()) {
    playThroughShell(panel, name);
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
  mediaPlayer->close();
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
  listenToPlayState(panel);
}

// Sound and video questions play as far as maxAuthoredQuestions; buttons of
// later questions exist but play nothing. The IDOK that Enter in an answer field
// sends (the panel's default id) is neither a play nor a stop button.
void onMediaCommand(HWND panel, WPARAM wParam) {
  if (!playsMedia(currentQuiz->mediaKind)) return;
  if (wParam > playButtonBase && wParam <= playButtonBase + maxAuthoredQuestions) {
    playMedia(panel, static_cast<int>(wParam - playButtonBase));
  } else if (wParam > stopButtonBase && wParam <= stopButtonBase + maxAuthoredQuestions) {
    stopMedia();
  }
}

// By the time the posted message comes, another video may have started.
void onPlaybackEnded() {
  WMPPlayState state = wmppsUndefined;
  if (hasControl() && SUCCEEDED(mediaPlayer->get_playState(&state)) &&
      (state == wmppsPlaying || state == wmppsTransitioning || state == wmppsBuffering || state == wmppsWaiting))
    return;
  hideVideo();
}

void releaseMediaPlayer() {
  stopListening();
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
