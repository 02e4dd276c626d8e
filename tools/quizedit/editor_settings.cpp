#include "editor_settings.h"

#include <windows.h>

namespace {

constexpr const wchar_t* settingsKey = L"Software\\Fobba\\QuizEdit";
constexpr const wchar_t* lastFolderValue = L"LastFolder";

}  // namespace

std::wstring lastFolder() {
  wchar_t folder[MAX_PATH] = {};
  DWORD size = sizeof folder - sizeof folder[0];
  if (RegGetValueW(HKEY_CURRENT_USER, settingsKey, lastFolderValue, RRF_RT_REG_SZ, nullptr, folder, &size) !=
      ERROR_SUCCESS) {
    return L"";
  }
  return folder;
}

void rememberFolder(const std::wstring& folder) {
  if (folder.empty()) return;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, settingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, lastFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                 static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}
