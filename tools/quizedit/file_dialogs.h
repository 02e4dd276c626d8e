// The standard open, save and folder dialogs, starting in the folder the
// teacher used last (kept in the user's settings).
#pragma once

#include <string>
#include <vector>

// Empty when the teacher cancels. filter: pairs of NUL-ended strings.
std::wstring askOpenFile(const wchar_t* filter, const std::wstring& current = L"");
// Several files in one dialog, as full paths; none when the teacher cancels.
std::vector<std::wstring> askOpenFiles(const wchar_t* filter, const std::wstring& folder);
std::wstring askSaveFile(const wchar_t* filter, const wchar_t* extension, const std::wstring& suggested);
std::wstring askFolder(const wchar_t* prompt);

// A file name made from a quiz's title for the save dialog to suggest: the
// characters that Windows refuses in names become spaces ("quiz" for none).
std::wstring fileNameFromTitle(const std::wstring& title, const wchar_t* extension);
