/*
 * Opens a sound or a video in the program registered for its kind. The kind found in the first
 * bytes, the quiz's media kind and the file's extension must agree first; else the teacher gets a
 * message and nothing is started.
 */
#include "media_playing.h"

#include <shellapi.h>

#include <fstream>
#include <vector>

#include "controls.h"
#include "editor_texts.h"
#include "media_type.h"
#include "quiz/quiz_rules.h"

namespace {

constexpr size_t sniffedBytes = 64;  // an MP4's brands included

MediaType typeOfFile(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  std::vector<char> bytes(sniffedBytes);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A shorter file gives fewer bytes, and one that cannot be opened gives 0, so the unread rest of
  // the buffer is not looked at.
  size_t read = static_cast<size_t>(file.gcount());
  return sniffMediaType(reinterpret_cast<const uint8_t*>(bytes.data()), read);
}

// ".mp3" for a file named "son.MP3"; "" without an extension.
std::wstring extensionOf(const std::wstring& path) {
  size_t dot = path.find_last_of(L'.');
  size_t slash = path.find_last_of(L"\\/");
  // A dot in a folder's name is no extension: "C:\a.b\son" gives "".
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
  std::wstring extension = path.substr(dot);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
  return extension;
}

}  // namespace

void playMedium(HWND owner, const std::wstring& path, int mediaKind) {
  MediaType type = typeOfFile(path);
  std::string expected = std::string(".") + mediaExtension(type);
  std::wstring kind(expected.begin(), expected.end());
  if (!playsMedia(mediaKind) || !mediaFitsLayout(type, mediaKind) || extensionOf(path) != kind) {
    tellUser(texts::notAMediaFile + path, MB_ICONWARNING);
    return;
  }
  SHELLEXECUTEINFOW execute = {};
  execute.cbSize = sizeof execute;
  // The program of the kind (".mp3", ".avi", ".mp4"), whatever else the file's name says.
  execute.fMask = SEE_MASK_CLASSNAME | SEE_MASK_FLAG_NO_UI;
  execute.lpClass = kind.c_str();
  execute.hwnd = owner;
  execute.lpVerb = L"open";
  execute.lpFile = path.c_str();
  execute.nShow = SW_SHOWNORMAL;
  // SEE_MASK_FLAG_NO_UI silences Windows' own error box, so the failure has to be told here.
  if (!ShellExecuteExW(&execute)) tellUser(texts::cannotPlay + path, MB_ICONWARNING);
}
