#include "editor_files.h"

#include <windows.h>

#include <filesystem>
#include <vector>

#include "controls.h"
#include "bounded_read.h"
#include "edited_source.h"
#include "editor_state.h"
#include "editor_texts.h"
#include "editor_window.h"
#include "file_dialogs.h"
#include "file_output.h"
#include "imported_questions.h"
#include "kept_source.h"
#include "media_paths.h"
#include "problem_texts.h"
#include "question_list.h"
#include "problems_pane.h"
#include "program_resources.h"
#include "quiz_compiler.h"
#include "quiz_export.h"
#include "quiz_source.h"
#include "csv_reader.h"
#include "session_end.h"
#include "table_import.h"

namespace fs = std::filesystem;

namespace {

std::string folderOfPath(const std::wstring& path) { return fs::path(path).parent_path().u8string(); }

bool hasExtension(const std::wstring& path, const wchar_t* extension) {
  return _wcsicmp(fs::path(path).extension().c_str(), extension) == 0;
}

// A quiz made already, a program or a quiz file: taken apart into a folder.
bool isMadeQuiz(const std::wstring& path) { return hasExtension(path, L".exe") || hasExtension(path, L".fobba"); }

// Everything the window shows comes from the state set here.
void startEditing(const EditedQuiz& quiz, const std::wstring& sourcePath, const std::string& folder, bool saved,
                  const std::string& sourceText = "") {
  editor.quiz = quiz;
  editor.sourceText = sourceText;
  editor.saved = quiz;
  editor.neverSaved = !saved;
  editor.sourcePath = sourcePath;
  editor.folder = folder;
  editor.selected = quiz.questions.empty() ? -1 : 0;
  editor.listUndo.clear();
  showWholeQuiz();
}

// Media kept in other folders are offered a copy beside the source, in a
// folder named after it, so that the quiz's folder can be moved or copied whole.
void offerToCopyMedia(const std::wstring& sourcePath) {
  const std::string folder = folderOfPath(sourcePath);
  std::vector<std::string> outside = mediaOutside(editor.quiz, editor.folder, folder);
  if (outside.empty()) return;
  const std::wstring subfolder = fs::path(sourcePath).stem().wstring() + texts::mediaFolderSuffix;
  std::wstring question = texts::copyMediaQuestion + subfolder + texts::copyMediaReason + listedMessages(outside);
  if (askUser(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  std::string failed;
  if (!copyMediaBeside(editor.quiz, editor.folder, folder, narrowText(subfolder), failed))
    tellUser(texts::cannotCopyMedia + widenText(failed), MB_ICONWARNING);
}

// Whether the table's questions go into the quiz that is open: asked unless
// that quiz is still empty. IDYES adds, IDNO starts a new quiz, IDCANCEL stops.
}  // namespace

void startNewQuiz() { startEditing(EditedQuiz(), L"", "", true); }

bool keepOrDiscardChanges() {
  if (!isModified()) return true;
  switch (askUser(texts::keepChanges, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return saveQuizCommand();
    case IDNO: return true;
    default: return false;
  }
}

void newQuizCommand() {
  if (keepOrDiscardChanges()) startNewQuiz();
}

void openQuizCommand() {
  if (!keepOrDiscardChanges()) return;
  std::wstring path = askOpenFile(texts::quizFilter);
  if (path.empty()) return;
  if (!isMadeQuiz(path)) {
    openQuizSource(path);
    return;
  }
  std::wstring folder = askFolder(texts::chooseDumpFolder);
  if (!folder.empty()) openQuizProgram(path, folder);
}

void importTableCommand() {
  std::wstring path = askOpenFile(texts::tableFilter);
  if (!path.empty()) importTableFile(path);
}

bool saveQuizCommand() {
  if (editor.sourcePath.empty()) return saveQuizAsCommand();
  return saveQuizTo(editor.sourcePath);
}

bool saveQuizAsCommand() {
  std::wstring suggested = editor.sourcePath.empty() ? fileNameFromTitle(widenText(editor.quiz.title), L".quiz")
                                                     : editor.sourcePath;
  std::wstring path = askSaveFile(texts::sourceFilter, L"quiz", suggested);
  if (path.empty()) return false;
  offerToCopyMedia(path);
  return saveQuizTo(path);
}

bool openQuizFile(const std::wstring& path) {
  if (isMadeQuiz(path)) return openQuizProgram(path, fs::path(path).replace_extension().wstring());
  return openQuizSource(path);
}

namespace {

// "Ce fichier ne peut pas \u00EAtre lu", and why when it is too large.
std::wstring readFailure(const std::wstring& path, const std::string& error) {
  const std::string plain = ": cannot be read";
  bool unreadable = error.size() >= plain.size() && error.compare(error.size() - plain.size(), plain.size(), plain) == 0;
  return texts::cannotRead + path + (unreadable ? L"" : listedMessages(messagesInFrench({error})));
}

}  // namespace

bool openQuizSource(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  std::string readError;
  if (!readQuizSourceFile(narrowText(path), bytes, readError)) {
    tellUser(readFailure(path, readError), MB_ICONWARNING);
    return false;
  }
  EditedQuiz quiz;
  std::vector<SourceError> errors;
  std::string text(bytes.begin(), bytes.end());
  // Notepad's "ANSI": taken as the Windows-1252 it is, and saved as UTF-8.
  std::string utf8;
  const bool windows1252 = readsAsWindows1252(text, utf8);
  if (windows1252) text = utf8;
  if (!readEditedSource(text, quiz, errors)) {
    std::vector<std::string> messages;
    for (const SourceError& error : errors) messages.push_back(formatSourceError(fs::path(path).filename().u8string(), error));
    tellUser(texts::cannotOpenSource + path + listedMessages(messagesInFrench(messages)), MB_ICONWARNING);
    return false;
  }
  startEditing(quiz, path, folderOfPath(path), true, text);
  if (windows1252) showActivity(texts::readAsWindows1252);
  return true;
}

bool openRecoveredQuiz(const std::wstring& copy, const std::wstring& source) {
  std::vector<uint8_t> bytes;
  std::string readError;
  if (!readQuizSourceFile(narrowText(copy), bytes, readError)) {
    tellUser(readFailure(copy, readError), MB_ICONWARNING);
    return false;
  }
  EditedQuiz quiz;
  std::vector<SourceError> errors;
  if (!readEditedSource(std::string(bytes.begin(), bytes.end()), quiz, errors)) {
    tellUser(texts::cannotOpenSource + copy, MB_ICONWARNING);
    return false;
  }
  // The source's own lines, comments included, are kept where the quiz did not change.
  std::vector<uint8_t> original;
  if (!source.empty() && !readQuizSourceFile(narrowText(source), original, readError)) original.clear();
  // A quiz never saved has full media names, as a new quiz has.
  const std::string folder = source.empty() ? "" : folderOfPath(source);
  moveMediaNames(quiz, folderOfPath(copy), folder);
  startEditing(quiz, source, folder, false, std::string(original.begin(), original.end()));
  return true;
}

bool openQuizProgram(const std::wstring& program, const std::wstring& folder) {
  QuizResources resources;
  std::string error;
  if (!readQuizProgram(narrowText(program), resources, error)) {
    tellUser(texts::cannotOpenProgram + program + listedMessages(messagesInFrench({error})), MB_ICONWARNING);
    return false;
  }
  QuizExport plan = planQuizExport(resources, narrowText(program));
  if (!plan.problems.empty()) {
    tellUser(texts::cannotOpenProgram + program + listedMessages(messagesInFrench(plan.problems)), MB_ICONWARNING);
    return false;
  }
  // The teacher's own files in that folder are never replaced unasked.
  std::vector<std::string> replaced = filesReplacedBy(plan, narrowText(folder));
  if (!replaced.empty() && askUser(texts::replaceFiles + listedMessages(replaced) + texts::replaceQuestion,
                                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return false;
  }
  fs::path source = fs::path(folder) / fs::u8path(plan.sourceName);
  if (!writeQuizExport(plan, narrowText(folder), error)) {
    tellUser(texts::cannotOpenProgram + program + listedMessages(messagesInFrench({error})), MB_ICONWARNING);
    return false;
  }
  return openQuizSource(source.wstring());
}

namespace {

// Whether a table's hints are clues before answering, as the teacher says; the
// answer offered is yes unless the table has pictures, which show hints after.
bool askWhatHintsAre(const ImportedTable& table) {
  bool hints = false, media = false;
  for (const ImportedQuestion& q : table.questions) {
    hints = hints || q.hint.find_first_not_of(" \t") != std::string::npos;
    media = media || !q.media.empty() || !q.answerPicture.empty();
  }
  if (!hints) return false;
  return askUser(texts::hintColumnQuestion, MB_YESNO | MB_ICONQUESTION | (media ? MB_DEFBUTTON2 : MB_DEFBUTTON1)) ==
         IDYES;
}

// A table's questions into the open quiz (one Ctrl+Z takes them out again) or
// a new one, as the teacher chooses. name: the table's, for messages and the
// new quiz's title; folder: where its media names start.
bool importTableBytes(const std::vector<uint8_t>& bytes, const std::wstring& name, const std::string& folder,
                      const wchar_t* question) {
  int choice = editor.quiz == EditedQuiz() ? IDNO : askUser(question, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (choice == IDCANCEL || (choice == IDNO && !keepOrDiscardChanges())) return false;
  ImportOptions options;
  options.tableName = fs::path(name).filename().u8string();
  options.defaultTitle = fs::path(name).stem().u8string();
  // Added to the open quiz, the table takes its layout rather than choosing one.
  if (choice == IDYES) options.headerKeys = {{"layout", layoutNames[editor.quiz.mediaKind & 3]}};
  ImportedTable imported;
  std::vector<std::string> errors, warnings;
  if (!importTableQuestions(bytes, options, imported, errors, warnings)) {
    tellUser(texts::cannotImport + name + listedMessages(messagesInFrench(errors)), MB_ICONWARNING);
    return false;
  }
  if (askWhatHintsAre(imported)) {
    options.cluesBeforeAnswering = true;
    errors.clear();
    warnings.clear();
    if (!importTableQuestions(bytes, options, imported, errors, warnings)) return false;
  }
  if (choice == IDYES) {
    rememberForUndo();
    addTableQuestions(editor.quiz, imported, folder, editor.folder);
    showWholeQuiz();
  } else {
    EditedQuiz quiz = quizFromTable(imported);
    // A table makes a new quiz, which judges accented capitals as new quizzes do.
    quiz.accentedCapitals = true;
    // Media names are the table's, relative to its folder, until it is saved.
    startEditing(quiz, L"", folder, false);
  }
  if (!warnings.empty()) tellUser(texts::importNotes + name + listedMessages(messagesInFrench(warnings)));
  return true;
}

// Lines copied from a spreadsheet that names its columns in its first row
// are a table as they are; other lines are "question ; answer" (or a tab
// between them), a header put before them.
std::string pastedTable(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  ImportOptions options;
  ImportedTable imported;
  std::vector<std::string> errors, warnings;
  if (importTableQuestions(bytes, options, imported, errors, warnings)) return text;
  // Each cell trimmed, as a teacher's "Paris ; France" means.
  const char separator = detectSeparator(text);
  std::string table = std::string("Question") + separator + "R\xC3\xA9ponse\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    std::string trimmed;
    size_t cell = 0;
    for (;;) {
      size_t next = line.find(separator, cell);
      std::string value = line.substr(cell, next == std::string::npos ? std::string::npos : next - cell);
      size_t first = value.find_first_not_of(" \t\r"), last = value.find_last_not_of(" \t\r");
      trimmed += first == std::string::npos ? "" : value.substr(first, last - first + 1);
      if (next == std::string::npos) break;
      trimmed += separator;
      cell = next + 1;
    }
    table += trimmed + "\n";
    start = end + 1;
  }
  return table;
}

}  // namespace

bool importTableFile(const std::wstring& table) {
  std::vector<uint8_t> bytes;
  std::string readError;
  if (!readTableFile(narrowText(table), bytes, readError)) {
    tellUser(readFailure(table, readError), MB_ICONWARNING);
    return false;
  }
  return importTableBytes(bytes, table, folderOfPath(table), texts::addOrNewQuiz);
}

bool pasteQuestions(const std::wstring& text) {
  if (text.find_first_not_of(L" \t\r\n") == std::wstring::npos) {
    tellUser(texts::nothingToPaste, MB_ICONINFORMATION);
    return false;
  }
  std::string table = pastedTable(narrowText(text));
  return importTableBytes(std::vector<uint8_t>(table.begin(), table.end()), texts::pastedName, editor.folder,
                          texts::addPastedOrNewQuiz);
}

void pasteQuestionsCommand() {
  std::wstring text;
  if (OpenClipboard(editor.window)) {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* locked = data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (locked != nullptr) {
      text = locked;
      GlobalUnlock(data);
    }
    CloseClipboard();
  }
  pasteQuestions(text);
}

bool saveQuizTo(const std::wstring& path) {
  EditedQuiz quiz = editor.quiz;
  std::string folder = folderOfPath(path);
  moveMediaNames(quiz, editor.folder, folder);
  // The teacher's own text, comments included, changed only where the quiz was.
  std::string text = keptSourceText(editor.sourceText, quiz);
  if (!writeWholeFile(narrowText(path), text)) {
    tellUser(texts::cannotSave + path + widenText(causeInFrench(writeFailureCause(narrowText(path), 0))),
             MB_ICONWARNING);
    return false;
  }
  editor.sourceText = text;
  editor.quiz = quiz;
  editor.saved = quiz;
  editor.neverSaved = false;
  editor.sourcePath = path;
  editor.folder = folder;
  forgetRecoveryCopy();
  showQuestionFieldsAndTitle();
  return true;
}
