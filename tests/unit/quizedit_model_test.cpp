// A scenario of the quiz editor's whole model (edited_quiz, edited_source,
// kept_source, quiz_problems, media_paths), not one source: the source it
// writes and reads back, the problems found by quizpack's own checks with the
// field each one points at, the list's edits and the media names kept relative
// to the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "edited_quiz.h"
#include "edited_source.h"
#include "media_paths.h"
#include "problem_texts.h"
#include "quiz_compiler.h"
#include "quiz_problems.h"
#include "picture_samples.h"

namespace fs = std::filesystem;

namespace {

// The sample most tests start from: a picture quiz that uses both answers, both captions, hints,
// codes and answer pictures, with accents in UTF-8. Its media files do not exist until a test
// creates them or points the questions at others.
EditedQuiz pictureQuiz() {
  EditedQuiz quiz;
  quiz.title = "Les formes";
  quiz.author = "Mme L\xC3\xA9ger";
  quiz.headline = "Nommez chaque forme";
  quiz.mediaKind = 1;
  quiz.answersPerQuestion = 2;
  quiz.column1 = "Forme";
  quiz.column2 = "Couleur";
  quiz.hintMode = 3;
  quiz.red = 10;
  quiz.green = 200;
  quiz.blue = 30;
  // The columns are question, answer, second answer, hint, code, media and answer picture. The
  // third question's literal is split after \x9C because the E that follows is a hex digit and
  // would be drawn into the escape.
  quiz.questions = {
      {"Quelle forme ?", "CARR\xC3\x89", "ROUGE", "quatre c\xC3\xB4t\xC3\xA9s", "UN", "carre.gif", "carre-r.gif"},
      {"", "ROND", "BLEU", "", "", "images/rond.gif", ""},
      {"\xE2\x80\x9C" "Et l\xC3\xA0 ?\xE2\x80\x9D", "TRIANGLE", "VERT", "", "TROIS", "../t.jpg", ""},
  };
  return quiz;
}

TEST(EditedSource, ReadsBackEveryFieldItWrites) {
  EditedQuiz quiz = pictureQuiz();
  std::string text = writeEditedSource(quiz);
  // Starts as a new quiz, whose values differ from the sample's, so a field the reader passes over
  // would make the comparison below fail.
  EditedQuiz read;
  std::vector<SourceError> errors;
  ASSERT_TRUE(readEditedSource(text, read, errors)) << text;
  EXPECT_TRUE(read == quiz) << text;
  EXPECT_NE(text.find("media: images/rond.gif\n"), std::string::npos);
}

TEST(EditedSource, LeavesOutWhatTheLayoutGivesNoMeaningToAndTrimsValues) {
  EditedQuiz quiz = pictureQuiz();
  // Kind 0 is the text layout, so the captions, second answers, hints and files still set in the
  // sample have no use. They stay in the object and are left out of the source, which is why the
  // quiz read back is not compared with the original.
  quiz.mediaKind = 0;
  quiz.answersPerQuestion = 1;
  quiz.hintMode = 0;
  // The source holds one value per line, so a line break inside a value has to become a space or
  // the rest would be read as a line of its own. Outer spaces go as well.
  quiz.questions[0].question = "  deux\nlignes  ";
  std::string text = writeEditedSource(quiz);
  for (const char* key : {"column1", "answer2", "hint:", "media", "answer-picture"}) {
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  }
  EXPECT_NE(text.find("question: deux lignes\n"), std::string::npos) << text;
  EditedQuiz read;
  std::vector<SourceError> errors;
  EXPECT_TRUE(readEditedSource(text, read, errors)) << text;
}

// A new quiz asks for accented capitals; a source without the key keeps the
// judging it was made with, and unticking the box writes no key.
TEST(EditedSource, ANewQuizJudgesAccentedCapitalsAndAnOldSourceKeepsItsJudging) {
  EditedQuiz quiz = pictureQuiz();
  EXPECT_TRUE(EditedQuiz().accentedCapitals);
  // The leading line break in the searched text pins the key to the start of a line, so the same
  // words inside a value would not match.
  EXPECT_NE(writeEditedSource(quiz).find("\ncapitals: accents\n"), std::string::npos);
  EditedQuiz read;
  std::vector<SourceError> errors;
  ASSERT_TRUE(readEditedSource("title: Ancien\nquestion: q\nanswer: a\n", read, errors));
  // The reader has to clear the flag itself: a new EditedQuiz starts with it true, and this source
  // says nothing about it.
  EXPECT_FALSE(read.accentedCapitals);
  quiz.accentedCapitals = false;
  std::string text = writeEditedSource(quiz);
  EXPECT_EQ(text.find("capitals"), std::string::npos);
  ASSERT_TRUE(readEditedSource(text, read, errors));
  EXPECT_TRUE(read == quiz);
}

// A new quiz takes alike apostrophes and several spellings, and grades
// accents; a source without the keys keeps its judging, and an answer's
// spellings show and save as " | ".
TEST(EditedSource, JudgingKeysOfANewQuizAndOfAnOldSource) {
  EditedQuiz quiz = pictureQuiz();
  EXPECT_FALSE(EditedQuiz().optionalAccents);
  EXPECT_TRUE(EditedQuiz().alikeApostrophes);
  EXPECT_TRUE(EditedQuiz().alternatives);
  quiz.questions[0].answer = "LOIRE | LA LOIRE";
  std::string text = writeEditedSource(quiz);
  // The keys follow each other directly, which also shows that no accents key is written while
  // accents are graded.
  EXPECT_NE(text.find("\ncapitals: accents\napostrophes: alike\nalternatives: |\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nanswer: LOIRE | LA LOIRE\n"), std::string::npos) << text;
  EditedQuiz read;
  std::vector<SourceError> errors;
  ASSERT_TRUE(readEditedSource(text, read, errors)) << text;
  EXPECT_TRUE(read == quiz);
  quiz.optionalAccents = true;
  EXPECT_NE(writeEditedSource(quiz).find("\naccents: optional\n"), std::string::npos);

  // The object still holds the quiz read before, with these options on, so the false values show
  // that a read resets what its source does not mention.
  ASSERT_TRUE(readEditedSource("title: Ancien\nquestion: q\nanswer: a\n", read, errors));
  EXPECT_FALSE(read.optionalAccents);
  EXPECT_FALSE(read.alikeApostrophes);
  EXPECT_FALSE(read.alternatives);
  text = writeEditedSource(read);
  for (const char* key : {"accents:", "apostrophes:", "alternatives:"}) EXPECT_EQ(text.find(key), std::string::npos) << key;
  // An answer given several spellings there says so.
  read.questions[0].answer = "a | b";
  // The alternatives flag is still false here; the " | " inside an answer is enough for the key to
  // be written. Without it the reader would have no word that the bar separates spellings.
  EXPECT_NE(writeEditedSource(read).find("\nalternatives: |\n"), std::string::npos);
}

TEST(EditedQuiz, TypingWarningFollowsTheBoxesAndTheSpellings) {
  EditedQuiz quiz;
  quiz.accentedCapitals = false;
  // The warning gives what a pupil types on a plain keyboard and the lesser verdict it earns:
  // "oeil" for the ligature, or the small accented letter for a capital one.
  EXPECT_EQ(typingWarningFor(quiz, "\xC5\x92IL"),
            "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB oeil \xC2\xBB aura \xC2\xAB Presque \xC2\xBB");
  EXPECT_EQ(typingWarningFor(quiz, "\xC3\x89" "COLE"),
            "un \xC3\xA9l\xC3\xA8ve qui tape \xC2\xAB \xC3\xA9" "cole \xC2\xBB aura \xC2\xAB Quasiment \xC2\xBB");
  // With the plain spelling listed as an alternative the typed word matches, so there is nothing
  // to warn about.
  EXPECT_EQ(typingWarningFor(quiz, "\xC5\x92IL | OEIL"), "");
  EXPECT_EQ(typingWarningFor(quiz, "PARIS"), "");
  quiz.accentedCapitals = true;
  EXPECT_EQ(typingWarningFor(quiz, "\xC3\x89" "COLE"), "");
  // Optional accents cover the ligature as well as accented letters.
  quiz.optionalAccents = true;
  EXPECT_EQ(typingWarningFor(quiz, "\xC5\x92IL"), "");
}

// One field made wrong in an otherwise good quiz. A question of -1 means a field of the quiz
// itself. The texts are bare pointers, so whatever they point at has to outlive the test run.
struct ProblemCase {
  const char* name;
  int question;
  Field field;
  const char* value;
  const char* words;   // in quizpack's message
  const char* french;  // in what the editor's list shows (UTF-8)
};

class FieldProblem : public testing::TestWithParam<ProblemCase> {};

// Handles the quiz fields the cases use and the fields of a question. Another field is passed over
// without a word and the quiz stays good, so a case using one has to be added here first or it
// will fail for want of a problem.
void setField(EditedQuiz& quiz, int question, Field field, const std::string& value) {
  if (question < 0) {
    if (field == Field::title) quiz.title = value;
    if (field == Field::headline) quiz.headline = value;
    if (field == Field::column2) quiz.column2 = value;
    return;
  }
  EditedQuestion& q = quiz.questions[question];
  switch (field) {
    case Field::question: q.question = value; break;
    case Field::answer: q.answer = value; break;
    case Field::answer2: q.answer2 = value; break;
    case Field::hint: q.hint = value; break;
    case Field::code: q.code = value; break;
    case Field::media: q.media = value; break;
    case Field::answerPicture: q.answerPicture = value; break;
    default: break;
  }
}

// A picture that build takes for every question, and no answer picture, so
// that only the problem under test shows.
void picturesEverywhere(EditedQuiz& quiz, const fs::path& folder) {
  fs::create_directories(folder);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a later call reads it.
  std::ofstream((folder / "ok.gif").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(samples::transparentGif.data()), samples::transparentGif.size());
  for (EditedQuestion& q : quiz.questions) {
    q.media = "ok.gif";
    q.answerPicture = "";
  }
}

TEST_P(FieldProblem, NamesItsQuestionAndField) {
  const ProblemCase c = GetParam();
  EditedQuiz quiz = pictureQuiz();
  // A folder of each case's own: ctest runs the cases side by side.
  const fs::path folder = fs::temp_directory_path() / ("quizedit-field-" + std::string(c.name));
  // Has to come before setField, because it overwrites the media and answer picture of each
  // question, including the one a case sets.
  picturesEverywhere(quiz, folder);
  setField(quiz, c.question, c.field, c.value);
  MediaChecks media;
  std::vector<Problem> problems = findProblems(quiz, folder.u8string(), media);
  // Exactly one problem: a second would mean that the sample is not good in itself or that one
  // fault is reported twice. Fatal because the lines below index the list.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].question, c.question);
  EXPECT_EQ(problems[0].field, c.field);
  EXPECT_NE(problems[0].message.find(c.words), std::string::npos) << problems[0].message;
  const std::string shown = problemInFrench(problems[0].message);
  EXPECT_NE(shown.find(c.french), std::string::npos) << shown;
}

// One character past the 259 a text can hold. It lives at namespace scope because its case keeps
// the pointer from c_str().
const std::string tooLong(260, 'e');

// Each case pairs words of the English message with words of the French one. The single space
// shows that an answer is judged after trimming. The name becomes part of the test's name, where
// letters and digits are accepted, and of its folder's name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(
    Checks, FieldProblem,
    testing::Values(
        ProblemCase{"bar", 1, Field::question, "a | b", "'|'", u8"\u00AB | \u00BB ne peut pas figurer"},
        ProblemCase{"long", 2, Field::answer2, tooLong.c_str(), "code page 1252", u8"trop long : 260 caract\u00E8res"},
        ProblemCase{"notCp1252", -1, Field::headline, "\xE2\x98\x83", "1252", u8"\u00AB \u2603 \u00BB (U+2603)"},
        ProblemCase{"emptyAnswer", 0, Field::answer, " ", "empty", u8"la r\u00E9ponse ne peut pas \u00EAtre vide"},
        ProblemCase{"caption", -1, Field::column2, "x|y", "'|'", u8"\u00AB | \u00BB"},
        ProblemCase{"missingMedia", 1, Field::media, "nowhere.gif", "not found", u8"\u00AB nowhere.gif \u00BB est introuvable"},
        ProblemCase{"missingAnswerPicture", 2, Field::answerPicture, "nowhere.jpg", "not found", "introuvable"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

TEST(QuizProblems, MediaThatBuildRefusesAndMoreThan96Questions) {
  fs::path folder = fs::temp_directory_path() / "quizedit-model-test";
  fs::create_directories(folder);
  // The extension says picture but the bytes do not, so the refusal has to come from reading the
  // file.
  std::ofstream((folder / "not-a-picture.gif").string(), std::ios::binary) << "hello";
  EditedQuiz quiz = pictureQuiz();
  picturesEverywhere(quiz, folder);
  // Set after picturesEverywhere, which would put "ok.gif" back.
  quiz.questions[0].media = "not-a-picture.gif";
  MediaChecks media;
  std::vector<Problem> problems = findProblems(quiz, folder.u8string(), media);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, Field::media);
  EXPECT_NE(problems[0].message.find("is not"), std::string::npos) << problems[0].message;
  EXPECT_NE(problemInFrench(problems[0].message).find(u8"n'est pas une image"), std::string::npos);

  quiz.questions[0].media = "ok.gif";
  quiz.questions.resize(97, quiz.questions[1]);
  // The added questions are copies of the second one and would each bring a warning. The index
  // makes the answers differ, as in "ROND1" and "ROND96", so the count is the one problem left.
  for (size_t i = 0; i < quiz.questions.size(); ++i) quiz.questions[i].answer += std::to_string(i);  // no copies
  problems = findProblems(quiz, folder.u8string(), media);
  ASSERT_EQ(problems.size(), 1u);
  // Indexes start at 0, so 96 is the 97th question, the first past the limit.
  EXPECT_EQ(problems[0].question, 96);
  EXPECT_NE(problems[0].message.find("96"), std::string::npos);
  EXPECT_EQ(problemInFrench(problems[0].message), u8"plus de 96 questions : un quiz en garde au plus 96");
  fs::remove_all(folder);
}

// Verdicts and previews are kept while a file stays as it was: a file put
// right under the same name, or another background, is read again.
TEST(QuizProblems, AFileChangedUnderItsNameIsCheckedAgain) {
  fs::path folder = fs::temp_directory_path() / "quizedit-model-stamp";
  // A run stopped by a fatal check skips the cleanup at the end, so leftovers are removed before
  // starting.
  fs::remove_all(folder);
  fs::create_directories(folder);
  EditedQuiz quiz = pictureQuiz();
  picturesEverywhere(quiz, folder);
  std::ofstream((folder / "photo.gif").string(), std::ios::binary) << "not yet a picture";
  quiz.questions[0].media = "photo.gif";
  MediaChecks media;
  // This fills the cache with a refusal for photo.gif, which the last check must not get back.
  ASSERT_EQ(findProblems(quiz, folder.u8string(), media).size(), 1u);
  const std::string before = mediaStamp(folder.u8string(), "photo.gif", quiz.mediaKind, 1, 2, 3);
  EXPECT_EQ(mediaStamp(folder.u8string(), "photo.gif", quiz.mediaKind, 1, 2, 3), before);
  // One background component differs, from 3 to 4, and the stamp has to follow although the file
  // is the same.
  EXPECT_NE(mediaStamp(folder.u8string(), "photo.gif", quiz.mediaKind, 1, 2, 4), before);
  std::ofstream((folder / "photo.gif").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(samples::transparentGif.data()), samples::transparentGif.size());
  EXPECT_NE(mediaStamp(folder.u8string(), "photo.gif", quiz.mediaKind, 1, 2, 3), before);
  // The same MediaChecks object is passed again: the refusal it remembers must give way to a new
  // reading of the file.
  EXPECT_TRUE(findProblems(quiz, folder.u8string(), media).empty());
  fs::remove_all(folder);
}

// What the pupil would meet as broken, though quizpack builds it: an empty
// new quiz, a grid question without its file; each in French, at its field.
TEST(QuizProblems, AnEmptyQuizAndAQuestionWithoutItsFileAreProblems) {
  MediaChecks media;
  std::vector<Problem> problems = findProblems(EditedQuiz(), "", media);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].field, Field::title);
  // rfind with position 0 can match at the very start and nowhere else, so this checks how the
  // message begins.
  EXPECT_EQ(problemInFrench(problems[0].message).rfind(u8"le quiz n'a pas de titre", 0), 0u);
  EXPECT_EQ(problems[1].field, Field::questions);
  EXPECT_EQ(problemInFrench(problems[1].message), u8"le quiz n'a aucune question : ajoutez-en avec Ajouter");
  for (const auto& [kind, french] : {std::pair<int, const char*>{1, u8"pas d'image"}, {2, u8"pas de son"},
                                     {3, u8"pas de vid\u00E9o"}}) {
    EditedQuiz quiz = pictureQuiz();
    quiz.mediaKind = kind;
    // The sample's hint mode 3 is kept for pictures; sound and video take mode 2, so that the
    // missing files are the one thing reported.
    quiz.hintMode = kind == 1 ? 3 : 2;
    const fs::path folder = fs::temp_directory_path() / "quizedit-missing-files";
    picturesEverywhere(quiz, folder);
    // The sample picture is no use to a sound or video quiz, so those lose their files in all
    // three questions and each is reported. A picture quiz keeps good files and loses the second
    // one, which gives the single index 1.
    for (EditedQuestion& q : quiz.questions) q.media = kind == 1 ? "ok.gif" : "";
    // A name made of a space counts as no file, not as a file that cannot be found.
    quiz.questions[1].media = " ";
    if (kind == 1) quiz.questions[0].media = "ok.gif";
    problems = findProblems(quiz, folder.u8string(), media);
    std::vector<int> where;
    for (const Problem& p : problems) {
      EXPECT_EQ(p.field, Field::media);
      EXPECT_NE(problemInFrench(p.message).find(french), std::string::npos) << p.message;
      where.push_back(p.question);
    }
    EXPECT_EQ(where, (kind == 1 ? std::vector<int>{1} : std::vector<int>{0, 1, 2}));
  }
  EditedQuiz text = pictureQuiz();
  text.mediaKind = 0;
  text.hintMode = 2;
  // The questions still name files that do not exist, but the text layout shows none, so the hints
  // are the one thing reported.
  problems = findProblems(text, "", media);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problemInFrench(problems[0].message).rfind(u8"la disposition texte ne montre pas d'indice", 0), 0u);
}

// Essayer while problems remain: a refused picture is left out and a new,
// empty question plays as an empty row; the quiz then builds. The stamp of
// what was built changes with the source and with each media file.
TEST(QuizProblems, AnUnfinishedQuizIsTriedAsFarAsItBuilds) {
  const fs::path folder = fs::temp_directory_path() / "quizedit-trial";
  fs::remove_all(folder);
  EditedQuiz quiz = pictureQuiz();
  picturesEverywhere(quiz, folder);
  std::ofstream((folder / "lettre.jpg").string(), std::ios::binary) << "PK\x03\x04 a document";
  quiz.questions[0].media = "lettre.jpg";
  // An index of -1 appends, so the empty question is number 3, the one checked further down.
  addQuestion(quiz, -1);
  MediaChecks media;
  std::vector<Problem> problems = findProblems(quiz, folder.u8string(), media);
  ASSERT_GE(problems.size(), 3u);  // the document, the new question's picture and both its answers
  // Writes the source into the folder that holds the pictures, because media names are taken
  // relative to it, and gives back whether quizpack's compiler accepts it.
  auto builds = [&](const EditedQuiz& q) {
    fs::path source = folder / "essai.quiz";
    std::ofstream(source.string(), std::ios::binary) << writeEditedSource(q);
    CompiledQuiz compiled;
    std::vector<std::string> errors, warnings;
    return compileQuiz(source.u8string(), compiled, errors, warnings);
  };
  // Shows that the quiz as it stands does not build, so the success after it is owed to
  // quizForTrial.
  EXPECT_FALSE(builds(quiz));
  // The problems must be those found for this same quiz, since they point at questions by index.
  // The result is a separate quiz: the original keeps its unfinished state.
  EditedQuiz trial = quizForTrial(quiz, problems);
  EXPECT_TRUE(builds(trial));
  EXPECT_EQ(trial.questions[0].media, "");
  EXPECT_EQ(trial.questions[0].answer, quiz.questions[0].answer);
  // An empty answer would be refused, so the trial puts a question mark in its place.
  EXPECT_EQ(trial.questions[3].answer, "?");
  EXPECT_EQ(trial.questions[1], quiz.questions[1]);

  const std::string stamp = buildStamp(quiz, folder.u8string());
  EXPECT_EQ(buildStamp(quiz, folder.u8string()), stamp);
  EditedQuiz typed = quiz;
  typed.questions[1].hint = "rond";
  EXPECT_NE(buildStamp(typed, folder.u8string()), stamp);
  // The quiz does not change, just the bytes of a file it uses: a stamp made from the source alone
  // would miss that.
  std::ofstream((folder / "ok.gif").string(), std::ios::binary | std::ios::app) << "more";
  EXPECT_NE(buildStamp(quiz, folder.u8string()), stamp);
  fs::remove_all(folder);
}

// A message not known to the editor is shown as quizpack wrote it, whole.
TEST(ProblemTexts, AnUnknownMessageStaysAsItIs) {
  EXPECT_EQ(problemInFrench("background must be three numbers"), "background must be three numbers");
  EXPECT_EQ(problemInFrench(""), "");
  // The start of this message is one the editor can translate, but a message has to match as a
  // whole. Translating the known half would lose "and more".
  EXPECT_EQ(problemInFrench("media file 'a.gif' not found, and more"), "media file 'a.gif' not found, and more");
}

TEST(EditedQuiz, ListEditsKeepASensibleSelection) {
  EditedQuiz quiz;
  // Each of these edits returns the index to select next, and -1 stands for no selection, both
  // going in and coming out.
  EXPECT_EQ(addQuestion(quiz, -1), 0);
  quiz.questions[0].answer = "A";
  EXPECT_EQ(addQuestion(quiz, -1), 1);
  quiz.questions[1].answer = "B";
  EXPECT_EQ(addQuestion(quiz, 1), 1);  // before the selected one
  EXPECT_EQ(quiz.questions[2].answer, "B");
  // The list is A, empty, B at this point. B moves up from 2 to 1, and the selection goes with it.
  EXPECT_EQ(moveQuestion(quiz, 2, -1), 1);
  EXPECT_EQ(quiz.questions[1].answer, "B");
  EXPECT_EQ(moveQuestion(quiz, 0, -1), 0);  // already first
  EXPECT_EQ(moveQuestion(quiz, 2, 1), 2);   // already last
  EXPECT_EQ(removeQuestion(quiz, 2), 1);    // the last one: the one before it
  // Removing the first of two keeps index 0, which now holds the question that followed.
  EXPECT_EQ(removeQuestion(quiz, 0), 0);
  EXPECT_EQ(quiz.questions[0].answer, "B");
  EXPECT_EQ(removeQuestion(quiz, 0), -1);
  // Removing from an empty list is accepted and changes nothing.
  EXPECT_EQ(removeQuestion(quiz, 0), -1);
}

TEST(EditedQuiz, ADeletedQuestionComesBackToItsPlace) {
  EditedQuiz quiz;
  for (const char* answer : {"A", "B", "C"}) quiz.questions[addQuestion(quiz, -1)].answer = answer;
  // The place and a copy of the question have to be taken before the removal, which shifts the
  // later ones down.
  RemovedQuestion removed{1, quiz.questions[1]};
  removeQuestion(quiz, 1);
  EXPECT_EQ(restoreQuestion(quiz, removed), 1);
  EXPECT_EQ(quiz.questions[1].answer, "B");
  EXPECT_EQ(quiz.questions[2].answer, "C");
  RemovedQuestion last{2, quiz.questions[2]};
  removeQuestion(quiz, 2);
  removeQuestion(quiz, 1);
  // C was at 2 but one question is left, so it goes in at 1, the end, and the index returned is
  // the real one, not the remembered one.
  EXPECT_EQ(restoreQuestion(quiz, last), 1);  // the list has become shorter: at its end
  EXPECT_EQ(quiz.questions[1].answer, "C");
}

// Enregistrer sous: the files kept elsewhere are copied beside the new source;
// a name taken by other bytes is never replaced.
TEST(MediaPaths, MediaFromOtherFoldersAreCopiedBesideTheSource) {
  fs::path root = fs::temp_directory_path() / "quizedit-copies";
  fs::remove_all(root);
  fs::create_directories(root / "Pictures" / "other");
  fs::create_directories(root / "quiz" / "q - m\xC3\xA9" "dias");
  std::ofstream((root / "Pictures" / "a.jpg").string(), std::ios::binary) << "A";
  std::ofstream((root / "Pictures" / "other" / "a.jpg").string(), std::ios::binary) << "other A";
  std::ofstream((root / "quiz" / "inside.gif").string(), std::ios::binary) << "I";
  std::ofstream((root / "quiz" / "q - m\xC3\xA9" "dias" / "b.gif").string(), std::ios::binary) << "not B";
  std::ofstream((root / "Pictures" / "b.gif").string(), std::ios::binary) << "B";
  EditedQuiz quiz;
  const std::string pictures = (root / "Pictures").u8string();
  // Relative names here start from the Pictures folder, where the quiz was kept. Two different
  // files are both called a.jpg, one of them is used twice, and the last file already lies under
  // the new folder.
  quiz.questions = {{"", "A", "", "", "", "a.jpg", "b.gif"},
                    {"", "B", "", "", "", "other/a.jpg", "a.jpg"},
                    {"", "C", "", "", "", (root / "quiz" / "inside.gif").u8string(), ""}};
  const std::string folder = (root / "quiz").u8string();
  // Three files, not five names: a.jpg counts once though two questions use it, and inside.gif
  // needs no copy.
  EXPECT_EQ(mediaOutside(quiz, pictures, folder).size(), 3u);
  std::string failed;
  // The copying comes first, while the names still lead to the old files. moveMediaNames then
  // rewrites them for the folder of the new source.
  ASSERT_TRUE(copyMediaBeside(quiz, pictures, folder, "q - m\xC3\xA9" "dias", failed)) << failed;
  moveMediaNames(quiz, pictures, folder);
  EXPECT_EQ(quiz.questions[0].media, "q - m\xC3\xA9" "dias/a.jpg");
  // The folder already has a b.gif with other bytes, so the copy takes the next free name. The
  // second a.jpg gets its "(2)" in the same way, while the repeated use of the first one shares a
  // single copy.
  EXPECT_EQ(quiz.questions[0].answerPicture, "q - m\xC3\xA9" "dias/b (2).gif");
  EXPECT_EQ(quiz.questions[1].media, "q - m\xC3\xA9" "dias/a (2).jpg");
  EXPECT_EQ(quiz.questions[1].answerPicture, "q - m\xC3\xA9" "dias/a.jpg");
  EXPECT_EQ(quiz.questions[2].media, "inside.gif");
  std::ifstream kept((root / "quiz" / "q - m\xC3\xA9" "dias" / "b.gif").string());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not B");
  // With old and new folder the same, this asks whether the moved names all stay inside it.
  EXPECT_TRUE(mediaOutside(quiz, folder, folder).empty());
  fs::remove_all(root);
}

TEST(MediaPaths, RelativeToTheSourceWhereTheyCanBe) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  // A closing slash on the folder makes no difference, and a file in a neighbouring folder is
  // reached through "..". With no folder, as before the first save, the full path stays. Relative
  // and empty names come back unchanged.
  const Case cases[] = {
      {"/home/prof/quiz/a.jpg", "/home/prof/quiz", "a.jpg"},
      {"/home/prof/quiz/images/a.jpg", "/home/prof/quiz/", "images/a.jpg"},
      {"/home/prof/photos/a.jpg", "/home/prof/quiz", "../photos/a.jpg"},
      {"/home/prof/a.jpg", "", "/home/prof/a.jpg"},
      {"a.jpg", "/home/prof", "a.jpg"},
      {"", "/home/prof", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(mediaNameFor(c.path, c.folder), c.name);
  }
  EditedQuiz quiz;
  quiz.questions = {{"", "A", "", "", "", "images/a.jpg", "/elsewhere/b.gif"}};
  // Each name is resolved against the old folder and then expressed from the new one: images/a.jpg
  // becomes /home/prof/quiz/images/a.jpg, then quiz/images/a.jpg. The absolute name has to climb
  // two folders to reach the root.
  moveMediaNames(quiz, "/home/prof/quiz", "/home/prof");
  EXPECT_EQ(quiz.questions[0].media, "quiz/images/a.jpg");
  EXPECT_EQ(quiz.questions[0].answerPicture, "../../elsewhere/b.gif");
  // An empty new folder gives nothing to be relative to, so the names turn into full paths.
  moveMediaNames(quiz, "/home/prof", "");
  EXPECT_EQ(quiz.questions[0].media, "/home/prof/quiz/images/a.jpg");
  // The stored name keeps forward slashes; this form with backslashes is for display.
  EXPECT_EQ(shownMediaName("../Pictures/\xC3\xA9t\xC3\xA9.jpg"), "..\\Pictures\\\xC3\xA9t\xC3\xA9.jpg");
}

}  // namespace

namespace {

// Photos as a phone or a camera names them come in the order they were taken.
TEST(MediaPaths, PhotosComeInTheOrderTheirNamesRead) {
  // Runs of digits compare as numbers, so 2 comes before 10 and 0009 before 0010, and letter case
  // does not count. Plain text order would put IMG_10 before IMG_2.
  const std::pair<const char*, const char*> ordered[] = {
      {"IMG_2.jpg", "IMG_10.jpg"}, {"img_0009.JPG", "IMG_0010.jpg"}, {"a.jpg", "B.jpg"},
      {"photo 1.png", "photo 1b.png"}, {"IMG_20240512_1432.jpg", "IMG_20240512_1433.jpg"},
  };
  for (const auto& [a, b] : ordered) {
    EXPECT_TRUE(readsBefore(a, b)) << a << " " << b;
    // Tested both ways, and with equal names below, because a sort needs an order in which no name
    // comes before itself.
    EXPECT_FALSE(readsBefore(b, a)) << a << " " << b;
  }
  EXPECT_FALSE(readsBefore("a.jpg", "a.jpg"));
  EXPECT_EQ(mediaFileName("photos/IMG_20240512_1432.jpg"), "IMG_20240512_1432.jpg");
  // Backslashes separate folders here whatever the platform, which std::filesystem does not do
  // outside Windows.
  EXPECT_EQ(mediaFileName("C:\\Users\\prof\\photos\\IMG_1.jpg"), "IMG_1.jpg");
  EXPECT_EQ(mediaFileName("seule.jpg"), "seule.jpg");

  const fs::path folder = fs::temp_directory_path() / "quizedit-photos";
  EditedQuiz quiz;
  quiz.questions.push_back({"D\xC3\xA9j\xC3\xA0 l\xC3\xA0", "OUI", "", "", "", "", ""});
  // The photos are given out of order and come in as 9, 10, 100, after the question already there.
  // The files do not exist: the work is done on names alone. The result is the index of the first
  // new question.
  int first = addPhotoQuestions(quiz,
                                {(folder / "photos" / "IMG_10.jpg").u8string(), (folder / "photos" / "IMG_9.jpg").u8string(),
                                 (folder / "photos" / "IMG_100.jpg").u8string()},
                                folder.u8string());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(quiz.mediaKind, 1);  // a text quiz becomes a picture quiz
  ASSERT_EQ(quiz.questions.size(), 4u);
  EXPECT_EQ(quiz.questions[1].media, "photos/IMG_9.jpg");
  EXPECT_EQ(quiz.questions[2].media, "photos/IMG_10.jpg");
  EXPECT_EQ(quiz.questions[3].media, "photos/IMG_100.jpg");
  // With no photos there is no first new question to select, hence -1.
  EXPECT_EQ(addPhotoQuestions(quiz, {}, folder.u8string()), -1);
}

// The photos' folder renamed: one file found in its new place finds the others.
TEST(MediaPaths, MissingFilesAreFoundInTheFolderOfOneOfThem) {
  const fs::path folder = fs::temp_directory_path() / "quizedit-relink";
  fs::remove_all(folder);
  fs::create_directories(folder / "photos 2024");
  // Any bytes will do, because what counts here is whether a file of that name exists.
  for (const char* name : {"a.jpg", "b.jpg", "c-r.jpg"}) std::ofstream((folder / "photos 2024" / name).string()) << "x";
  EditedQuiz quiz;
  quiz.mediaKind = 1;
  quiz.hintMode = 3;
  quiz.questions = {{"", "A", "", "", "", "photos/a.jpg", ""},
                    {"", "B", "", "", "", "photos/b.jpg", "photos/c-r.jpg"},
                    {"", "D", "", "", "", "photos/d.jpg", ""}};
  // The questions still say "photos", a folder that does not exist, so their four names are all
  // missing, the answer picture included.
  EXPECT_EQ(missingMediaCount(quiz, folder.u8string()), 4);
  // Three of the four are found by their file name in the folder given and renamed relative to the
  // source; the result counts those.
  EXPECT_EQ(relinkMissingMedia(quiz, folder.u8string(), (folder / "photos 2024").u8string()), 3);
  EXPECT_EQ(quiz.questions[0].media, "photos 2024/a.jpg");
  EXPECT_EQ(quiz.questions[1].answerPicture, "photos 2024/c-r.jpg");
  EXPECT_EQ(quiz.questions[2].media, "photos/d.jpg");  // not there either: left as it was
  EXPECT_EQ(missingMediaCount(quiz, folder.u8string()), 1);
  fs::remove_all(folder);
}

}  // namespace

namespace {

// What the teacher may not mean, though the quiz builds: a comment typed after
// an answer, a question copied and left as it was. Warnings, not problems:
// creating goes on.
TEST(QuizProblems, ACommentAfterAnAnswerAndACopiedQuestionAreWarnings) {
  const fs::path folder = fs::temp_directory_path() / "quizedit-warnings";
  EditedQuiz quiz = pictureQuiz();
  picturesEverywhere(quiz, folder);
  quiz.questions[1].answer = u8"GARONNE    # accepter \u00AB la Garonne \u00BB ?";
  // A full copy of the first question, added at index 3.
  quiz.questions.push_back(quiz.questions[0]);
  MediaChecks media;
  std::vector<Problem> problems = findProblems(quiz, folder.u8string(), media);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_FALSE(anyBlocking(problems));
  EXPECT_TRUE(problems[0].warning);
  EXPECT_EQ(problems[0].question, 1);
  EXPECT_EQ(problems[0].field, Field::answer);
  EXPECT_EQ(problemInFrench(problems[0].message), u8"le texte apr\u00E8s \u00AB # \u00BB fait partie de la r\u00E9ponse");
  EXPECT_EQ(problems[1].question, 3);
  // The message counts questions from 1 as the teacher sees them, while Problem::question counts
  // from 0: the copy is at index 3 and its model is "question 1".
  EXPECT_EQ(problemInFrench(problems[1].message), u8"la question est identique \u00E0 la question 1 (texte, r\u00E9ponses, image)");
  quiz.questions[3].answer2 = "VERT";  // changed: no longer a copy
  quiz.questions[1].answer = "GARONNE#2";  // no space before it: meant as it is
  EXPECT_TRUE(findProblems(quiz, folder.u8string(), media).empty());
  // An empty answer stops the build, so anyBlocking has to tell it from the warnings above.
  quiz.questions[0].answer = "";
  EXPECT_TRUE(anyBlocking(findProblems(quiz, folder.u8string(), media)));
  fs::remove_all(folder);
}

}  // namespace

namespace {

// A row dragged: the question taken out and put in its new place, the others
// between moving one, either way.
TEST(EditedQuiz, ADraggedQuestionTakesItsNewPlace) {
  EditedQuiz quiz;
  for (const char* text : {"a", "b", "c", "d"}) quiz.questions.push_back({text, "R", "", "", "", "", ""});
  // Joins the question texts, one letter each, so that an order can be checked as one string.
  auto order = [&] {
    std::string letters;
    for (const EditedQuestion& q : quiz.questions) letters += q.question;
    return letters;
  };
  EXPECT_EQ(moveQuestionTo(quiz, 3, 0), 0);
  EXPECT_EQ(order(), "dabc");
  // The target is the place in the finished list: d leaves index 0, the others close up, and it
  // goes in at 2, giving "abdc". Counting it before the removal would give "adbc".
  EXPECT_EQ(moveQuestionTo(quiz, 0, 2), 2);
  EXPECT_EQ(order(), "abdc");
  EXPECT_EQ(moveQuestionTo(quiz, 1, 9), 1);  // out of range: nothing moves
  EXPECT_EQ(order(), "abdc");
  // The copy goes in right after its original, and its index is returned so that it becomes the
  // selected question.
  EXPECT_EQ(duplicateQuestion(quiz, 1), 2);
  EXPECT_EQ(order(), "abbdc");
}

}  // namespace
