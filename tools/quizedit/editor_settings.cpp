/*
 * Keeps three strings as values of one registry key in the user's own hive. Reads go through
 * readValue, which turns every failure into an empty string; writes go through writeValue, which
 * returns silently when the key cannot be opened. Callers therefore get no error from either side.
 */
#include "editor_settings.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr const wchar_t* settingsKey = L"Software\\Fobba\\QuizEdit";
constexpr const wchar_t* lastFolderValue = L"LastFolder";
constexpr const wchar_t* recoveryCopyValue = L"RecoveryCopy";
constexpr const wchar_t* recoverySourceValue = L"RecoverySource";

std::wstring readValue(const wchar_t* name) {
  DWORD size = 0;
  // Called without a buffer, this only asks for the size, in bytes; the second call fetches the
  // text.
  if (RegGetValueW(HKEY_CURRENT_USER, settingsKey, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS ||
      size < sizeof(wchar_t)) {
    return L"";
  }
  std::wstring value(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, settingsKey, name, RRF_RT_REG_SZ, nullptr, &value[0], &size) != ERROR_SUCCESS) {
    return L"";
  }
  // The size counts the terminating NUL: "abc" takes 8 bytes, so 4 characters, cut here to 3.
  value.resize(wcslen(value.c_str()));
  return value;
}

void writeValue(const wchar_t* name, const std::wstring& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, settingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  // A REG_SZ value is stored with its NUL, hence the + 1: 3 characters are written as 8 bytes.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

}  // namespace

std::wstring lastFolder() { return readValue(lastFolderValue); }

void rememberFolder(const std::wstring& folder) {
  if (!folder.empty()) writeValue(lastFolderValue, folder);
}

RecoveryRecord recoveryRecord() { return {readValue(recoveryCopyValue), readValue(recoverySourceValue)}; }

void rememberRecovery(const RecoveryRecord& record) {
  writeValue(recoveryCopyValue, record.copy);
  writeValue(recoverySourceValue, record.source);
}

void forgetRecovery() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, settingsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueW(key, recoveryCopyValue);
  RegDeleteValueW(key, recoverySourceValue);
  RegCloseKey(key);
}
