#include "quiz_building.h"

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cwchar>
#include <exception>
#include <filesystem>

#include "controls.h"
#include "edited_source.h"
#include "editor_ids.h"
#include "editor_layout.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "file_dialogs.h"
#include "file_output.h"
#include "media_paths.h"
#include "media_worker.h"
#include "problem_texts.h"
#include "problems_pane.h"
#include "program_resources.h"
#include "quiz_compiler.h"
#include "quiz_file_writer.h"
#include "scorm_package.h"
#include "system/policy_refusal.h"
#include "web_page.h"

namespace fs = std::filesystem;

namespace {

std::atomic<int> buildNumber{0};

bool hasExtension(const std::wstring& output, const wchar_t* wanted) {
  std::wstring extension = fs::path(output).extension().wstring();
  return CompareStringOrdinal(extension.c_str(), -1, wanted, -1, TRUE) == CSTR_EQUAL;
}

bool isPackage(const std::wstring& output) { return hasExtension(output, L".zip"); }

// The package holds the web page: both are made from fobba-web.html.
bool isWebPage(const std::wstring& output) { return hasExtension(output, L".html") || isPackage(output); }

// The page without a quiz, beside the editor as fobba.exe is.
std::string webPagePath() { return (fs::u8path(defaultPlayerPath()).parent_path() / L"fobba-web.html").u8string(); }

bool writePage(const std::string& output, bool package, const CompiledQuiz& compiled,
               std::vector<std::string>& messages) {
  std::vector<uint8_t> bytes;
  std::string page, error;
  std::vector<std::string> warnings;
  if (!readFileBytes(webPagePath(), bytes)) {
    messages.push_back(webPagePath() + ": cannot be read");
    return false;
  }
  if (!makeWebPage(std::string(bytes.begin(), bytes.end()), compiled, page, error, warnings)) {
    messages.push_back(webPagePath() + ": " + error);
    return false;
  }
  if (package) {
    std::string archive;
    if (!makeScormPackage(page, compiled, packagePageName(output), archive, error)) {
      messages.push_back(output + ": " + error);
      return false;
    }
    page.swap(archive);
  }
  if (writeWholeFile(output, page)) return true;
  messages.push_back(output + ": cannot be written");
  return false;
}

// A name of this process's own in the temporary folder.
fs::path temporaryPath(const std::wstring& stem) {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, folder);
  return fs::path(folder) / (stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                             std::to_wstring(++buildNumber));
}

// On the worker: the quiz's source, with full media names, into a temporary
// file, then quizpack build's two steps.
BuildOutcome buildQuiz(EditedQuiz quiz, const std::string& folder, const std::wstring& output, HWND window) {
  BuildOutcome outcome;
  moveMediaNames(quiz, folder, "");
  fs::path source = temporaryPath(L"fobba-quizedit");
  source += L".quiz";
  std::string sourceName = source.u8string();
  CompiledQuiz compiled;
  std::vector<std::string> warnings;
  CompileOptions options;
  options.prepared = &preparedMedia();
  options.progress = [window](int done, int total) { PostMessageW(window, buildProgressMessage, done, total); };
  if (!writeWholeFile(sourceName, writeEditedSource(quiz))) {
    outcome.messages.push_back(sourceName + ": cannot be written");
  } else if (compileQuiz(sourceName, compiled, outcome.messages, warnings, options)) {
    std::string error;
    if (isWebPage(output)) {
      outcome.built = writePage(narrowText(output), isPackage(output), compiled, outcome.messages);
    } else if (namesQuizFile(narrowText(output))) {
      outcome.built = writeQuizFileTo(narrowText(output), compiled, error);
      if (!outcome.built) outcome.messages.push_back(error);
    } else {
      outcome.built = writeQuizProgram(defaultPlayerPath(), narrowText(output), compiled, error);
      if (!outcome.built) outcome.messages.push_back(error);
    }
  }
  std::error_code ignored;
  fs::remove(source, ignored);
  return outcome;
}

void build(EditedQuiz quiz, std::string folder, std::wstring output, HWND window) {
  editor.outcome = guardedBuild([&] { return buildQuiz(quiz, folder, output, window); });
  PostMessageW(window, buildDoneMessage, 0, 0);
}

void showBuilding(bool building) {
  editor.building = building;
  // Every action, and its menu item of the same id, waits for the build.
  HMENU menu = GetMenu(editor.window);
  for (int id : actionButtons()) {
    enableControl(id, !building);
    EnableMenuItem(menu, id, building ? MF_GRAYED : MF_ENABLED);
  }
  SendMessageW(control(PROGRESS_ID), PBM_SETPOS, 0, 0);
  ShowWindow(control(PROGRESS_ID), building ? SW_SHOW : SW_HIDE);
}

BOOL CALLBACK closeWindowOfProcess(HWND window, LPARAM process) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(process) && IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// The trial started last is closed as the pupil would close it (it keeps its
// answers file), and ended if it has not gone within two seconds: trials
// never pile up on top of each other. Only that very process is touched: its
// handle, kept since it started, pins its id, and a trial that has already
// ended is left at that.
void closeTriedQuiz() {
  HANDLE process = editor.triedProcess;
  const DWORD id = editor.triedProcessId;
  editor.triedProcess = nullptr;
  editor.triedProcessId = 0;
  if (process == nullptr) return;
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
    EnumWindows(closeWindowOfProcess, static_cast<LPARAM>(id));
    if (WaitForSingleObject(process, 2000) == WAIT_TIMEOUT) TerminateProcess(process, 0);
  }
  CloseHandle(process);
}

// The quiz file tried opens in the fobba.exe beside the editor, which IT
// installed with it: a rule that lets pupils run only what is installed
// (AppLocker, Windows 11 SE) lets it run, where a program written into the
// temporary folder would be blocked. A trial starts with no answers: those of
// an earlier start of the same quiz file are removed (the player keeps them
// beside it, under its name).
bool startTriedQuiz(const std::wstring& quizFile) {
  closeTriedQuiz();
  std::error_code ignored;
  fs::remove(fs::path(quizFile).replace_extension(L".txt"), ignored);
  const std::wstring player = widenText(defaultPlayerPath());
  std::wstring commandLine = L"\"" + player + L"\" \"" + quizFile + L"\"";
  std::wstring folder = fs::path(quizFile).parent_path().wstring();
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(player.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    const DWORD error = GetLastError();
    tellUser(isPolicyRefusal(error) ? texts::blockedByPolicy + player + texts::blockedByPolicyAdvice
                                    : texts::cannotStart + player,
             MB_ICONWARNING);
    return false;
  }
  editor.triedProcess = process.hProcess;
  editor.triedProcessId = process.dwProcessId;
  CloseHandle(process.hThread);
  return true;
}

// Starts the worker on quiz, whatever its problems.
bool launchBuild(const EditedQuiz& quiz, const std::wstring& output, bool tryOnly) {
  std::error_code missing;
  // A quiz file holds no player, but trying it needs the one beside the editor.
  const bool quizFile = namesQuizFile(narrowText(output));
  std::string player = isWebPage(output) ? webPagePath() : defaultPlayerPath();
  if ((!quizFile || tryOnly) && !fs::is_regular_file(fs::u8path(player), missing)) {
    tellUser((isWebPage(output) ? texts::pageMissing : texts::playerMissing) + widenText(player), MB_ICONWARNING);
    return false;
  }
  editor.tryOnly = tryOnly;
  editor.buildOutput = output;
  // Its end is posted, so it is handled only after the controls say a build runs.
  editor.worker = std::thread(build, quiz, editor.folder, output, editor.window);
  showBuilding(true);
  return true;
}

}  // namespace

BuildOutcome guardedBuild(const std::function<BuildOutcome()>& work) {
  // Nothing may end the program from the worker: her quiz is still unsaved in the window.
  try {
    return work();
  } catch (const std::exception& failure) {
    BuildOutcome outcome;
    outcome.unexpected = failure.what();
    return outcome;
  } catch (...) {
    BuildOutcome outcome;
    outcome.unexpected = "?";
    return outcome;
  }
}

bool startBuild(const std::wstring& output, bool tryOnly) {
  if (editor.building) return false;
  refreshProblems();
  if (anyBlocking(editor.problems)) {
    tellUser(texts::problemsRemain, MB_ICONWARNING);
    SendMessageW(control(PROBLEMS_LIST_ID), LB_SETCURSEL, 0, 0);
    goToSelectedProblem();
    return false;
  }
  return launchBuild(editor.quiz, output, tryOnly);
}

// Essayer takes the quiz as it is: while nothing changed since the last trial
// (its source, its media files), that trial starts again at once; otherwise
// the quiz is built anew, from the pictures prepared when they were chosen.
// Problems do not stop it where the quiz can still be built: what will look
// wrong is said in the work area.
void tryQuizCommand() {
  if (editor.building) return;
  refreshProblems();
  EditedQuiz trial = quizForTrial(editor.quiz, editor.problems);
  editor.trialNote.clear();
  if (anyBlocking(editor.problems)) {
    wchar_t count[160] = L"";
    swprintf(count, 160, texts::trialWithProblems, static_cast<int>(editor.problems.size()));
    editor.trialNote = count + describeProblem(editor.problems[0]) + (editor.problems.size() > 1 ? L"\u2026" : L"");
  }
  const std::string stamp = buildStamp(trial, editor.folder);
  std::error_code error;
  if (!editor.triedProgram.empty() && stamp == editor.triedStamp && fs::is_regular_file(editor.triedProgram, error)) {
    if (startTriedQuiz(editor.triedProgram)) {
      showActivity(editor.trialNote.empty() ? std::wstring(texts::trialOpenedAgain) : editor.trialNote);
    }
    return;
  }
  fs::path folder = temporaryPath(L"fobba-essai");
  fs::create_directories(folder, error);
  editor.triedFolders.push_back(folder.wstring());
  editor.buildingStamp = stamp;
  launchBuild(trial, (folder / L"essai.fobba").wstring(), true);
}

// The trial belongs to the editor, as a preview does: it closes with it (as
// the pupil would close it), so that its folder can go too.
void removeTriedQuizzes() {
  closeTriedQuiz();
  for (const std::wstring& folder : editor.triedFolders) {
    std::error_code error;
    fs::remove_all(folder, error);
  }
  editor.triedFolders.clear();
}

// Folders that an editor which did not close (a crash, the session ended)
// left in the temporary folder: "fobba-essai-PROCESS-N" of a process that no
// longer runs.
void removeLeftoverTrials() {
  wchar_t temporary[MAX_PATH + 1] = {};
  if (GetTempPathW(MAX_PATH + 1, temporary) == 0) return;
  const std::wstring prefix = L"fobba-essai-";
  std::error_code error;
  for (fs::directory_iterator entry(temporary, error), end; !error && entry != end; entry.increment(error)) {
    const std::wstring name = entry->path().filename().wstring();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const DWORD owner = static_cast<DWORD>(wcstoul(name.c_str() + prefix.size(), nullptr, 10));
    if (owner == GetCurrentProcessId()) continue;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, owner);
    const bool running = process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    if (process != nullptr) CloseHandle(process);
    std::error_code ignored;
    if (!running) fs::remove_all(entry->path(), ignored);
  }
}

void createQuizCommand() {
  std::wstring suggested = editor.sourcePath.empty() ? fileNameFromTitle(widenText(editor.quiz.title), L".exe")
                                                     : fs::path(editor.sourcePath).replace_extension(L".exe").wstring();
  std::wstring output = askSaveFile(texts::programFilter, L"exe", suggested);
  if (!output.empty()) startBuild(output, false);
}

void createPageCommand() {
  std::wstring suggested = editor.sourcePath.empty() ? fileNameFromTitle(widenText(editor.quiz.title), L".html")
                                                     : fs::path(editor.sourcePath).replace_extension(L".html").wstring();
  std::wstring output = askSaveFile(texts::pageFilter, L"html", suggested);
  if (!output.empty()) startBuild(output, false);
}

void createPackageCommand() {
  std::wstring suggested = editor.sourcePath.empty() ? fileNameFromTitle(widenText(editor.quiz.title), L".zip")
                                                     : fs::path(editor.sourcePath).replace_extension(L".zip").wstring();
  std::wstring output = askSaveFile(texts::packageFilter, L"zip", suggested);
  if (!output.empty()) startBuild(output, false);
}

void createQuizFileCommand() {
  std::wstring suggested = editor.sourcePath.empty() ? fileNameFromTitle(widenText(editor.quiz.title), L".fobba")
                                                     : fs::path(editor.sourcePath).replace_extension(L".fobba").wstring();
  std::wstring output = askSaveFile(texts::quizFileFilter, L"fobba", suggested);
  if (!output.empty()) startBuild(output, false);
}

void onBuildProgress(WPARAM done, LPARAM total) {
  wchar_t line[120] = L"";
  swprintf(line, 120, editor.tryOnly ? texts::buildingTrial : texts::building, static_cast<int>(done),
           static_cast<int>(total));
  showActivity(line);
  HWND progress = control(PROGRESS_ID);
  SendMessageW(progress, PBM_SETRANGE32, 0, total > 0 ? total : 1);
  SendMessageW(progress, PBM_SETPOS, done, 0);
}

void onBuildDone() {
  finishBuild();
  showBuilding(false);
  const BuildOutcome& outcome = editor.outcome;
  showActivity(L"");
  if (!outcome.unexpected.empty()) {
    tellUser(texts::buildStopped + widenText(outcome.unexpected), MB_ICONWARNING);
  } else if (!outcome.built) {
    tellUser(texts::buildFailed + listedMessages(messagesInFrench(outcome.messages)), MB_ICONWARNING);
  } else if (editor.tryOnly) {
    editor.triedProgram = editor.buildOutput;
    editor.triedStamp = editor.buildingStamp;
    if (startTriedQuiz(editor.buildOutput)) {
      showActivity(editor.trialNote.empty() ? std::wstring(texts::trialOpened) : editor.trialNote);
    }
  } else {
    tellUser(texts::created + editor.buildOutput);
  }
}

void finishBuild() {
  if (editor.worker.joinable()) editor.worker.join();
}
