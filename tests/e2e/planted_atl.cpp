// A stand-in atl.dll that a test plants beside a quiz. It does nothing but
// leave a mark file beside itself when a process loads it, so that the test
// can tell whether the quiz took it instead of the system's.
#include <windows.h>

#include <cstring>

namespace {

const char markName[] = "planted-atl.mark";

void leaveMark(HINSTANCE self) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  char* slash = std::strrchr(path, '\\');
  char* name = slash == nullptr ? path : slash + 1;
  if (static_cast<size_t>(name - path) + sizeof markName > MAX_PATH) return;
  std::memcpy(name, markName, sizeof markName);
  HANDLE mark = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) leaveMark(self);
  return TRUE;
}
