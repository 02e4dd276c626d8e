// A scenario of the whole editor program, not one source: the quiz editor under
// Wine, through its real windows: a picture quiz made through the controls,
// saved and opened again; the quiz created and played; a quiz program taken
// apart; problems that point at their field and block creating; the list's
// buttons and keys; the question before losing changes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "edited_quiz.h"
#include "editor_files.h"
#include "editor_ids.h"
#include "editor_layout.h"
#include "editor_settings.h"
#include "editor_session.h"
#include "editor_window.h"
#include "file_output.h"
#include "media_worker.h"
#include "name_bomb.h"
#include "editor_state.h"
#include "header_pane.h"
#include "picture_preview.h"
#include "player_session.h"
#include "png_writer.h"
#include "program_resources.h"
#include "quiz/quiz_file_format.h"
#include "quiz/quiz.h"
#include "quiz/quiz_rules.h"
#include "question_fields.h"
#include "question_list.h"
#include "quiz_building.h"
#include "quiz_compiler.h"
#include "session_end.h"
#include "vocabulary/texts.h"
#include "windows_test_support.h"

namespace fs = std::filesystem;

namespace {

std::string fromEnvironment(const char* name, const std::string& file) {
  const char* folder = std::getenv(name);
  return std::string(folder != nullptr ? folder : ".") + "/" + file;
}

RECT placeOf(int id);  // in the editor's client area
std::wstring widenForTest(const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }
std::wstring testMedia(const std::string& file) { return fullPath(fromEnvironment("FOBBA_TEST_MEDIA", file)); }
std::wstring example(const std::string& file) { return fullPath(fromEnvironment("FOBBA_EXAMPLES", file)); }

struct QuestionFields {
  const wchar_t* question;
  const wchar_t* answer;
  const wchar_t* answer2;
  const wchar_t* hint;
  const wchar_t* code;
  const wchar_t* media;  // a test picture, copied beside the quiz
  const wchar_t* answerPicture;
};

const QuestionFields pictureQuestions[] = {
    {L"Deux moiti\u00E9s", L"RECTANGLE", L"ROUGE", L"Il est deux fois plus large", L"UN", L"halves.gif",
     L"large-square.jpg"},
    {L"Debout", L"COLONNE", L"BLEU", L"", L"DEUX", L"tall.jpg", L""},
    {L"\u00AB Petit \u00BB", L"CARR\u00C9", L"ORANGE", L"Quatre c\u00F4t\u00E9s \u00E9gaux", L"TROIS",
     L"small-square.gif", L""},
};

// The header and three picture questions, typed and chosen through the
// controls; the pictures are copied into folder and named by full paths, as
// the open dialog gives them.
void makePictureQuiz(const std::wstring& folder) {
  type(TITLE_EDIT_ID, L"Les formes");
  type(AUTHOR_EDIT_ID, L"Mme L\u00E9ger");
  type(HEADLINE_EDIT_ID, L"\u00C0 vous de nommer chaque forme");
  choose(LAYOUT_COMBO_ID, 1);
  choose(ANSWERS_COMBO_ID, 1);
  choose(HINTS_COMBO_ID, 3);
  type(COLUMN1_EDIT_ID, L"Forme");
  type(COLUMN2_EDIT_ID, L"Couleur");
  setBackgroundColour(RGB(10, 200, 30));
  for (const QuestionFields& q : pictureQuestions) {
    press(ADD_BUTTON_ID);
    type(QUESTION_EDIT_ID, q.question);
    type(ANSWER_EDIT_ID, q.answer);
    type(ANSWER2_EDIT_ID, q.answer2);
    type(HINT_EDIT_ID, q.hint);
    type(CODE_EDIT_ID, q.code);
    for (const wchar_t* picture : {q.media, q.answerPicture}) {
      if (*picture == L'\0') continue;
      std::wstring copy = folder + L"\\" + picture;
      CopyFileW(testMedia(narrowPath(picture)).c_str(), copy.c_str(), FALSE);
      type(picture == q.media ? MEDIA_EDIT_ID : ANSWER_PICTURE_EDIT_ID, copy);
    }
  }
}

COLORREF swatchColour() {
  HWND swatch = GetDlgItem(editor.window, COLOUR_SWATCH_ID);
  HDC dc = GetDC(swatch);
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(editor.window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(swatch)));
  ReleaseDC(swatch, dc);
  LOGBRUSH info = {};
  GetObjectW(brush, sizeof info, &info);
  return info.lbColor;
}

TEST(QuizEditor, APictureQuizMadeThroughTheControlsIsSavedAndOpenedAgain) {
  std::wstring folder = workFolder(L"formes");
  std::wstring source = folder + L"\\formes.quiz";
  {
    EditorSession session;
    makePictureQuiz(folder);
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(cell(2, 1), pictureQuestions[2].question);
    EXPECT_EQ(problemCount(), 0) << narrowPath(problemLine(0));
    selectRow(1);
    SIZE shown = previewShownSize();  // 45 x 100, as the player fits it to its box
    EXPECT_EQ(shown.cx, 116);
    EXPECT_EQ(shown.cy, 260);
    // While the answer picture's field has the focus, the preview shows it.
    selectRow(0);
    EXPECT_EQ(previewShownSize().cy, 130);  // halves.gif, 100 x 50
    SetFocus(GetDlgItem(editor.window, ANSWER_PICTURE_EDIT_ID));
    waitForMedia();
    EXPECT_EQ(previewShownSize().cy, 260);  // large-square.jpg
    EXPECT_EQ(textOf(PREVIEW_LABEL_ID), L"Aper\u00E7u de l\u2019image-r\u00E9ponse :");
    SetFocus(GetDlgItem(editor.window, QUESTION_EDIT_ID));
    waitForMedia();
    EXPECT_EQ(previewShownSize().cy, 130);
    ASSERT_TRUE(saveQuizTo(source));
    EXPECT_FALSE(isModified());
  }
  std::string text = readFileBytes(narrowPath(source));
  EXPECT_NE(text.find("media: halves.gif\n"), std::string::npos) << text;  // relative to the source
  EXPECT_NE(text.find("author: Mme L\xC3\xA9ger\n"), std::string::npos) << text;  // UTF-8

  EditorSession session;
  ASSERT_TRUE(openQuizFile(source));
  waitForMedia();
  EXPECT_EQ(textOf(TITLE_EDIT_ID), L"Les formes");
  EXPECT_EQ(textOf(AUTHOR_EDIT_ID), L"Mme L\u00E9ger");
  EXPECT_EQ(textOf(HEADLINE_EDIT_ID), L"\u00C0 vous de nommer chaque forme");
  EXPECT_EQ(textOf(LAYOUT_COMBO_ID), L"images");
  EXPECT_EQ(textOf(ANSWERS_COMBO_ID), L"2");
  EXPECT_EQ(textOf(HINTS_COMBO_ID), L"les deux");
  EXPECT_EQ(textOf(COLUMN1_EDIT_ID), L"Forme");
  EXPECT_EQ(textOf(COLUMN2_EDIT_ID), L"Couleur");
  EXPECT_EQ(swatchColour(), RGB(10, 200, 30));
  ASSERT_EQ(rowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QuestionFields& q = pictureQuestions[i];
    selectRow(i);
    EXPECT_EQ(textOf(QUESTION_EDIT_ID), q.question);
    EXPECT_EQ(textOf(ANSWER_EDIT_ID), q.answer);
    EXPECT_EQ(textOf(ANSWER2_EDIT_ID), q.answer2);
    EXPECT_EQ(textOf(HINT_EDIT_ID), q.hint);
    EXPECT_EQ(textOf(CODE_EDIT_ID), q.code);
    EXPECT_EQ(textOf(MEDIA_EDIT_ID), q.media);
    EXPECT_EQ(textOf(ANSWER_PICTURE_EDIT_ID), q.answerPicture);
    EXPECT_EQ(cell(i, 4), q.media);
  }
  EXPECT_FALSE(isModified());
}

TEST(QuizEditor, TheCreatedQuizPlaysInThePlayer) {
  std::wstring folder = workFolder(L"cree");
  std::wstring program = folder + L"\\formes.exe";
  {
    EditorSession session;
    makePictureQuiz(folder);
    MessageBoxWatcher watcher;
    ASSERT_TRUE(startBuild(program, false));
    waitForBuild();
    ASSERT_FALSE(editor.building);
    ASSERT_TRUE(editor.outcome.built) << (editor.outcome.messages.empty() ? "" : editor.outcome.messages[0]);
    pumpMessages(200);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("formes.exe"), std::string::npos) << watcher.seen()[0].text;
  }
  DeleteFileA(resultsName().c_str());
  {
    PlayerSession player(narrowPath(program));
    ASSERT_NE(player.mainWindow(), nullptr);
    char caption[256] = {};
    GetWindowTextA(player.mainWindow(), caption, sizeof caption);
    EXPECT_NE(std::string(caption).find("Les formes"), std::string::npos) << caption;
    ASSERT_NE(currentQuiz, nullptr);
    EXPECT_EQ(currentQuiz->questionCount, 3);
    focusField(4001);
    typeAnswer(4001, "rectangle");
    pressKey(VK_TAB);
    EXPECT_EQ(textOf(questionPanel, 5001), "BRAVO");
  }
  DeleteFileA(resultsName().c_str());
}

// Fichier > "Cr\u00E9er le fichier de quiz (.fobba)\u2026": the quiz as data, which
// an installed player opens and quizpack reads as it reads a quiz program.
TEST(QuizEditor, TheCreatedQuizFileHoldsTheQuizAsData) {
  std::wstring folder = workFolder(L"fichier");
  std::wstring quizFile = folder + L"\\formes.fobba";
  EditorSession session;
  wchar_t item[128] = {};
  GetMenuStringW(GetMenu(editor.window), CREATE_QUIZ_FILE_COMMAND, item, 128, MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(item), L"Cr\u00E9er le &fichier de quiz (.fobba)\u2026");
  makePictureQuiz(folder);
  MessageBoxWatcher watcher;
  ASSERT_TRUE(startBuild(quizFile, false));
  waitForBuild();
  ASSERT_TRUE(editor.outcome.built) << (editor.outcome.messages.empty() ? "" : editor.outcome.messages[0]);
  pumpMessages(200);
  ASSERT_EQ(watcher.seen().size(), 1u);
  EXPECT_NE(watcher.seen()[0].text.find("formes.fobba"), std::string::npos) << watcher.seen()[0].text;
  QuizResources resources;
  std::string error;
  ASSERT_TRUE(readQuizProgram(narrowPath(quizFile), resources, error)) << error;
  EXPECT_TRUE(resources.quizText.found);
  EXPECT_EQ(resources.mediaBytes.size(), 4u);  // three pictures and an answer picture
  EXPECT_NE(readFileBytes(narrowPath(quizFile)).rfind("MZ", 0), 0u);
}

TEST(QuizEditor, TheCreatedWebPageHoldsTheQuizAndItsPictures) {
  std::wstring folder = workFolder(L"page");
  std::wstring page = folder + L"\\formes.html";
  EditorSession session;
  makePictureQuiz(folder);
  MessageBoxWatcher watcher;
  ASSERT_TRUE(startBuild(page, false));
  waitForBuild();
  ASSERT_TRUE(editor.outcome.built) << (editor.outcome.messages.empty() ? "" : editor.outcome.messages[0]);
  pumpMessages(200);
  ASSERT_EQ(watcher.seen().size(), 1u);
  EXPECT_NE(watcher.seen()[0].text.find("formes.html"), std::string::npos) << watcher.seen()[0].text;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFileBytes(narrowPath(page), bytes));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("<script id=\"fobba-quiz\" type=\"application/json\">{\"quizText\":\""), std::string::npos);
  EXPECT_NE(text.find("\"401\":{\"type\":\"image/"), std::string::npos);
  EXPECT_EQ(text.find("@FOBBA_MODULE@"), std::string::npos);
}

TEST(QuizEditor, TheCreatedPackageHoldsItsManifestAndThePage) {
  std::wstring folder = workFolder(L"plateforme");
  std::wstring package = folder + L"\\Les formes.zip";
  EditorSession session;
  makePictureQuiz(folder);
  MessageBoxWatcher watcher;
  ASSERT_TRUE(startBuild(package, false));
  waitForBuild();
  ASSERT_TRUE(editor.outcome.built) << (editor.outcome.messages.empty() ? "" : editor.outcome.messages[0]);
  pumpMessages(200);
  ASSERT_EQ(watcher.seen().size(), 1u);
  EXPECT_NE(watcher.seen()[0].text.find("Les formes.zip"), std::string::npos) << watcher.seen()[0].text;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(readFileBytes(narrowPath(package), bytes));
  // Its entries are stored as they are: the manifest and the page read as text inside.
  const std::string zip(bytes.begin(), bytes.end());
  EXPECT_EQ(zip.compare(0, 4, "PK\x03\x04"), 0);
  EXPECT_EQ(zip.compare(30, 15, "imsmanifest.xml"), 0);
  EXPECT_NE(zip.find("<schemaversion>1.2</schemaversion>"), std::string::npos);
  EXPECT_NE(zip.find("href=\"Les-formes.html\""), std::string::npos);
  EXPECT_NE(zip.find("<script id=\"fobba-quiz\" type=\"application/json\">{\"quizText\":\""), std::string::npos);
}

TEST(QuizEditor, EssayerStartsTheQuizBuiltIntoATemporaryFolder) {
  std::wstring folder = workFolder(L"essai");
  EditorSession session;
  makePictureQuiz(folder);
  {
    MessageBoxWatcher watcher;
    press(TRY_BUTTON_ID);
    waitForBuild();
    EXPECT_TRUE(watcher.seen().empty());
  }
  ASSERT_TRUE(editor.outcome.built);
  EXPECT_NE(editor.buildOutput.find(L"fobba-essai"), std::wstring::npos);
  // A quiz file, not a program, opened by the fobba.exe beside the editor.
  EXPECT_EQ(fs::path(editor.buildOutput).extension(), L".fobba");
  const std::string built = readFileBytes(narrowPath(editor.buildOutput));
  EXPECT_TRUE(startsAsQuizFile(reinterpret_cast<const uint8_t*>(built.data()), built.size()));
  HWND tried = waitForTopLevelWindow(editor.triedProcessId, mainWindowClass, 20000);
  ASSERT_NE(tried, nullptr);
  HANDLE triedProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, editor.triedProcessId);
  ASSERT_NE(triedProcess, nullptr);
  wchar_t image[MAX_PATH] = {};
  DWORD imageLength = MAX_PATH;
  ASSERT_TRUE(QueryFullProcessImageNameW(triedProcess, 0, image, &imageLength));
  CloseHandle(triedProcess);
  EXPECT_TRUE(fs::equivalent(fs::path(image), fs::u8path(defaultPlayerPath()))) << narrowPath(image);
  char caption[256] = {};
  SendMessageA(tried, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption));
  EXPECT_NE(std::string(caption).find("Les formes"), std::string::npos) << caption;

  // A second Essayer closes the first trial before starting its own.
  const DWORD first = editor.triedProcessId;
  HANDLE firstProcess = OpenProcess(SYNCHRONIZE, FALSE, first);
  ASSERT_NE(firstProcess, nullptr);
  press(TRY_BUTTON_ID);
  waitForBuild();
  EXPECT_EQ(WaitForSingleObject(firstProcess, 5000), WAIT_OBJECT_0);
  CloseHandle(firstProcess);
  EXPECT_NE(editor.triedProcessId, first);
  HWND second = waitForTopLevelWindow(editor.triedProcessId, mainWindowClass, 20000);
  ASSERT_NE(second, nullptr);
  PostMessageA(second, WM_CLOSE, 0, 0);
}

DWORD WINAPI endAtOnce(void*) { return 0; }

// Creates and ends threads until the next id Windows hands out is wanted, so
// that a process started now takes it; false when wanted is not free (a full
// round of the free ids went by without it). Wine gives a freed id again once
// many are free, oldest first; Windows sooner, in no order to count on.
bool makeIdNext(DWORD wanted) {
  std::set<DWORD> seen;
  DWORD before = 0;  // the id freed just ahead of wanted, once it is taken
  for (int round = 0; round < 200000; ++round) {
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 64 * 1024, endAtOnce, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, &id);
    if (thread == nullptr) return false;
    WaitForSingleObject(thread, INFINITE);
    if (before != 0) {
      CloseHandle(thread);
      if (id == before) return true;
      continue;
    }
    if (id == wanted) {
      // Free one id of our own, then wanted behind it: once that one comes back, wanted is next.
      DWORD last = 0;
      HANDLE other = CreateThread(nullptr, 64 * 1024, endAtOnce, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, &last);
      if (other == nullptr) return false;
      WaitForSingleObject(other, INFINITE);
      CloseHandle(other);
      CloseHandle(thread);
      before = last;
      continue;
    }
    CloseHandle(thread);
    if (!seen.insert(id).second) return false;
  }
  return false;
}

// Essayer, the trial closed by the pupil, then another program that happens
// to get the trial's old id: the next Essayer must leave it alone.
TEST(QuizEditor, EssayerNeverClosesAProgramThatTookTheTrialsOldId) {
  std::wstring folder = workFolder(L"essai-id");
  std::wstring other = folder + L"\\autre.exe";
  ASSERT_TRUE(CopyFileW(example("capitales.exe").c_str(), other.c_str(), FALSE));
  EditorSession session;
  makePictureQuiz(folder);
  press(TRY_BUTTON_ID);
  waitForBuild();
  ASSERT_TRUE(editor.outcome.built);
  const DWORD trial = editor.triedProcessId;
  HWND tried = waitForTopLevelWindow(trial, mainWindowClass, 20000);
  ASSERT_NE(tried, nullptr);
  HANDLE trialProcess = OpenProcess(SYNCHRONIZE, FALSE, trial);
  ASSERT_NE(trialProcess, nullptr);
  PostMessageA(tried, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(trialProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(trialProcess);

  // The other program: on the trial's id when Windows can give it, elsewhere when the editor still pins it.
  // Wine frees an ended process's id a moment after its end: try for a few seconds.
  bool sameId = false;
  for (DWORD start = GetTickCount(); !sameId && GetTickCount() - start < 3000; Sleep(100)) sameId = makeIdNext(trial);
  std::wstring commandLine = L"\"" + other + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  ASSERT_TRUE(CreateProcessW(other.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                             &startup, &started));
  CloseHandle(started.hThread);
  if (sameId) {
    EXPECT_EQ(started.dwProcessId, trial);
  }
  HWND otherWindow = waitForTopLevelWindow(started.dwProcessId, mainWindowClass, 20000);
  ASSERT_NE(otherWindow, nullptr);

  press(TRY_BUTTON_ID);
  waitForBuild();
  HWND second = waitForTopLevelWindow(editor.triedProcessId, mainWindowClass, 20000);
  // The previous trial is closed, or ended, before the next one starts: by now the other program would be gone.
  EXPECT_EQ(WaitForSingleObject(started.hProcess, 500), WAIT_TIMEOUT) << "the other program was closed";
  EXPECT_TRUE(IsWindow(otherWindow));
  PostMessageA(otherWindow, WM_CLOSE, 0, 0);
  if (second != nullptr) PostMessageA(second, WM_CLOSE, 0, 0);
  WaitForSingleObject(started.hProcess, 10000);
  CloseHandle(started.hProcess);
}

// Essayer again with nothing changed starts the same trial at once; an edit
// builds anew. An unfinished question does not stop a trial: the work area
// says what will look wrong, and Cr\u00E9er still waits for the problems.
TEST(QuizEditor, EssayerReusesItsLastTrialAndTriesAnUnfinishedQuiz) {
  std::wstring folder = workFolder(L"essai-vite");
  EditorSession session;
  makePictureQuiz(folder);
  press(TRY_BUTTON_ID);
  waitForBuild();
  ASSERT_TRUE(editor.outcome.built);
  const std::wstring program = editor.triedProgram;
  EXPECT_EQ(textOf(STATUS_LINE_ID), L"Essai ouvert.");
  const DWORD first = editor.triedProcessId;
  press(TRY_BUTTON_ID);
  EXPECT_FALSE(editor.building);  // no build: the same program starts again
  EXPECT_EQ(editor.triedProgram, program);
  EXPECT_NE(editor.triedProcessId, first);
  EXPECT_NE(textOf(STATUS_LINE_ID).find(L"n\u2019a pas chang\u00E9"), std::wstring::npos);

  press(ADD_BUTTON_ID);  // a new, empty question: no answer, no picture
  ASSERT_GT(problemCount(), 0);
  {
    MessageBoxWatcher watcher;
    press(TRY_BUTTON_ID);
    waitForBuild();
    for (const SeenMessageBox& box : watcher.seen()) ADD_FAILURE() << box.text;
  }
  ASSERT_TRUE(editor.outcome.built);
  EXPECT_NE(editor.triedProgram, program);
  EXPECT_EQ(textOf(STATUS_LINE_ID).rfind(L"Essai ouvert avec ", 0), 0u) << narrowPath(textOf(STATUS_LINE_ID));
  EXPECT_NE(textOf(STATUS_LINE_ID).find(L"Question 4"), std::wstring::npos) << narrowPath(textOf(STATUS_LINE_ID));
  HWND tried = waitForTopLevelWindow(editor.triedProcessId, mainWindowClass, 20000);
  ASSERT_NE(tried, nullptr);
  PostMessageA(tried, WM_CLOSE, 0, 0);
  {
    MessageBoxWatcher watcher;
    EXPECT_FALSE(startBuild(folder + L"\\formes.exe", false));
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("corrigez-les"), std::string::npos);
  }
}

// "Ajouter des photos...": three photos picked at once make three questions
// in name order, the list showing each photo's name; the first answer is
// typed at once, in view.
TEST(QuizEditor, SeveralPhotosPickedAtOnceMakeAQuestionEach) {
  std::wstring folder = workFolder(L"photos-d-un-coup");
  EditorSession session;
  ASSERT_TRUE(saveQuizTo(folder + L"\\photos.quiz"));
  CreateDirectoryW((folder + L"\\IMG").c_str(), nullptr);
  std::vector<std::wstring> picked;
  for (const auto& [name, file] : {std::pair<const wchar_t*, const char*>{L"IMG_10.jpg", "tall.jpg"},
                                   {L"IMG_9.gif", "halves.gif"}, {L"IMG_100.gif", "small-square.gif"}}) {
    picked.push_back(folder + L"\\IMG\\" + name);
    ASSERT_TRUE(CopyFileW(testMedia(file).c_str(), picked.back().c_str(), FALSE));
  }
  SetWindowPos(editor.window, nullptr, 0, 0, 760, 480, SWP_NOMOVE | SWP_NOZORDER);
  pumpMessages(50, editor.window);
  addPhotoFiles(picked);
  waitForMedia();
  ASSERT_EQ(rowCount(), 3);
  EXPECT_EQ(textOf(LAYOUT_COMBO_ID), L"images");
  EXPECT_EQ(cell(0, 4), L"IMG_9.gif");
  EXPECT_EQ(cell(1, 4), L"IMG_10.jpg");
  EXPECT_EQ(cell(2, 4), L"IMG_100.gif");
  EXPECT_EQ(editor.quiz.questions[1].media, "IMG/IMG_10.jpg");
  EXPECT_EQ(editor.selected, 0);
  ASSERT_EQ(GetFocus(), GetDlgItem(editor.window, ANSWER_EDIT_ID));
  RECT field = placeOf(ANSWER_EDIT_ID);
  EXPECT_GE(field.top, 0);
  EXPECT_LE(field.bottom, formViewHeight(editor.window));
  type(ANSWER_EDIT_ID, L"MOITI\u00C9S");
  EXPECT_EQ(editor.quiz.questions[0].answer, "MOITI\xC3\x89S");
}

// The photos' folder renamed: picking one photo in its new place offers to
// find the others there, and one answer does it.
TEST(QuizEditor, AMovedPhotoFolderIsFoundAgainInOnePick) {
  std::wstring folder = workFolder(L"dossier-renomme");
  std::wstring source = folder + L"\\classe.quiz";
  CreateDirectoryW((folder + L"\\photos").c_str(), nullptr);
  std::string text = "title: Classe\nlayout: pictures\nhints: both\n";
  const char* files[] = {"halves.gif", "tall.jpg", "small-square.gif"};
  for (const char* file : files) {
    ASSERT_TRUE(CopyFileW(testMedia(file).c_str(), (folder + L"\\photos\\" + widenForTest(file)).c_str(), FALSE));
    text += std::string("\nquestion: Q\nanswer: R\nhint: H\nmedia: photos/") + file + "\n";
  }
  text += "answer-picture: photos/halves.gif\n";
  writeFileBytes(narrowPath(source), text);
  ASSERT_TRUE(MoveFileW((folder + L"\\photos").c_str(), (folder + L"\\photos 2024").c_str()));
  EditorSession session;
  ASSERT_TRUE(openQuizFile(source));
  waitForMedia();
  EXPECT_EQ(problemCount(), 4);  // three photos and one answer picture
  selectRow(0);
  {
    MessageBoxWatcher watcher(GetCurrentProcessId(), IDYES);
    mediaFilePicked(false, folder + L"\\photos 2024\\halves.gif");
    waitForMedia();
    std::vector<SeenMessageBox> seen = watcher.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].text.find("3 autre(s) fichier(s)"), std::string::npos) << seen[0].text;
    EXPECT_NE(seen[1].text.find("3 fichier(s) retrouv"), std::string::npos) << seen[1].text;
  }
  EXPECT_EQ(problemCount(), 0) << narrowPath(problemLine(0));
  EXPECT_EQ(editor.quiz.questions[2].media, "photos 2024/small-square.gif");
  EXPECT_EQ(editor.quiz.questions[2].answerPicture, "photos 2024/halves.gif");
}

// A page of A4 scanned at 600 dpi (4960 x 7016 pixels, a PNG) is taken and
// shown at the quiz's size, read by rows: the editor's memory stays within
// the tools' bound of 300 MB.
TEST(QuizEditor, AScannedPageIsTakenWithinTheMemoryBound) {
  std::wstring folder = workFolder(L"page-scannee");
  pngs::Form form;
  form.width = 4960;
  form.height = 7016;
  uint32_t seed = 7;
  std::vector<uint8_t> png = pngs::write(form, [&](uint32_t y, std::vector<uint8_t>& row) {
    for (uint32_t x = 0; x < form.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint8_t grain = static_cast<uint8_t>((seed >> 16) & 15);
      row[x * 3] = static_cast<uint8_t>(230 + grain);
      row[x * 3 + 1] = static_cast<uint8_t>((y / 40) % 2 ? 40 + grain : 225 + grain);
      row[x * 3 + 2] = static_cast<uint8_t>(200 + grain);
    }
  });
  writeFileBytes(narrowPath(folder + L"\\scan.png"), std::string(png.begin(), png.end()));
  png = std::vector<uint8_t>();
  EditorSession session;
  type(TITLE_EDIT_ID, L"Carte");
  choose(LAYOUT_COMBO_ID, 1);
  press(ADD_BUTTON_ID);
  type(ANSWER_EDIT_ID, L"FRANCE");
  type(MEDIA_EDIT_ID, folder + L"\\scan.png");
  waitForMedia();
  EXPECT_EQ(problemCount(), 0) << narrowPath(problemLine(0));
  SIZE shown = previewShownSize();
  EXPECT_EQ(shown.cy, 260);
  EXPECT_NEAR(shown.cx, 184, 1);
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory));
  std::printf("peak working set with the scanned page: %.0f MB\n", memory.PeakWorkingSetSize / 1048576.0);
  EXPECT_LT(memory.PeakWorkingSetSize, 300u * 1024 * 1024);
}

void command(int id) {
  SendMessageW(editor.window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  pumpMessages(20, editor.window);
  waitForMedia();
}

std::vector<std::wstring> problemLines() {
  std::vector<std::wstring> lines;
  for (int i = 0; i < problemCount(); ++i) lines.push_back(problemLine(i));
  return lines;
}

bool anyLineHas(const std::wstring& words) {
  for (const std::wstring& line : problemLines()) {
    if (line.find(words) != std::wstring::npos) return true;
  }
  return false;
}

// Dupliquer (Ctrl+D) copies the question just after it, which the problems
// list warns of until it is changed; one Ctrl+Z takes it away again, and one
// Ctrl+Z takes a whole table imported into the open quiz out again.
TEST(QuizEditor, DupliquerAndAnImportAreUndoneInOneCtrlZ) {
  std::wstring folder = workFolder(L"dupliquer");
  EditorSession session;
  makePictureQuiz(folder);
  selectRow(1);
  command(DUPLICATE_COMMAND);
  ASSERT_EQ(rowCount(), 4);
  EXPECT_EQ(editor.selected, 2);
  EXPECT_EQ(cell(2, 1), cell(1, 1));
  EXPECT_EQ(GetFocus(), GetDlgItem(editor.window, QUESTION_EDIT_ID));
  EXPECT_TRUE(anyLineHas(L"Question 3, question : attention : la question est identique \u00E0 la question 2"))
      << narrowPath(problemLine(0));
  EXPECT_FALSE(anyBlocking(editor.problems));
  SetFocus(GetDlgItem(editor.window, QUESTION_LIST_ID));
  command(UNDO_COMMAND);
  ASSERT_EQ(rowCount(), 3);
  EXPECT_EQ(problemCount(), 0);

  const EditedQuiz before = editor.quiz;
  const std::wstring table = folder + L"\\capitales.csv";
  writeFileBytes(narrowPath(table), "Question;R\xE9ponse;M\xE9" "dia\r\nCapitale de la France ?;PARIS;halves.gif\r\n"
                                    "Capitale de l'Italie ?;ROME;tall.jpg\r\n");
  {
    MessageBoxWatcher watcher(GetCurrentProcessId(), IDYES);
    ASSERT_TRUE(importTableFile(table));
  }
  ASSERT_EQ(rowCount(), 5);
  SetFocus(GetDlgItem(editor.window, QUESTION_LIST_ID));
  command(UNDO_COMMAND);
  EXPECT_EQ(rowCount(), 3);
  EXPECT_TRUE(editor.quiz == before);
}

// Lines copied from a spreadsheet, between tabs, with or without the row
// that names the columns, become questions of the open quiz when asked.
TEST(QuizEditor, APastedBlockOfCellsBecomesQuestions) {
  EditorSession session;
  type(TITLE_EDIT_ID, L"Capitales");
  press(ADD_BUTTON_ID);
  type(QUESTION_EDIT_ID, L"Capitale de l\u2019Espagne ?");
  type(ANSWER_EDIT_ID, L"MADRID");
  {
    MessageBoxWatcher watcher(GetCurrentProcessId(), IDYES);
    ASSERT_TRUE(pasteQuestions(L"Question\tR\u00E9ponse\tCode\r\nCapitale de la France ?\tPARIS\tTOUR\r\n"
                               L"Capitale de l\u2019Italie ?\tROME\tCOLIS\u00C9E\r\n"));
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("questions coll"), std::string::npos) << watcher.seen()[0].text;
  }
  ASSERT_EQ(rowCount(), 3);
  EXPECT_EQ(cell(1, 1), L"Capitale de la France ?");
  EXPECT_EQ(cell(2, 2), L"ROME");
  EXPECT_EQ(cell(2, 3), L"COLIS\u00C9E");
  EXPECT_EQ(textOf(TITLE_EDIT_ID), L"Capitales");
  {
    MessageBoxWatcher watcher(GetCurrentProcessId(), IDYES);
    ASSERT_TRUE(pasteQuestions(L"Capitale du Portugal ? ; LISBONNE\nCapitale de la Gr\u00E8ce ? ; ATH\u00C8NES\n"));
  }
  ASSERT_EQ(rowCount(), 5);
  EXPECT_EQ(cell(4, 2), L"ATH\u00C8NES");
  EXPECT_EQ(problemCount(), 0) << narrowPath(problemLine(0));
}

// A remark typed after an answer, as in a source, is part of the answer: the
// problems list warns of it, and creating goes on.
TEST(QuizEditor, AHashInsideAnAnswerIsAWarning) {
  EditorSession session;
  type(TITLE_EDIT_ID, L"Fleuves");
  press(ADD_BUTTON_ID);
  type(QUESTION_EDIT_ID, L"Le fleuve de Bordeaux ?");
  type(ANSWER_EDIT_ID, L"Garonne    # accepter \u00AB la Garonne \u00BB ?");
  ASSERT_EQ(problemCount(), 1);
  EXPECT_EQ(problemLine(0), L"Question 1, r\u00E9ponse : attention : le texte apr\u00E8s \u00AB # \u00BB fait partie "
                            L"de la r\u00E9ponse");
  EXPECT_FALSE(anyBlocking(editor.problems));
}

// The trial closes with the editor, and its temporary folder goes with it.
TEST(QuizEditor, ClosingTheEditorClosesTheTrialAndRemovesItsFolder) {
  std::wstring folder = workFolder(L"essai-ferme");
  std::wstring trialFolder;
  HANDLE trial = nullptr;
  {
    EditorSession session;
    makePictureQuiz(folder);
    press(TRY_BUTTON_ID);
    waitForBuild();
    ASSERT_TRUE(editor.outcome.built);
    ASSERT_NE(waitForTopLevelWindow(editor.triedProcessId, mainWindowClass, 20000), nullptr);
    trialFolder = fs::path(editor.triedProgram).parent_path().wstring();
    trial = OpenProcess(SYNCHRONIZE, FALSE, editor.triedProcessId);
    ASSERT_NE(trial, nullptr);
    EXPECT_TRUE(fs::exists(trialFolder));
  }
  EXPECT_EQ(WaitForSingleObject(trial, 5000), WAIT_OBJECT_0);
  CloseHandle(trial);
  EXPECT_FALSE(fs::exists(trialFolder));
}

// A source that Notepad saved as "ANSI" opens, the work area says so, and
// Enregistrer writes it back as UTF-8, its comment kept.
TEST(QuizEditor, ANotepadAnsiSourceOpensAndIsSavedAsUtf8) {
  std::wstring folder = workFolder(L"source-ansi");
  std::wstring source = folder + L"\\fleuves.quiz";
  writeFileBytes(narrowPath(source), "title: Fleuves de France\n# pour le CM2\n\nquestion: Le fleuve de Bordeaux ?\n"
                                     "answer: GARONNE\n\nquestion: Il traverse Orl\xE9" "ans ?\nanswer: LOIRE\n");
  EditorSession session;
  {
    MessageBoxWatcher watcher;
    ASSERT_TRUE(openQuizFile(source));
    EXPECT_TRUE(watcher.seen().empty());
  }
  ASSERT_EQ(rowCount(), 2);
  EXPECT_EQ(cell(1, 1), L"Il traverse Orl\u00E9ans ?");
  EXPECT_NE(textOf(STATUS_LINE_ID).find(L"Windows-1252"), std::wstring::npos) << narrowPath(textOf(STATUS_LINE_ID));
  EXPECT_EQ(problemCount(), 0) << narrowPath(problemLine(0));
  ASSERT_TRUE(saveQuizTo(source));
  const std::string saved = readFileBytes(narrowPath(source));
  EXPECT_NE(saved.find("Orl\xC3\xA9" "ans"), std::string::npos) << saved;
  EXPECT_NE(saved.find("# pour le CM2"), std::string::npos) << saved;
}

// A spreadsheet's "Indice" asked about once: a clue before answering joins
// its question, in parentheses, in a text quiz (the answer offered when the
// table has no pictures); a hint after a right answer keeps the picture layout.
TEST(QuizEditor, TheIndiceColumnIsAskedAboutOnce) {
  std::wstring folder = workFolder(L"indice");
  const std::wstring table = folder + L"\\capitales.csv";
  writeFileBytes(narrowPath(table), "Question;R\xE9ponse;Indice;Remarques\r\n"
                                    "Capitale de l'Italie ?;ROME;la ville du Colis\xE9" "e;facile\r\n"
                                    "Capitale de la France ?;PARIS;;\r\n");
  {
    EditorSession session;
    MessageBoxWatcher watcher(GetCurrentProcessId(), std::vector<int>{IDYES, IDOK});
    ASSERT_TRUE(importTableFile(table));
    ASSERT_GE(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("AVANT de r\xE9pondre"), std::string::npos) << watcher.seen()[0].text;
    EXPECT_EQ(textOf(LAYOUT_COMBO_ID), L"texte");
    EXPECT_EQ(cell(0, 1), L"Capitale de l'Italie ? (la ville du Colis\u00E9e)");
    EXPECT_EQ(cell(1, 1), L"Capitale de la France ?");
    EXPECT_EQ(editor.quiz.questions[0].hint, "");
    EXPECT_EQ(problemCount(), 0) << narrowPath(problemLine(0));
  }
  EditorSession session;
  MessageBoxWatcher watcher(GetCurrentProcessId(), std::vector<int>{IDNO, IDOK});
  ASSERT_TRUE(importTableFile(table));
  EXPECT_EQ(textOf(LAYOUT_COMBO_ID), L"images");
  EXPECT_EQ(editor.quiz.questions[0].hint, "la ville du Colis\xC3\xA9" "e");
}

// Several rows selected go in one Supprimer, and come back in one Ctrl+Z.
TEST(QuizEditor, SeveralRowsSelectedAreDeletedAndComeBackTogether) {
  std::wstring folder = workFolder(L"plusieurs");
  EditorSession session;
  makePictureQuiz(folder);
  const EditedQuiz before = editor.quiz;
  selectRow(0);
  addRowToSelection(2);
  press(REMOVE_BUTTON_ID);
  ASSERT_EQ(rowCount(), 1);
  EXPECT_EQ(cell(0, 1), pictureQuestions[1].question);
  SetFocus(GetDlgItem(editor.window, QUESTION_LIST_ID));
  command(UNDO_COMMAND);
  ASSERT_EQ(rowCount(), 3);
  EXPECT_TRUE(editor.quiz == before);
}

// A row dragged to the top of the list takes its place there, the others
// moving down one; one Ctrl+Z puts them back.
TEST(QuizEditor, ARowDraggedToTheTopTakesItsPlaceThere) {
  std::wstring folder = workFolder(L"glisser");
  EditorSession session;
  makePictureQuiz(folder);
  const EditedQuiz before = editor.quiz;
  NMLISTVIEW drag = {};
  drag.hdr.hwndFrom = GetDlgItem(editor.window, QUESTION_LIST_ID);
  drag.hdr.idFrom = QUESTION_LIST_ID;
  drag.hdr.code = LVN_BEGINDRAG;
  drag.iItem = 2;
  SendMessageW(editor.window, WM_NOTIFY, QUESTION_LIST_ID, reinterpret_cast<LPARAM>(&drag));
  RECT first = {LVIR_BOUNDS, 0, 0, 0};
  SendMessageW(GetDlgItem(editor.window, QUESTION_LIST_ID), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  POINT drop = {first.left + 20, (first.top + first.bottom) / 2};
  MapWindowPoints(GetDlgItem(editor.window, QUESTION_LIST_ID), editor.window, &drop, 1);
  SendMessageW(editor.window, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
  pumpMessages(20, editor.window);
  ASSERT_EQ(rowCount(), 3);
  EXPECT_EQ(cell(0, 1), pictureQuestions[2].question);
  EXPECT_EQ(cell(1, 1), pictureQuestions[0].question);
  EXPECT_EQ(cell(2, 1), pictureQuestions[1].question);
  EXPECT_EQ(editor.selected, 0);
  SetFocus(GetDlgItem(editor.window, QUESTION_LIST_ID));
  command(UNDO_COMMAND);
  EXPECT_TRUE(editor.quiz == before);
}

TEST(QuizEditor, AQuizProgramIsTakenApartIntoAFolderAndOpened) {
  std::wstring folder = workFolder(L"drapeaux");
  EditorSession session;
  ASSERT_TRUE(openQuizProgram(example("drapeaux.exe"), folder));
  waitForMedia();
  EXPECT_EQ(textOf(TITLE_EDIT_ID), L"Les drapeaux d'Europe");
  ASSERT_EQ(rowCount(), 6);
  EXPECT_EQ(cell(0, 2), L"FRANCE");
  EXPECT_EQ(cell(0, 4), L"france.gif");
  EXPECT_TRUE(fileExists(narrowPath(folder + L"\\drapeaux.quiz")));
  EXPECT_TRUE(fileExists(narrowPath(folder + L"\\france.gif")));
  EXPECT_EQ(problemCount(), 0) << narrowPath(problemLine(0));
  EXPECT_GT(previewShownSize().cx, 0);
}

// A crafted program (16,000 entries naming one long name) is refused by
// Ouvrir, in French, and nothing is written into the folder (how fast:
// bench/quiz_program_reader_bench.cpp).
TEST(QuizEditor, OuvrirRefusesACraftedProgramAtOnce) {
  std::wstring folder = workFolder(L"bombe");
  std::wstring bomb = folder + L"\\bombe.exe";
  writeFileBytes(narrowPath(bomb), nameBombProgram(16000, 65535));
  EditorSession session;
  MessageBoxWatcher watcher;
  EXPECT_FALSE(openQuizProgram(bomb, folder + L"\\dossier"));
  ASSERT_EQ(watcher.seen().size(), 1u);
  EXPECT_NE(watcher.seen()[0].text.find("16000 entries"), std::string::npos) << watcher.seen()[0].text;
  EXPECT_FALSE(fileExists(narrowPath(folder + L"\\dossier\\bombe.quiz")));
}

// A source with twelve phone photos opens at once; the previews and checks
// follow from the media worker, a line says so, and the window answers
// another thread's message within half a second meanwhile.
TEST(QuizEditor, TwelvePhonePhotosOpenWithoutFreezingTheWindow) {
  std::wstring folder = workFolder(L"photos");
  std::string source = "title: Photos\nlayout: pictures\n";
  for (int n = 1; n <= 12; ++n) {
    std::wstring name = L"photo" + std::to_wstring(n) + L".jpg";
    ASSERT_TRUE(CopyFileW(testMedia("phone-photo.jpg").c_str(), (folder + L"\\" + name).c_str(), FALSE));
    source += "question: q\nanswer: A\nmedia: " + narrowPath(name) + "\n";
  }
  std::wstring path = folder + L"\\photos.quiz";
  ASSERT_TRUE(writeWholeFile(narrowPath(path), source));
  EditorSession session;
  const DWORD start = GetTickCount();
  ASSERT_TRUE(openQuizFile(path));
  const DWORD opening = GetTickCount() - start;
  EXPECT_LT(opening, 500u);
  EXPECT_EQ(rowCount(), 12);
  EXPECT_GT(mediaTasksLeft(), 0);
  EXPECT_EQ(textOf(STATUS_LINE_ID).rfind(L"Pr\u00E9paration", 0), 0u) << narrowPath(textOf(STATUS_LINE_ID));
  DWORD answered = 0;
  std::thread other([&answered] {
    for (int k = 0; k < 5; ++k) {
      const DWORD sent = GetTickCount();
      DWORD_PTR result = 0;
      if (SendMessageTimeoutW(editor.window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) == 0) return;
      answered = std::max(answered, GetTickCount() - sent);
      Sleep(100);
    }
  });
  for (int i = 0; i < 100 && previewShownSize().cx == 0; ++i) pumpMessages(20, editor.window);
  other.join();
  EXPECT_LT(answered, 500u);
  EXPECT_GT(previewShownSize().cx, 0);
  std::printf("opening 12 photos: %lu ms; slowest answer while preparing: %lu ms\n",
              static_cast<unsigned long>(opening), static_cast<unsigned long>(answered));
}

// Taking a quiz apart into a folder that holds the teacher's own file under
// one of its names asks first; the same files again ask nothing.
TEST(QuizEditor, TakingAQuizApartAsksBeforeReplacingTheTeachersOwnFiles) {
  std::wstring folder = workFolder(L"drapeaux-encore");
  const std::string picture = narrowPath(folder + L"\\france.gif");
  {
    EditorSession session;
    ASSERT_TRUE(openQuizProgram(example("drapeaux.exe"), folder));
  }
  {
    EditorSession session;
    MessageBoxWatcher watcher(GetCurrentProcessId(), IDNO);
    EXPECT_TRUE(openQuizProgram(example("drapeaux.exe"), folder));
    EXPECT_TRUE(watcher.seen().empty());
  }
  writeFileBytes(picture, "la photo de l'enseignant");
  {
    EditorSession session;
    MessageBoxWatcher watcher(GetCurrentProcessId(), IDNO);
    EXPECT_FALSE(openQuizProgram(example("drapeaux.exe"), folder));
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("france.gif"), std::string::npos) << watcher.seen()[0].text;
    EXPECT_EQ(watcher.seen()[0].text.find("drapeaux.quiz"), std::string::npos) << watcher.seen()[0].text;
  }
  EXPECT_EQ(readFileBytes(picture), "la photo de l'enseignant");
}

TEST(QuizEditor, ASpreadsheetIsImportedAsUnsavedWork) {
  EditorSession session;
  MessageBoxWatcher watcher;
  ASSERT_TRUE(importTableFile(fullPath(fromEnvironment("FOBBA_SOURCE_EXAMPLES", "tableur/pays.csv"))));
  EXPECT_EQ(textOf(TITLE_EDIT_ID), L"pays");
  ASSERT_EQ(rowCount(), 6);
  EXPECT_EQ(cell(0, 2), L"FRANCE");
  EXPECT_TRUE(isModified());
  // The column it leaves out is named, in French.
  ASSERT_EQ(watcher.seen().size(), 1u);
  EXPECT_NE(watcher.seen()[0].text.find("la colonne \xAB notes \xBB est inconnue"), std::string::npos)
      << watcher.seen()[0].text;
}

// Enregistrer over the source she wrote by hand: unchanged, the same bytes;
// after an edit, her comments are still there and only the edited line differs.
TEST(QuizEditor, EnregistrerKeepsTheTeachersOwnSource) {
  std::wstring folder = workFolder(L"source-a-la-main");
  const std::string path = narrowPath(folder + L"\\capitales.quiz");
  const std::string text = "# Quiz du CE2\r\ntitle:  Les capitales\r\n\r\n# la plus facile\r\n"
                           "question: Capitale de la France ?\r\nanswer: PARIS   # sans accent\r\n";
  writeFileBytes(path, text);
  EditorSession session;
  ASSERT_TRUE(openQuizSource(fullPath(path)));
  ASSERT_TRUE(saveQuizTo(fullPath(path)));
  EXPECT_EQ(readFileBytes(path), text);
  type(QUESTION_EDIT_ID, L"Capitale de la R\u00E9publique ?");
  ASSERT_TRUE(saveQuizTo(fullPath(path)));
  EXPECT_EQ(readFileBytes(path), "# Quiz du CE2\r\ntitle:  Les capitales\r\n\r\n# la plus facile\r\n"
                                 "question: Capitale de la R\xC3\xA9publique ?\r\nanswer: PARIS   # sans accent\r\n");
}

// A failure on the build's worker (out of memory) ends neither the editor nor
// her work: it is told in French once the build is over.
TEST(QuizEditor, AFailureOnTheWorkerIsToldInFrench) {
  EditorSession session;
  type(TITLE_EDIT_ID, L"Essai");
  editor.outcome = guardedBuild([]() -> BuildOutcome { throw std::bad_alloc(); });
  {
    MessageBoxWatcher watcher;
    onBuildDone();
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("une erreur inattendue a arr\xEAt\xE9 la cr\xE9" "ation"), std::string::npos)
        << watcher.seen()[0].text;
  }
  EXPECT_EQ(textOf(TITLE_EDIT_ID), L"Essai");
  EXPECT_TRUE(isModified());
}

// A sound that a quiz taken apart wrote as "son.bat" is no sound to play:
// "Lire" refuses it rather than let Windows run it; a sound's own name plays.
TEST(QuizEditor, LirePlaysOnlyASoundOrAVideo) {
  std::wstring folder = workFolder(L"lire");
  const std::string program = narrowPath(folder + L"\\son.bat");
  writeFileBytes(program, std::string("ID3\x03\x00\x00\x00", 7) + "\r\necho x > lu.txt\r\n");
  EditorSession session;
  choose(LAYOUT_COMBO_ID, 2);
  press(ADD_BUTTON_ID);
  type(MEDIA_EDIT_ID, folder + L"\\son.bat");
  {
    MessageBoxWatcher watcher;
    press(MEDIA_PLAY_ID);
    pumpMessages(200);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("Seuls un son MP3"), std::string::npos) << watcher.seen()[0].text;
  }
  EXPECT_FALSE(fileExists(narrowPath(folder + L"\\lu.txt")));
}

// The spreadsheet a teacher saves from her class list, French column names in
// Windows-1252, a row of separators and a row without its answer, added to
// the picture quiz she has open: asked first, her header kept, the hints shown,
// the problem listed in French at its question.
TEST(QuizEditor, ASpreadsheetAddedToTheOpenQuizKeepsItsHeader) {
  std::wstring folder = workFolder(L"tableur-ajoute");
  EditorSession session;
  ASSERT_TRUE(openQuizProgram(example("drapeaux.exe"), folder));
  const std::wstring title = textOf(TITLE_EDIT_ID);
  const int before = rowCount();
  const std::wstring table = folder + L"\\questions CE1.csv";
  writeFileBytes(narrowPath(table), "Question;R\xE9ponse;Indice;Code\r\n"
                                    "Capitale de la France ?;PARIS;la tour Eiffel;TOUR\r\n"
                                    ";;;\r\n"
                                    "Capitale de l'Italie ?;;;ROMA\r\n");
  {
    // Added to the open quiz; its "Indice" is a hint after a right answer.
    MessageBoxWatcher watcher(GetCurrentProcessId(), std::vector<int>{IDYES, IDNO});
    ASSERT_TRUE(importTableFile(table));
    ASSERT_EQ(watcher.seen().size(), 2u);
    EXPECT_NE(watcher.seen()[0].text.find("Ajouter les questions du tableur au quiz ouvert"), std::string::npos)
        << watcher.seen()[0].text;
    EXPECT_NE(watcher.seen()[1].text.find("Que contient la colonne"), std::string::npos) << watcher.seen()[1].text;
  }
  EXPECT_EQ(textOf(TITLE_EDIT_ID), title);
  ASSERT_EQ(rowCount(), before + 2);
  EXPECT_EQ(cell(before, 2), L"PARIS");
  EXPECT_TRUE(readsHintTexts(editor.quiz.hintMode));
  EXPECT_EQ(editor.quiz.questions[before].hint, "la tour Eiffel");
  std::vector<std::wstring> lines;
  for (int i = 0; i < problemCount(); ++i) lines.push_back(problemLine(i));
  const std::wstring expected = L"Question " + std::to_wstring(before + 2) + L", r\u00E9ponse : la r\u00E9ponse ne "
                                L"peut pas \u00EAtre vide";
  EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << narrowPath(lines.empty() ? L"" : lines[0]);
  EXPECT_TRUE(isModified());
}

TEST(QuizEditor, AProblemNamesItsFieldTakesTheTeacherThereAndBlocksCreating) {
  std::wstring folder = workFolder(L"probleme");
  EditorSession session;
  type(TITLE_EDIT_ID, L"Essai");
  press(ADD_BUTTON_ID);
  type(ANSWER_EDIT_ID, L"OUI");
  press(ADD_BUTTON_ID);
  type(ANSWER_EDIT_ID, L"OUI | ");
  ASSERT_EQ(problemCount(), 1);
  std::wstring line = problemLine(0);
  EXPECT_EQ(line.rfind(L"Question 2, r\u00E9ponse : ", 0), 0u) << narrowPath(line);
  EXPECT_NE(line.find(L"une orthographe vide"), std::wstring::npos) << narrowPath(line);

  selectRow(0);
  selectProblem(0);
  EXPECT_EQ(editor.selected, 1);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), ANSWER_EDIT_ID);
  EXPECT_EQ(textOf(ANSWER_EDIT_ID), L"OUI | ");

  std::wstring program = folder + L"\\essai.exe";
  {
    MessageBoxWatcher watcher;
    EXPECT_FALSE(startBuild(program, false));
    pumpMessages(100);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("corrigez-les"), std::string::npos) << watcher.seen()[0].text;
  }
  EXPECT_FALSE(fileExists(narrowPath(program)));

  type(ANSWER_EDIT_ID, L"NON");  // "OUI" would make it a copy of question 1, which is warned of
  EXPECT_EQ(problemCount(), 0);
}

// A new quiz, untouched: no title and no question are problems in French,
// and it cannot be created; the capitals box is ticked for it.
TEST(QuizEditor, AnEmptyNewQuizListsItsProblemsAndCannotBeCreated) {
  std::wstring folder = workFolder(L"vide");
  EditorSession session;
  EXPECT_EQ(IsDlgButtonChecked(editor.window, CAPITALS_CHECK_ID), BST_CHECKED);
  ASSERT_EQ(problemCount(), 2);
  EXPECT_EQ(problemLine(0).rfind(L"En-t\u00EAte, titre : le quiz n'a pas de titre", 0), 0u) << narrowPath(problemLine(0));
  EXPECT_EQ(problemLine(1), L"En-t\u00EAte, questions : le quiz n'a aucune question : ajoutez-en avec Ajouter");
  std::wstring program = folder + L"\\vide.exe";
  {
    MessageBoxWatcher watcher;
    EXPECT_FALSE(startBuild(program, false));
    pumpMessages(100);
    ASSERT_EQ(watcher.seen().size(), 1u);
  }
  EXPECT_FALSE(fileExists(narrowPath(program)));
  selectProblem(1);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), ADD_BUTTON_ID);
  choose(LAYOUT_COMBO_ID, 2);
  type(TITLE_EDIT_ID, L"Sons");
  press(ADD_BUTTON_ID);
  type(ANSWER_EDIT_ID, L"DO");
  ASSERT_EQ(problemCount(), 1);
  EXPECT_EQ(problemLine(0).rfind(L"Question 1, image, son ou vid\u00E9o : la question n'a pas de son", 0), 0u)
      << narrowPath(problemLine(0));
}

// A new quiz grades accents and takes alike apostrophes; an answer that a
// French keyboard types only with effort says beside it what a pupil gets,
// until the quiz takes it (optional accents, or another spelling).
TEST(QuizEditor, TheAnswerSaysWhatAPupilWhoTypesItGets) {
  EditorSession session;
  EXPECT_EQ(IsDlgButtonChecked(editor.window, ACCENTS_CHECK_ID), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(editor.window, APOSTROPHES_CHECK_ID), BST_CHECKED);
  EXPECT_EQ(textOf(ACCENTS_NOTE_ID).rfind(L"Les accents comptent", 0), 0u);
  press(ADD_BUTTON_ID);
  type(ANSWER_EDIT_ID, L"\u0152IL");
  EXPECT_EQ(textOf(ANSWER_NOTE_ID),
            L"Un \u00E9l\u00E8ve qui tape \u00AB oeil \u00BB aura \u00AB Presque \u00BB.");
  type(ANSWER_EDIT_ID, L"\u0152IL | OEIL");
  EXPECT_EQ(textOf(ANSWER_NOTE_ID), L"");
  type(ANSWER_EDIT_ID, L"\u0152IL");
  press(ACCENTS_CHECK_ID);
  EXPECT_TRUE(editor.quiz.optionalAccents);
  EXPECT_EQ(textOf(ANSWER_NOTE_ID), L"");
  EXPECT_NE(textOf(ACCENTS_NOTE_ID).find(L"\u00AB oeil \u00BB pour \u00AB \u0153il \u00BB"), std::wstring::npos);
}

TEST(QuizEditor, TheListsButtonsAndKeysAddRemoveAndMoveQuestions) {
  EditorSession session;
  for (const wchar_t* answer : {L"A", L"B", L"C"}) {
    press(ADD_BUTTON_ID);
    type(ANSWER_EDIT_ID, answer);
  }
  press(UP_BUTTON_ID);  // C above B
  EXPECT_EQ(cell(1, 2), L"C");
  EXPECT_EQ(editor.selected, 1);
  press(DOWN_BUTTON_ID);
  EXPECT_EQ(cell(2, 2), L"C");
  pressListKey(VK_DELETE);
  ASSERT_EQ(rowCount(), 2);
  EXPECT_EQ(cell(1, 2), L"B");
  pressListKey(VK_INSERT);  // before the selected question
  ASSERT_EQ(rowCount(), 3);
  EXPECT_EQ(editor.selected, 1);
  EXPECT_EQ(cell(2, 2), L"B");
  EXPECT_EQ(cell(0, 0), L"1");
  EXPECT_EQ(cell(2, 0), L"3");
  press(REMOVE_BUTTON_ID);
  EXPECT_EQ(rowCount(), 2);
}

// Ajouter, then typing: the text goes into the new question, added at the end.
TEST(QuizEditor, AjouterThenTypingFillsTheNewQuestion) {
  EditorSession session;
  press(ADD_BUTTON_ID);
  type(ANSWER_EDIT_ID, L"A");
  selectRow(0);
  SetFocus(GetDlgItem(editor.window, ADD_BUTTON_ID));
  press(ADD_BUTTON_ID);
  ASSERT_EQ(rowCount(), 2);
  EXPECT_EQ(editor.selected, 1);
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), QUESTION_EDIT_ID);
  for (wchar_t c : std::wstring(L"\u00C9t\u00E9")) SendMessageW(GetFocus(), WM_CHAR, c, 1);
  pumpMessages(20, editor.window);
  EXPECT_EQ(cell(1, 1), L"\u00C9t\u00E9");
  EXPECT_EQ(editor.quiz.questions[1].question, "\xC3\x89t\xC3\xA9");
  EXPECT_EQ(editor.quiz.questions[0].question, "");
}

// Suppr, then Ctrl+Z: the question comes back, in its place, selected.
TEST(QuizEditor, SupprThenCtrlZGivesTheQuestionBackInItsPlace) {
  EditorSession session;
  for (const wchar_t* answer : {L"A", L"B", L"C"}) {
    press(ADD_BUTTON_ID);
    type(ANSWER_EDIT_ID, answer);
  }
  selectRow(1);
  pressListKey(VK_DELETE);
  ASSERT_EQ(rowCount(), 2);
  EXPECT_EQ(cell(1, 2), L"C");
  MSG undo = {GetFocus(), WM_KEYDOWN, 'Z', 1};
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  editorHandlesMessage(undo);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  pumpMessages(20, editor.window);
  ASSERT_EQ(rowCount(), 3);
  EXPECT_EQ(cell(1, 2), L"B");
  EXPECT_EQ(cell(2, 2), L"C");
  EXPECT_EQ(editor.selected, 1);
  EXPECT_EQ(textOf(ANSWER_EDIT_ID), L"B");
}

TEST(QuizEditor, UnsavedChangesAreAskedAbout) {
  struct Case {
    int button;
    bool leaves;
  };
  for (const Case c : {Case{IDNO, true}, Case{IDCANCEL, false}}) {
    SCOPED_TRACE(c.button);
    EditorSession session;
    EXPECT_TRUE(keepOrDiscardChanges());  // nothing to lose yet
    type(TITLE_EDIT_ID, L"Chang\u00E9");
    EXPECT_TRUE(isModified());
    MessageBoxWatcher watcher(GetCurrentProcessId(), c.button);
    EXPECT_EQ(keepOrDiscardChanges(), c.leaves);
    ASSERT_EQ(watcher.seen().size(), 1u);
    EXPECT_NE(watcher.seen()[0].text.find("modifications"), std::string::npos);
  }
}

// Windows asks whether the session may end, as at a log off.
LRESULT askToEndSession(LPARAM reason = ENDSESSION_LOGOFF) {
  return SendMessageW(editor.window, WM_QUERYENDSESSION, 0, reason);
}

std::string sourceTitle(const std::wstring& path) {
  std::string text = readFileBytes(narrowPath(path));
  size_t title = text.find("title: ");
  return title == std::string::npos ? "" : text.substr(title + 7, text.find('\n', title) - title - 7);
}

// A log off with unsaved changes is held back, with its reason, and a copy of
// the quiz is kept (beside its source, or in the teacher's own folder for a
// quiz never saved) that the next start offers to reopen; with nothing
// unsaved the session ends at once and nothing is written.
TEST(QuizEditor, LoggingOffWithUnsavedChangesKeepsACopyThatTheNextStartReopens) {
  forgetRecovery();
  const std::wstring folder = workFolder(L"fin-de-session");
  const std::wstring source = folder + L"\\formes.quiz";
  const std::wstring copy = folder + L"\\formes (copie de secours).quiz";
  {
    EditorSession session;
    type(TITLE_EDIT_ID, L"Les formes");
    press(ADD_BUTTON_ID);
    type(QUESTION_EDIT_ID, L"Trois c\u00F4t\u00E9s");
    type(ANSWER_EDIT_ID, L"TRIANGLE");
    ASSERT_TRUE(saveQuizTo(source));
    EXPECT_EQ(askToEndSession(), TRUE) << "nothing unsaved";
    pumpMessages(50);
    EXPECT_FALSE(fileExists(narrowPath(copy)));

    type(TITLE_EDIT_ID, L"Les formes du jour");
    MessageBoxWatcher watcher;
    EXPECT_EQ(askToEndSession(), FALSE);
    EXPECT_FALSE(fileExists(narrowPath(copy))) << "the answer comes first, at once";
    pumpMessages(50);
    EXPECT_EQ(sourceTitle(copy), "Les formes du jour");
    // The reason Windows lists; Wine has no ShutdownBlockReasonQuery to read it back.
    using BlockReasonQuery = BOOL(WINAPI*)(HWND, LPWSTR, DWORD*);
    auto query = reinterpret_cast<BlockReasonQuery>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "ShutdownBlockReasonQuery")));
    if (query != nullptr) {
      WCHAR reason[256] = {};
      DWORD size = 256;
      EXPECT_TRUE(query(editor.window, reason, &size));
      EXPECT_EQ(std::wstring(reason), L"Quiz non enregistr\u00E9");
    }
    type(TITLE_EDIT_ID, L"Les formes du soir");
    SendMessageW(editor.window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(watcher.seen().empty()) << "no window while the session ends";
  }
  EXPECT_EQ(sourceTitle(copy), "Les formes du soir");
  EXPECT_EQ(sourceTitle(source), "Les formes");
  {
    EditorSession session;
    {
      MessageBoxWatcher watcher(GetCurrentProcessId(), IDYES);
      EXPECT_TRUE(offerRecoveredQuiz());
      ASSERT_EQ(watcher.seen().size(), 1u);
      EXPECT_NE(watcher.seen()[0].text.find("copie de secours"), std::string::npos) << watcher.seen()[0].text;
    }
    EXPECT_EQ(textOf(TITLE_EDIT_ID), L"Les formes du soir");
    EXPECT_EQ(editor.sourcePath, source);
    EXPECT_TRUE(isModified());
    ASSERT_TRUE(saveQuizCommand());
    EXPECT_EQ(sourceTitle(source), "Les formes du soir");
    EXPECT_FALSE(fileExists(narrowPath(copy))) << "saved: the copy goes";
    EXPECT_TRUE(recoveryRecord().copy.empty());
  }

  // A quiz never saved: its copy in %LOCALAPPDATA%\Fobba, and "Non" at the next start removes it.
  std::wstring localCopy;
  {
    EditorSession session;
    type(TITLE_EDIT_ID, L"Brouillon");
    EXPECT_EQ(askToEndSession(), FALSE);
    pumpMessages(50);
    SendMessageW(editor.window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    localCopy = recoveryRecord().copy;
    EXPECT_NE(localCopy.find(L"\\Fobba\\"), std::wstring::npos) << narrowPath(localCopy);
    EXPECT_EQ(sourceTitle(localCopy), "Brouillon");
  }
  {
    EditorSession session;
    MessageBoxWatcher watcher(GetCurrentProcessId(), IDNO);
    EXPECT_FALSE(offerRecoveredQuiz());
    EXPECT_EQ(watcher.seen().size(), 1u);
    EXPECT_FALSE(fileExists(narrowPath(localCopy)));
    EXPECT_TRUE(recoveryRecord().copy.empty());
    EXPECT_EQ(textOf(TITLE_EDIT_ID), L"");
  }

  // An ending that cannot wait is not held back; the copy is written at once.
  {
    EditorSession session;
    type(TITLE_EDIT_ID, L"Urgent");
    EXPECT_EQ(askToEndSession(ENDSESSION_CRITICAL), TRUE);
    EXPECT_EQ(sourceTitle(recoveryRecord().copy), "Urgent");
  }
  DeleteFileW(recoveryRecord().copy.c_str());
  forgetRecovery();
}

// Alt and a label's underlined letter reach the control after the label; Tab
// goes through the header in reading order.
TEST(QuizEditor, MnemonicsAndTabReachEveryField) {
  EditorSession session;
  choose(LAYOUT_COMBO_ID, 1);
  choose(ANSWERS_COMBO_ID, 1);
  choose(HINTS_COMBO_ID, 3);
  press(ADD_BUTTON_ID);
  const std::pair<char, int> mnemonics[] = {
      {'t', TITLE_EDIT_ID},    {'a', AUTHOR_EDIT_ID},      {'h', HEADLINE_EDIT_ID}, {'d', LAYOUT_COMBO_ID},
      {'n', ANSWERS_COMBO_ID}, {'i', HINTS_COMBO_ID},      {'1', COLUMN1_EDIT_ID},  {'2', COLUMN2_EDIT_ID},
      {'q', QUESTION_LIST_ID}, {'u', QUESTION_EDIT_ID},    {'r', ANSWER_EDIT_ID},   {'p', ANSWER2_EDIT_ID},
      {'x', HINT_EDIT_ID},     {'o', CODE_EDIT_ID},        {'v', MEDIA_EDIT_ID},    {'g', ANSWER_PICTURE_EDIT_ID},
      {'b', PROBLEMS_LIST_ID},
  };
  for (const auto& [letter, id] : mnemonics) {
    SCOPED_TRACE(letter);
    SetFocus(GetDlgItem(editor.window, CODE_EDIT_ID));
    pressAlt(letter);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  const int headerOrder[] = {TITLE_EDIT_ID, AUTHOR_EDIT_ID, HEADLINE_EDIT_ID, LAYOUT_COMBO_ID, ANSWERS_COMBO_ID,
                             HINTS_COMBO_ID, COLUMN1_EDIT_ID, COLUMN2_EDIT_ID, COLOUR_BUTTON_ID, CAPITALS_CHECK_ID,
                             ACCENTS_CHECK_ID, APOSTROPHES_CHECK_ID, QUESTION_LIST_ID};
  SetFocus(GetDlgItem(editor.window, TITLE_EDIT_ID));
  for (int id : headerOrder) {
    SCOPED_TRACE(id);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    pressTab();
  }
  EXPECT_EQ(rowCount(), 1);  // no mnemonic pressed a button
}

RECT placeOf(int id) {
  RECT rect;
  GetWindowRect(GetDlgItem(editor.window, id), &rect);
  MapWindowPoints(nullptr, editor.window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A larger window: the list takes the height, the texts the width, the
// preview and the build buttons keep to the right edge.
TEST(QuizEditor, TheLayoutFollowsTheWindowsSize) {
  EditorSession session;
  RECT frame;
  GetWindowRect(editor.window, &frame);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // A window grows no larger than the screen allows: a smaller screen (after a
  // Wine desktop of screenshot size, say) gives less room, never a failure.
  const int dx = std::min(200, GetSystemMetrics(SM_CXMAXTRACK) - width);
  const int dy = std::min(100, GetSystemMetrics(SM_CYMAXTRACK) - height);
  ASSERT_GT(dx, 0);
  ASSERT_GT(dy, 0);
  const int ids[] = {QUESTION_LIST_ID, PREVIEW_ID, PROBLEMS_LIST_ID, CREATE_BUTTON_ID, QUESTION_EDIT_ID, CODE_EDIT_ID};
  RECT before[6];
  for (int i = 0; i < 6; ++i) before[i] = placeOf(ids[i]);
  SetWindowPos(editor.window, nullptr, 0, 0, width + dx, height + dy, SWP_NOMOVE | SWP_NOZORDER);
  pumpMessages(50, editor.window);
  struct Expected {
    int dx, dy, dw, dh;
  };
  const Expected moved[6] = {{0, 0, dx, dy}, {dx, 0, 0, 0}, {0, dy, dx, 0},
                             {dx, dy, 0, 0}, {0, dy, dx, 0}, {0, dy, dx, 0}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(ids[i]);
    RECT after = placeOf(ids[i]);
    EXPECT_EQ(after.left - before[i].left, moved[i].dx);
    EXPECT_EQ(after.top - before[i].top, moved[i].dy);
    EXPECT_EQ((after.right - after.left) - (before[i].right - before[i].left), moved[i].dw);
    EXPECT_EQ((after.bottom - after.top) - (before[i].bottom - before[i].top), moved[i].dh);
  }
  // The list's column headers stay at the top of the list.
  HWND header = reinterpret_cast<HWND>(SendMessageW(GetDlgItem(editor.window, QUESTION_LIST_ID), LVM_GETHEADER, 0, 0));
  RECT headerRect, listRect;
  GetWindowRect(header, &headerRect);
  GetWindowRect(GetDlgItem(editor.window, QUESTION_LIST_ID), &listRect);
  EXPECT_TRUE(IsWindowVisible(header));
  EXPECT_GT(headerRect.bottom - headerRect.top, 0);
  EXPECT_LE(std::abs(headerRect.top - listRect.top), 3);
}

// A window smaller than the form, as on a 1024 x 600 screen or a laptop at
// 125 %: every control keeps its size, the form scrolls, and each control
// can be brought whole into the window, as Tab does.
TEST(QuizEditor, ASmallWindowScrollsTheFormSoThatEveryControlIsReached) {
  EditorSession session;
  RECT frame;
  GetWindowRect(editor.window, &frame);
  const RECT before = placeOf(CREATE_BUTTON_ID);
  SetWindowPos(editor.window, nullptr, 0, 0, 700, 420, SWP_NOMOVE | SWP_NOZORDER);
  pumpMessages(50, editor.window);
  RECT client;
  GetClientRect(editor.window, &client);
  ASSERT_LT(client.bottom, before.bottom);
  const int ids[] = {TITLE_EDIT_ID,   AUTHOR_EDIT_ID, CAPITALS_CHECK_ID, QUESTION_LIST_ID, ADD_BUTTON_ID,
                     DOWN_BUTTON_ID,  CODE_EDIT_ID,   MEDIA_PLAY_ID,     PREVIEW_ID,       PROBLEMS_LIST_ID,
                     TRY_BUTTON_ID,   CREATE_BUTTON_ID, TITLE_EDIT_ID};
  for (int id : ids) {
    SCOPED_TRACE(id);
    bringIntoView(editor.window, GetDlgItem(editor.window, id));
    pumpMessages(20, editor.window);
    RECT r = placeOf(id);
    EXPECT_GE(r.top, 0);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.bottom, client.bottom);
    EXPECT_LE(r.right, client.right);
  }
  EXPECT_EQ(placeOf(CREATE_BUTTON_ID).bottom - placeOf(CREATE_BUTTON_ID).top, before.bottom - before.top);
  // Tab to the build buttons scrolls them into view.
  SetFocus(GetDlgItem(editor.window, PROBLEMS_LIST_ID));
  MSG tab = {GetFocus(), WM_KEYDOWN, VK_TAB, 1};
  editorHandlesMessage(tab);
  pumpMessages(20, editor.window);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), TRY_BUTTON_ID);
  EXPECT_LE(placeOf(TRY_BUTTON_ID).bottom, client.bottom);
  EXPECT_GE(placeOf(TRY_BUTTON_ID).top, 0);
}

}  // namespace
