// Thin wrappers over the editor window's controls, so that the panes read
// like what they do: the texts are UTF-8 in the model and UTF-16 in windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

HWND control(int id);
std::string controlText(int id);
void setControlText(int id, const std::string& utf8);
void enableControl(int id, bool enabled);
int comboSelection(int id);
void setComboSelection(int id, int index);
void fillCombo(int id, const wchar_t* const* items, int count);
// A message box of the editor: its caption is the editor's name.
int askUser(const std::wstring& text, UINT buttons);
void tellUser(const std::wstring& text, UINT icon = MB_ICONINFORMATION);
std::wstring widenText(const std::string& utf8);
std::string narrowText(const std::wstring& wide);
// The first dozen of messages, each on a line of its own, for a message box,
// and an ellipsis on the last line when there are more.
std::wstring listedMessages(const std::vector<std::string>& messages);
