// A file held for a moment by another program: an antivirus opening a file
// just written, the search indexer, a backup or a sync client. Such a program
// lets go within about a second, so what failed on it is worth trying again.
#pragma once

#include <windows.h>

// The errors such a hold gives (a file mapped by another program included).
inline bool isHeldForAMoment(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_USER_MAPPED_FILE;
}

// Runs attempt up to tries times, pause milliseconds apart, for as long as it
// fails with one of those errors. attempt(DWORD& error) returns true when it
// succeeded and otherwise leaves its error in error. True when one succeeded;
// error then is ERROR_SUCCESS, else the last failure's.
template <typename Attempt>
bool retryWhileHeld(int tries, DWORD pause, DWORD& error, Attempt attempt) {
  for (int k = 1; k <= tries; ++k) {
    if (k > 1) Sleep(pause);
    error = ERROR_SUCCESS;
    if (attempt(error)) {
      error = ERROR_SUCCESS;
      return true;
    }
    if (!isHeldForAMoment(error)) return false;
  }
  return false;
}
