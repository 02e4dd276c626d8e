/*
 * Passes texts, selections and questions to the user between the editor's code and the controls of
 * editor.window, which are looked up by id on each call. Texts are converted between UTF-8 and
 * UTF-16 on the way, so callers that use control texts handle UTF-8 only.
 */
#include "controls.h"

#include "editor_state.h"
#include "editor_texts.h"
#include "program_resources.h"

HWND control(int id) { return GetDlgItem(editor.window, id); }

std::string controlText(int id) {
  HWND item = control(id);
  int length = GetWindowTextLengthW(item);
  // The extra character is room for the terminator GetWindowTextW writes; the resize below takes
  // it off again.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(item, &text[0], length + 1);
  text.resize(static_cast<size_t>(length));
  return narrow(text);
}

void setControlText(int id, const std::string& utf8) { SetWindowTextW(control(id), widen(utf8).c_str()); }

void enableControl(int id, bool enabled) { EnableWindow(control(id), enabled ? TRUE : FALSE); }

// Gives CB_ERR, which is -1, when nothing is selected.
int comboSelection(int id) { return static_cast<int>(SendMessageW(control(id), CB_GETCURSEL, 0, 0)); }

void setComboSelection(int id, int index) { SendMessageW(control(id), CB_SETCURSEL, index, 0); }

void fillCombo(int id, const wchar_t* const* items, int count) {
  for (int i = 0; i < count; ++i) SendMessageW(control(id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
}

int askUser(const std::wstring& text, UINT buttons) {
  return MessageBoxW(editor.window, text.c_str(), texts::appName, buttons);
}

void tellUser(const std::wstring& text, UINT icon) { askUser(text, MB_OK | icon); }

std::wstring widenText(const std::string& utf8) { return widen(utf8); }
std::string narrowText(const std::wstring& wide) { return narrow(wide); }

// Each message starts with a line break, so the list can follow a heading directly, and an empty
// list adds nothing.
std::wstring listedMessages(const std::vector<std::string>& messages) {
  constexpr size_t messagesShown = 12;
  std::wstring text;
  for (size_t i = 0; i < messages.size() && i < messagesShown; ++i) text += L"\n" + widenText(messages[i]);
  if (messages.size() > messagesShown) text += L"\n\u2026";
  return text;
}
