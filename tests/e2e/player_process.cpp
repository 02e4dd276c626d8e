/*
 * Starts a player or quiz as a child process and lets the tests watch and steer it from outside.
 * The constructors that take narrow paths end in start, which calls CreateProcessA, while the one
 * with a wide path goes through ntdll. Either way the result lands in process_, and a failed start
 * leaves its handle null, which started() reports, so a test asks that before it waits, closes or
 * kills. The free functions keep no state: they find windows, exchange messages with them, and
 * work out the names of the files a player writes.
 */
#include "player_process.h"

#include <cstdlib>

#include <shlobj.h>
#include <winternl.h>

#include "quiz/quiz_identity.h"
#include "vocabulary/ids.h"
#include "windows_test_support.h"

// An older copy of the same name is overwritten, which fails while a process still runs from it.
// After a failed copy process_ stays zeroed and started() says false.
PlayerProcess::PlayerProcess(const std::string& player, const std::string& workFolder, const std::string& exeName) {
  std::string copy = workFolder + "\\" + exeName;
  if (!CopyFileA(player.c_str(), copy.c_str(), FALSE)) return;
  start(copy, workFolder);
}

PlayerProcess::PlayerProcess(const std::string& path, const std::string& workFolder) { start(path, workFolder); }

// The unnamed bool is not read: it tells this overload from the one above that also takes three
// strings.
PlayerProcess::PlayerProcess(const std::string& path, const std::string& workFolder, const std::string& argument,
                             bool) {
  start(path, workFolder, argument);
}

void PlayerProcess::start(const std::string& path, const std::string& workFolder, const std::string& argument) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  // The quotes keep a path with spaces in one piece as the program's first argument.
  std::string commandLine = "\"" + path + "\"";
  if (!argument.empty()) commandLine += " \"" + argument + "\"";
  if (!CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, workFolder.c_str(),
                      &startup, &process_)) {
    // Whatever the failed call left there, started() and the destructor must find a null handle.
    process_ = {};
  }
}

PlayerProcess::PlayerProcess(const std::wstring& path, const std::string& workFolder) {
  startPastThePathLimit(path, widePath(workFolder));
}

namespace {

// What ntdll's RtlCreateUserProcess fills in. The image's section information
// that ends it is 48 bytes in a 32-bit process and 64 in a 64-bit one; it is
// not read here.
struct UserProcessInformation {
  ULONG length;
  HANDLE process;
  HANDLE thread;
  CLIENT_ID clientId;
  BYTE imageInformation[64];
};

using CreateProcessParameters = NTSTATUS(NTAPI*)(RTL_USER_PROCESS_PARAMETERS**, UNICODE_STRING* imagePath,
                                                 UNICODE_STRING* dllPath, UNICODE_STRING* currentFolder,
                                                 UNICODE_STRING* commandLine, void* environment,
                                                 UNICODE_STRING* windowTitle, UNICODE_STRING* desktop,
                                                 UNICODE_STRING* shellInfo, UNICODE_STRING* runtimeData, ULONG flags);
using CreateUserProcess = NTSTATUS(NTAPI*)(UNICODE_STRING* ntPath, ULONG attributes, RTL_USER_PROCESS_PARAMETERS*,
                                           SECURITY_DESCRIPTOR* processSecurity, SECURITY_DESCRIPTOR* threadSecurity,
                                           HANDLE parent, BOOLEAN inheritHandles, HANDLE debugPort, HANDLE token,
                                           UserProcessInformation*);
using DestroyProcessParameters = NTSTATUS(NTAPI*)(RTL_USER_PROCESS_PARAMETERS*);
constexpr ULONG parametersNormalized = 1;

// The result points into text, which must outlive it unchanged. Lengths count bytes: "ab" gives
// Length 4 and MaximumLength 6, terminator included. Both are USHORTs, so text may have at most
// 32,766 characters.
UNICODE_STRING unicodeString(std::wstring& text) {
  UNICODE_STRING string;
  string.Buffer = &text[0];
  string.Length = static_cast<USHORT>(text.size() * sizeof(WCHAR));
  string.MaximumLength = static_cast<USHORT>(string.Length + sizeof(WCHAR));
  return string;
}

}  // namespace

// CreateProcessW takes a program's name of at most MAX_PATH characters (under
// Wine 8 a longer one fails: ERROR_FILE_NOT_FOUND with "\\?\", else
// ERROR_PATH_NOT_FOUND);
// ntdll takes the program by its NT path, of any length, and the process
// starts suspended. Wine overruns its heap making the parameters of a process
// whose current folder passes MAX_PATH, so that folder stays short.
void PlayerProcess::startPastThePathLimit(const std::wstring& path, const std::wstring& workFolder) {
  // ntdll is loaded in every Windows process, so its handle needs no LoadLibrary and no release.
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto createParameters = reinterpret_cast<CreateProcessParameters>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlCreateProcessParametersEx")));
  auto destroyParameters = reinterpret_cast<DestroyProcessParameters>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlDestroyProcessParameters")));
  auto createProcess = reinterpret_cast<CreateUserProcess>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlCreateUserProcess")));
  if (createParameters == nullptr || destroyParameters == nullptr || createProcess == nullptr) return;
  std::wstring image = path, commandLine = L"\"" + path + L"\"", folder = workFolder, ntPath = L"\\??\\" + path;
  UNICODE_STRING imageString = unicodeString(image), commandString = unicodeString(commandLine),
                 folderString = unicodeString(folder), ntString = unicodeString(ntPath);
  RTL_USER_PROCESS_PARAMETERS* parameters = nullptr;
  if (createParameters(&parameters, &imageString, nullptr, &folderString, &commandString, nullptr, nullptr, nullptr,
                       nullptr, nullptr, parametersNormalized) != 0)
    return;
  UserProcessInformation created = {};
  created.length = sizeof created;
  const NTSTATUS status = createProcess(&ntString, OBJ_CASE_INSENSITIVE, parameters, nullptr, nullptr, nullptr, FALSE,
                                        nullptr, nullptr, &created);
  // Released before status is looked at, so that a failed start frees the parameters too.
  destroyParameters(parameters);
  if (status != 0) return;
  process_.hProcess = created.process;
  process_.hThread = created.thread;
  process_.dwProcessId = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(created.clientId.UniqueProcess));
  process_.dwThreadId = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(created.clientId.UniqueThread));
  // Without this the program would never run, and waitForMainWindow could only time out.
  ResumeThread(process_.hThread);
}

// Ends a process that a failed assertion left running. The wait of 0 only asks whether it still
// runs. TerminateProcess can return before the process is gone, hence the second wait, of at most
// 5 seconds.
PlayerProcess::~PlayerProcess() {
  if (process_.hProcess == nullptr) return;
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
  WaitForSingleObject(process_.hProcess, 5000);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

HWND PlayerProcess::waitForMainWindow(int timeoutMilliseconds) {
  return waitForTopLevelWindow(process_.dwProcessId, "WindowsApp", timeoutMilliseconds);
}

DWORD PlayerProcess::closeAndWait(HWND mainWindow, int timeoutMilliseconds) {
  // Posted, not sent: a player that answers with a dialog would hold a sent message, and the
  // timeout would never begin.
  PostMessageA(mainWindow, WM_CLOSE, 0, 0);
  return waitForExit(timeoutMilliseconds);
}

DWORD PlayerProcess::waitForExit(int timeoutMilliseconds) {
  // STILL_ACTIVE is 259, so a program that itself exits with 259 looks like one still running.
  if (WaitForSingleObject(process_.hProcess, timeoutMilliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

// Waits so that the program's files are released before the test goes on. The handles stay open
// for the destructor and waitForExit.
void PlayerProcess::kill() {
  TerminateProcess(process_.hProcess, 99);
  WaitForSingleObject(process_.hProcess, 5000);
}

HWND questionPanelOf(HWND mainWindow) {
  HWND panel = nullptr;
  // Each turn goes on after the child found last; the null at the start means the first child. Any
  // plain dialog has class #32770, so the scroll bar decides.
  while ((panel = FindWindowExA(mainWindow, panel, "#32770", nullptr)) != nullptr)
    if (GetWindowLongA(panel, GWL_STYLE) & WS_VSCROLL) return panel;
  return nullptr;
}

std::string mediaFolderOf(DWORD processId) {
  char temporary[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temporary);
  return std::string(temporary) + "fobba-" + std::to_string(processId) + "-0\\";
}

int mediaFilesIn(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "fobba*").c_str(), &found);
  // A missing folder and one without a match both count as 0.
  if (search == INVALID_HANDLE_VALUE) return 0;
  int count = 0;
  do ++count;
  while (FindNextFileA(search, &found));
  FindClose(search);
  return count;
}

// Sends WM_GETTEXT because GetWindowTextA does not fetch the text of a control in another process.
// A hung window gives an empty string, and a long text is cut at 1023 characters.
std::string windowText(HWND window) {
  char text[1024] = {};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      nullptr);
  return text;
}

std::string environmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

std::string makeWorkFolder(const std::string& name) {
  std::string folder = environmentOr("FOBBA_E2E_WORK", ".") + "\\" + name;
  // An existing folder keeps its files, so tests delete leftovers themselves. Only the last level
  // is made: the parent must exist.
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string userName() {
  char name[257] = {};
  DWORD size = sizeof name;
  GetUserNameA(name, &size);
  return name;
}

std::string pupilAnswersName(const std::string& quizName) { return quizName + " - " + userName() + ".txt"; }

namespace {

// The identity of a quiz program: the hash of its packed texts.
std::string identityOf(const std::string& program) {
  // Mapped as data, so none of the program's code runs.
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  const uint8_t* texts[2] = {};
  DWORD sizes[2] = {};
  // Each lookup hangs on the one before: a program that does not load, or lacks a text, passes a
  // null pointer and size 0 for it.
  for (int i = 0; i < 2; ++i) {
    HRSRC resource = module != nullptr ? FindResourceA(module, MAKEINTRESOURCEA(quizTextResource + i), "PATCH") : nullptr;
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    texts[i] = loaded != nullptr ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    sizes[i] = texts[i] != nullptr ? SizeofResource(module, resource) : 0;
  }
  // Hashed before FreeLibrary, since texts points into the mapped module.
  const std::string identity = quizIdentity(texts[0], sizes[0], texts[1], sizes[1]);
  if (module != nullptr) FreeLibrary(module);
  return identity;
}

}  // namespace

std::string documentsAnswersOf(const std::string& program, const std::string& quizName) {
  char documents[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
  return std::string(documents) + "\\Fobba\\" + quizName + " (" + identityOf(program).substr(0, 6) + ").txt";
}

HWND waitForSaveQuestion(DWORD processId, int timeoutMilliseconds) {
  DWORD end = GetTickCount() + timeoutMilliseconds;
  for (;;) {
    HWND dialog = findTopLevelWindow(processId, "#32770");
    if (dialog != nullptr && windowText(dialog) == "Fobba") return dialog;
    // The signed difference stays right when the tick count wraps: end 0x10 and now 0xFFFFFFF0
    // leave 32 ms. Checked after the search, so even a timeout of 0 looks once.
    if (static_cast<LONG>(end - GetTickCount()) <= 0) return nullptr;
    Sleep(20);
  }
}

std::string saveQuestionText(HWND dialog) { return windowText(GetDlgItem(dialog, saveFailedTextId)); }

void pressDialogButton(HWND dialog, int buttonId) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

std::wstring wideText(HWND window) {
  WCHAR text[1024] = {};
  // The size counts characters here, not bytes: sizeof text would promise twice the room there is.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  return text;
}

// Copies char by char, which is right for ASCII only: where char is signed, 0xE9 would become
// 0xFFE9.
std::wstring widePath(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Posted messages keep their order, so Enter follows the last character. The function returns
// before the field has handled them.
void typeAndEnter(HWND field, const std::wstring& text) {
  for (WCHAR c : text) PostMessageW(field, WM_CHAR, c, 1);
  PostMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
  // Repeat count 1, with bits 30 and 31 set as for a key that was down and is now released.
  PostMessageW(field, WM_KEYUP, VK_RETURN, 0xC0000001);
}

std::string fileBytes(const std::wstring& name) {
  // Sharing all three lets a test read the file while the player has it open, without blocking a
  // write or a rename.
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(missing)";
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}
