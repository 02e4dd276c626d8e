// The editor's own state kept between runs, where Windows keeps a user's
// settings: HKEY_CURRENT_USER\Software\Fobba\QuizEdit.
#pragma once

#include <string>

std::wstring lastFolder();
void rememberFolder(const std::wstring& folder);

// The recovery copy an ending session left, and the source it is a copy of
// (empty for a quiz never saved); both empty when there is none.
struct RecoveryRecord {
  std::wstring copy;
  std::wstring source;
};
RecoveryRecord recoveryRecord();
void rememberRecovery(const RecoveryRecord& record);
void forgetRecovery();
