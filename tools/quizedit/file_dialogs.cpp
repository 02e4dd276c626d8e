/*
 * Asks the user for files and folders through the standard Windows dialogs and returns full paths,
 * or an empty result when the user cancels. The file dialogs share dialogFor, which prepares the
 * structure and its buffer. Every successful choice goes through rememberFolder, and lastFolder
 * supplies the starting folder when the caller gives none, so the dialogs follow the user from one
 * to the next and from one run to the next.
 */
#include "file_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cwchar>
#include <vector>

#include "editor_settings.h"
#include "editor_state.h"

namespace {

std::wstring folderOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring nameOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The returned structure points into buffer, where the dialog writes its answer, so the caller
// owns the vector and must not resize it before reading the result.
OPENFILENAMEW dialogFor(const wchar_t* filter, std::vector<wchar_t>& buffer, const std::wstring& start,
                        const std::wstring& initialFolder) {
  // The size leaves room for long paths and for many names chosen at once. Filling with zeros
  // matters: copy adds no NUL, and stopping one short keeps the last one.
  buffer.assign(32768, L'\0');
  start.copy(buffer.data(), buffer.size() - 1);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = editor.window;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
  return dialog;
}

// A cancelled dialog and a failed one look the same here, and neither changes the remembered
// folder.
std::wstring chosen(BOOL answered, const std::vector<wchar_t>& buffer) {
  if (!answered) return L"";
  std::wstring path(buffer.data());
  rememberFolder(folderOf(path));
  return path;
}

// A full path in the file's box is where the dialog starts: the folder alone
// would give way, after the first time, to the one Windows last saw used.
std::wstring startName(const std::wstring& path) { return nameOf(path).empty() ? L"" : path; }

}  // namespace

std::wstring askOpenFile(const wchar_t* filter, const std::wstring& current) {
  std::vector<wchar_t> buffer;
  std::wstring folder = current.empty() ? lastFolder() : folderOf(current);
  OPENFILENAMEW dialog = dialogFor(filter, buffer, startName(current), folder);
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  return chosen(GetOpenFileNameW(&dialog), buffer);
}

// The dialog gives one full path, or the folder then each file's name, each
// ended by a NUL and the whole by another.
std::vector<std::wstring> askOpenFiles(const wchar_t* filter, const std::wstring& folder) {
  std::vector<wchar_t> buffer;
  OPENFILENAMEW dialog = dialogFor(filter, buffer, L"", folder.empty() ? lastFolder() : folder);
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ALLOWMULTISELECT;
  std::vector<std::wstring> paths;
  if (!GetOpenFileNameW(&dialog)) return paths;
  std::vector<std::wstring> parts;
  // C:\Pics, a.png and b.png, each ended by a NUL, give three parts and then two paths,
  // C:\Pics\a.png and C:\Pics\b.png. A single part is already a full path.
  for (const wchar_t* part = buffer.data(); *part != L'\0'; part += wcslen(part) + 1) parts.push_back(part);
  if (parts.size() == 1) {
    paths.push_back(parts[0]);
  } else {
    for (size_t i = 1; i < parts.size(); ++i) paths.push_back(parts[0] + L"\\" + parts[i]);
  }
  if (!paths.empty()) rememberFolder(folderOf(paths[0]));
  return paths;
}

std::wstring askSaveFile(const wchar_t* filter, const wchar_t* extension, const std::wstring& suggested) {
  std::vector<wchar_t> buffer;
  std::wstring folder = folderOf(suggested).empty() ? lastFolder() : folderOf(suggested);
  OPENFILENAMEW dialog = dialogFor(filter, buffer, suggested, folder);
  // The dialog adds this when the user types no extension, and wants it without a dot.
  // fileNameFromTitle appends its own as given, so there the dot must be included.
  dialog.lpstrDefExt = extension;
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  return chosen(GetSaveFileNameW(&dialog), buffer);
}

std::wstring fileNameFromTitle(const std::wstring& title, const wchar_t* extension) {
  std::wstring name = title;
  for (wchar_t& c : name) {
    if (c < L' ' || std::wstring(L"\\/:*?\"<>|").find(c) != std::wstring::npos) c = L' ';
  }
  // Windows does not keep spaces or dots at the end of a name. "Rome?" has become "Rome " and is
  // cut to "Rome"; a title with nothing else left becomes "quiz".
  size_t first = name.find_first_not_of(L" .");
  size_t last = name.find_last_not_of(L" .");
  name = first == std::wstring::npos ? L"quiz" : name.substr(first, last - first + 1);
  return name + extension;
}

std::wstring askFolder(const wchar_t* prompt) {
  BROWSEINFOW browse = {};
  browse.hwndOwner = editor.window;
  browse.lpszTitle = prompt;
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE folder = SHBrowseForFolderW(&browse);
  if (folder == nullptr) return L"";
  wchar_t path[MAX_PATH] = {};
  BOOL found = SHGetPathFromIDListW(folder, path);
  // The caller owns the item list, so it is freed before the result is tested, on both outcomes.
  CoTaskMemFree(folder);
  if (!found) return L"";
  rememberFolder(path);
  return path;
}
