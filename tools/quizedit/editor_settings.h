// The editor's own state kept between runs, where Windows keeps a user's
// settings: HKEY_CURRENT_USER\Software\Fobba\QuizEdit.
#pragma once

#include <string>

std::wstring lastFolder();
void rememberFolder(const std::wstring& folder);
