// quizpack dump --media without the resource API: a quiz taken apart into a
// folder builds again into a quiz that plays the same, with the same media
// bytes; names stay inside the folder and never clash; a quiz that a source
// cannot give back is refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/quizpack/media_file_names.h"
#include "../../tools/quizpack/played_quiz.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_export.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "picture_samples.h"

namespace fs = std::filesystem;

namespace {

// Found from the path of this source file, two levels up, so the tests do not depend on the
// working directory. The source tree must still be there when they run.
const fs::path fixtureFolder = fs::path(__FILE__).parent_path().parent_path() / "fixtures";

// Creates the missing folders first and replaces an existing file. Binary mode keeps Windows from
// turning line feeds into CR LF, which would change media bytes.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void writeText(const fs::path& path, const std::string& text) {
  writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Must be called from inside a running test, whose name it uses. That name keeps tests out of each
// other's folders, and emptying the folder first removes what an earlier run left.
fs::path testFolder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  fs::path folder = fs::path(testing::TempDir()) / (std::string("export-") + test->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

UnpackedText unpacked(const std::vector<uint8_t>& packed) {
  UnpackedText text;
  unpackText(packed.data(), packed.size(), text);
  return text;
}

// What the resource reader would find in a program built from this quiz.
QuizResources resourcesOf(const CompiledQuiz& quiz) {
  // Stands in for writing a program and reading it back: the texts go through packing and
  // unpacking.
  QuizResources resources;
  resources.quizText = unpacked(quiz.quizText);
  resources.codesText = unpacked(quiz.codesText);
  for (const ImageResource& image : quiz.media) {
    // The kind is sniffed from the compiled bytes, not taken from the file name, because the
    // compiler may store a picture in another format than its file had.
    resources.media[image.id] = sniffMediaType(image.bytes.data(), image.bytes.size());
    resources.mediaBytes[image.id] = image.bytes;
  }
  resources.mediaNames = quiz.mediaNames;
  return resources;
}

QuizResources built(const fs::path& source) {
  CompiledQuiz quiz;
  std::vector<std::string> errors, warnings;
  // EXPECT and not ASSERT, since ASSERT needs a function that returns void. After a failure the
  // caller goes on with whatever was compiled. Warnings are not checked.
  EXPECT_TRUE(compileQuiz(source.u8string(), quiz, errors, warnings)) << joined(errors);
  return resourcesOf(quiz);
}

// Dumps the quiz into a folder and builds the source written there again.
QuizResources dumpedAndBuilt(const QuizResources& resources, const fs::path& folder, const std::string& program) {
  // The plan points into the resources, so they must outlive it; here the caller holds them.
  QuizExport plan = planQuizExport(resources, program);
  EXPECT_EQ(joined(plan.problems), "");
  std::string error;
  EXPECT_TRUE(writeQuizExport(plan, folder.u8string(), error)) << error;
  return built(folder / plan.sourceName);
}

// Compares what the player would load, plus the media bytes under each id. File names and the
// wording of the source are left out, so a dump may rename a picture and still pass.
void expectPlaysTheSame(const QuizResources& a, const QuizResources& b) {
  auto quizA = std::make_unique<QuizContent>();
  auto quizB = std::make_unique<QuizContent>();
  loadPlayedQuiz(a, *quizA);
  loadPlayedQuiz(b, *quizB);
  EXPECT_EQ(joined(playedDifferences(*quizA, *quizB)), "");
  EXPECT_EQ(a.mediaBytes, b.mediaBytes);
}

// Media for a fixture: real pictures, and sounds and videos by their first bytes.
void layOutMedia(const fs::path& folder, const std::string& source) {
  // Reads the quiz source line by line and creates a file for each medium it names, so a fixture
  // needs no media stored beside it.
  std::istringstream lines(source);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    for (const std::string key : {"media: ", "answer-picture: "}) {
      // A key counts only at the very start of a line and with its single space. A line shorter
      // than the key simply compares unequal.
      if (line.compare(0, key.size(), key) != 0) continue;
      fs::path path = folder / fs::u8path(line.substr(key.size()));
      std::string extension = path.extension().string();
      if (extension == ".mp3") {
        writeText(path, "ID3\x03\x00\x00\x00");
      } else if (extension == ".avi") {
        // The length is given because the text holds zero bytes. The literal is split before "AVI"
        // because the A would otherwise be read as a further hex digit of the escape.
        writeText(path, std::string("RIFF\x00\x10\x00\x00" "AVI LIST", 16));
      } else if (extension == ".gif") {
        writeBytes(path, samples::transparentGif);
      } else {
        // Widths grow from 8 pixels by one for each JPEG written, so these pictures differ in
        // their bytes and two that changed places would be noticed.
        writeBytes(path, samples::jpeg(samples::gradient(8 + n++, 6, 3)));
      }
    }
  }
}

TEST(QuizExport, EveryFixtureBuildsBackIntoAQuizThatPlaysTheSame) {
  fs::path folder = testFolder();
  for (const char* name : {"text", "text-two-answers", "pictures", "pictures-two-answers", "photos", "sound", "video",
                           "empty"}) {
    SCOPED_TRACE(name);
    std::ifstream file(fixtureFolder / (std::string(name) + ".quiz"), std::ios::binary);
    std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Made and dumped files lie in separate folders, so the second build finds only the media that
    // the dump itself wrote.
    fs::path made = folder / name / "made";
    writeText(made / "q.quiz", source);
    layOutMedia(made, source);
    QuizResources original = built(made / "q.quiz");
    // The program name decides the source name: "text.exe" gives "text.quiz", which is checked
    // below.
    QuizResources again = dumpedAndBuilt(original, folder / name / "dumped", std::string(name) + ".exe");
    EXPECT_TRUE(fs::exists(folder / name / "dumped" / (std::string(name) + ".quiz")));
    expectPlaysTheSame(original, again);
  }
}

// A quiz made elsewhere: no recorded names, so each file is named by its
// question and kind; one picture shared by two questions is one file.
TEST(QuizExport, MediaWithoutNamesAreNamedByQuestionAndKind) {
  fs::path folder = testFolder();
  writeText(folder / "made" / "q.quiz",
            "title: T\nlayout: pictures\nhints: picture\n"
            "question: a\nanswer: A\nmedia: a.jpg\nanswer-picture: b.gif\n"
            "question: b\nanswer: B\nmedia: a.jpg\n"
            "question: c\nanswer: C\nmedia: c.bmp\n");
  writeBytes(folder / "made" / "a.jpg", samples::jpeg(samples::gradient(8, 6, 3)));
  writeBytes(folder / "made" / "b.gif", samples::transparentGif);
  writeBytes(folder / "made" / "c.bmp", samples::bmp(samples::gradient(8, 6, 3)));
  QuizResources original = built(folder / "made" / "q.quiz");
  // The compiler has recorded the file names; dropping them makes this a quiz that brings none.
  original.mediaNames.clear();
  // The folder and the .exe ending are both dropped from the program path, which leaves "Photos".
  QuizExport plan = planQuizExport(original, "C:\\quizzes\\Photos.exe");
  EXPECT_EQ(plan.sourceName, "Photos.quiz");
  std::vector<std::string> names;
  for (const ExportedMedium& medium : plan.media) names.push_back(medium.name);
  // The fallback name is "q", the question number in two digits, "-answer" for an answer picture,
  // and the extension of the kind. An answer picture follows its own question's picture.
  EXPECT_EQ(names, (std::vector<std::string>{"q01.jpg", "q01-answer.gif", "q02.jpg", "q03.bmp"}));
  // Question 2 now has the same bytes and the same recorded name as question 1, so the plan holds
  // three files in place of four. The other two have no recorded name and keep the fallback.
  original.mediaBytes[402] = original.mediaBytes[401];
  original.mediaNames = {{401, "shared.jpg"}, {402, "shared.jpg"}};
  plan = planQuizExport(original, "Photos.exe");
  names.clear();
  for (const ExportedMedium& medium : plan.media) names.push_back(medium.name);
  EXPECT_EQ(names, (std::vector<std::string>{"shared.jpg", "q01-answer.gif", "q03.bmp"}));
  // The blank line and question c after it show that this is question b's entry: it refers to the
  // shared file although no second file is written.
  EXPECT_NE(plan.source.find("media: shared.jpg\n\nquestion: c"), std::string::npos);
  QuizResources again = dumpedAndBuilt(original, folder / "dumped", "Photos.exe");
  expectPlaysTheSame(original, again);
}

// Only files that hold other bytes than the plan's are said to be replaced.
TEST(QuizExport, FilesReplacedAreThoseThatHoldOtherBytes) {
  fs::path folder = testFolder();
  writeText(folder / "made" / "q.quiz",
            "title: T\nlayout: pictures\nquestion: a\nanswer: A\nmedia: a.jpg\nquestion: b\nanswer: B\nmedia: b.gif\n");
  writeBytes(folder / "made" / "a.jpg", samples::jpeg(samples::gradient(8, 6, 3)));
  writeBytes(folder / "made" / "b.gif", samples::transparentGif);
  const QuizResources resources = built(folder / "made" / "q.quiz");  // the plan points into it
  QuizExport plan = planQuizExport(resources, "Photos.exe");
  ASSERT_EQ(joined(plan.problems), "");
  const fs::path target = folder / "dumped";
  EXPECT_EQ(joined(filesReplacedBy(plan, target.u8string())), "");  // no folder yet
  std::string error;
  ASSERT_TRUE(writeQuizExport(plan, target.u8string(), error)) << error;
  EXPECT_EQ(joined(filesReplacedBy(plan, target.u8string())), "");  // the very same files
  // Two of the three files now hold other bytes. a.jpg is untouched and must not be listed; the
  // source is named before the media.
  writeText(target / "b.gif", "the teacher's own");
  writeText(target / "Photos.quiz", "title: another\n");
  EXPECT_EQ(joined(filesReplacedBy(plan, target.u8string())), "Photos.quiz\nb.gif\n");
}

TEST(MediaFileNames, RecordedNamesStayPlainNamesInTheFolder) {
  // An empty plain name means that the recorded one cannot be used and another has to be found.
  struct Case {
    const char* recorded;
    const char* plain;
  };
  // What counts is the part after the last slash or backslash, so "../" leaves nothing. Windows
  // keeps device names such as CON for itself, in either case and with an extension too, but
  // "console" is an ordinary name. A colon or question mark is not allowed in a Windows file name,
  // and a dot or space at the end would be dropped there.
  const std::vector<Case> cases = {
      {"photo.jpg", "photo.jpg"},          {"photos/\xC3\xA9t\xC3\xA9.jpg", "\xC3\xA9t\xC3\xA9.jpg"},
      {"..\\..\\Windows\\x.bmp", "x.bmp"}, {"C:\\Users\\a\\b.gif", "b.gif"},
      {"../", ""},                         {"..", ""},
      {"dir/.", ""},                       {"con.jpg", ""},
      {"COM1", ""},                        {"lpt9.mp3", ""},
      {"console.jpg", "console.jpg"},      {"a:b.jpg", ""},
      {"what?.gif", ""},                   {"dot.", ""},
      {"space.jpg ", ""},                  {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plainFileName(c.recorded), c.plain) << c.recorded;
}

TEST(MediaFileNames, ADifferentFileUnderATakenNameGetsTheQuestionsName) {
  // Three different contents: whether two media may share a name depends on their bytes.
  const std::vector<uint8_t> one = {1}, two = {2}, three = {3};
  MediaFileNamer namer;
  // The source is written to the same folder, so its name is taken before any medium asks for one.
  namer.reserve("Quiz.quiz");
  EXPECT_EQ(namer.nameFor("a.jpg", "q01.jpg", one), "a.jpg");
  EXPECT_EQ(namer.nameFor("A.JPG", "q02.jpg", one), "A.JPG");  // the same file: Windows ignores case
  // The recorded name belongs to other bytes by now, so the question's own name is given.
  EXPECT_EQ(namer.nameFor("a.jpg", "q03.jpg", two), "q03.jpg");
  // The recorded name can also clash with a fallback given earlier: q03.jpg went to other bytes
  // one line above.
  EXPECT_EQ(namer.nameFor("q03.jpg", "q04.jpg", three), "q04.jpg");
  EXPECT_EQ(namer.nameFor("quiz.QUIZ", "q05.gif", three), "q05.gif");
  // Without a recorded name the fallback is tried first, but q04.jpg already holds the bytes of
  // "three", so a number is added.
  EXPECT_EQ(namer.nameFor("", "q04.jpg", two), "q04-2.jpg");
}

// Raw quiz texts that a source cannot give back, each refused with its reason.
QuizResources rawQuiz(const std::string& text, const std::string& codes) {
  // Marks both texts as found and stores the bytes as already unpacked, so a test can hold texts
  // that the compiler would never produce.
  QuizResources resources;
  resources.quizText.found = true;
  resources.quizText.bytes.assign(text.begin(), text.end());
  resources.codesText.found = true;
  resources.codesText.bytes.assign(codes.begin(), codes.end());
  return resources;
}

TEST(QuizExport, RefusesWhatASourceCannotGiveBack) {
  const std::string colour = "\x5A\x5F\x96";
  // The second byte is the layout; the ones after it stand for one question with one answer. The
  // length is given because the text begins with a zero byte, where a plain literal would end.
  const std::string head = std::string("\0\x01\x01\x01", 4);
  struct Case {
    const char* name;
    QuizResources resources;
    const char* problem;
  };
  // Complete and consistent: layout 3 with a sound for its one question. It serves as the starting
  // point for the next quiz and as the counter-check at the end of the test.
  QuizResources sound = rawQuiz(std::string("\0\x03\x01\x01", 4) + "T|||||A|q|" + std::string(1, '\0') + colour, "c\r\n");
  sound.media[401] = MediaType::mp3;
  sound.mediaBytes[401] = {'I', 'D', '3', 3};
  QuizResources picture = sound;
  picture.quizText.bytes[1] = 2;  // a picture layout, whose picture is a sound
  const std::vector<Case> cases = {
      {"a control character", rawQuiz(head + "T|||||A\x01|q|" + std::string(1, '\0') + colour, "c\r\n"),
       "question 1, answer: a quiz source cannot hold it as the quiz does (a control character, a space at either "
       "end, or a byte that code page 1252 leaves undefined)"},
      {"a space at the end", rawQuiz(head + "T |||||A|q|" + std::string(1, '\0') + colour, "c\r\n"),
       "the title: a quiz source cannot hold it as the quiz does (a control character, a space at either end, or a "
       "byte that code page 1252 leaves undefined)"},
      {"an undefined byte in a code", rawQuiz(head + "T|||||A|q|" + std::string(1, '\0') + colour, "c\x81\r\n"),
       "code 1: a quiz source cannot hold it as the quiz does (a control character, a space at either end, or a "
       "byte that code page 1252 leaves undefined)"},
      {"a quiz text that ends early", rawQuiz(head + "T|||||A|", "c\r\n"),
       "the quiz text ends early, in question 1: the player says it cannot read the quiz"},
      {"codes that end early", rawQuiz(head + "T|||||A|q|" + std::string(1, '\0') + colour, "c"),
       "the codes text cannot be read whole: the player says it cannot read the codes"},
      {"an unknown layout", rawQuiz(std::string("\0\x09\x01\x01", 4) + "T|||||A|q|" + std::string(1, '\0') + colour,
                                    "c\r\n"),
       "Photos.quiz:4: layout must be text, pictures, sound or video (in the source that dump would write)"},
      {"no quiz text", QuizResources(), "nothing to write back: PATCH 104 (the quiz text) is missing: the player "
                                        "shows no quiz."},
      {"a sound for a picture", picture,
       "question 1: IMG 401 is not a BMP, GIF, JPEG or PNG picture, which build would refuse"},
  };
  fs::path folder = testFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuizExport plan = planQuizExport(c.resources, "Photos.exe");
    EXPECT_EQ(joined(plan.problems), std::string(c.problem) + "\n");
  }
  // The sound quiz passes as it stands, so the refusal of its copy comes from the changed layout
  // byte alone.
  EXPECT_EQ(joined(planQuizExport(sound, "Photos.exe").problems), "");
}

}  // namespace

namespace {

// Binary mode, so that the comparison is of the bytes on disk.
std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Every entry of a folder with its bytes ("DIR/" for a folder), by name.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  // A sorted map, because a directory iterator gives entries in no fixed order. It does not go
  // into subfolders: what lies inside them is not compared.
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().u8string();
    // The slash keeps a folder apart from an empty file of the same name, since both have empty
    // contents here.
    contents[entry.is_directory() ? name + "/" : name] = entry.is_directory() ? "" : contentsOf(entry.path());
  }
  return contents;
}

}  // namespace

// A write that fails half-way (a folder in the way of one file, a read-only
// file) leaves the teacher's folder exactly as it was: her own files, the
// folder in the way, and no temporary file.
TEST(QuizExport, AWriteThatFailsHalfWayLeavesTheFolderAsItWas) {
  fs::path folder = testFolder();
  writeText(folder / "made" / "q.quiz",
            "title: T\nlayout: pictures\nquestion: a\nanswer: A\nmedia: france.gif\n"
            "question: b\nanswer: B\nmedia: chat.jpg\n");
  writeBytes(folder / "made" / "france.gif", samples::transparentGif);
  writeBytes(folder / "made" / "chat.jpg", samples::jpeg(samples::gradient(8, 6, 3)));
  // Kept in a variable because the plan points into it for the whole test.
  const QuizResources resources = built(folder / "made" / "q.quiz");
  QuizExport plan = planQuizExport(resources, "drapeaux.exe");
  ASSERT_EQ(joined(plan.problems), "");
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*inTheWay)(const fs::path& classe);
    const char* failing;
  };
  // The plan has three files: drapeaux.quiz, france.gif and chat.jpg. The obstacles block the
  // source or one picture, so the others could already be written when the failure shows. The
  // folder named chat.jpg has a folder inside it, so it cannot be removed as an empty one.
  const std::vector<Case> cases = {
      {"a folder named like the source", [](const fs::path& classe) { fs::create_directories(classe / "drapeaux.quiz"); },
       "drapeaux.quiz"},
      {"a folder named like a picture", [](const fs::path& classe) { fs::create_directories(classe / "chat.jpg" / "x"); },
       "chat.jpg"},
      {"a read-only source", [](const fs::path& classe) {
         writeText(classe / "drapeaux.quiz", "title: hers\n");
         fs::permissions(classe / "drapeaux.quiz", fs::perms::owner_read | fs::perms::group_read);
       }, "drapeaux.quiz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path classe = folder / "classe";
    std::error_code absent;
    // Windows does not delete read-only files, so the owner's rights are added before the folder
    // is emptied. The error code form keeps a missing file, as in the first round, from throwing.
    fs::permissions(classe / "drapeaux.quiz", fs::perms::owner_all, fs::perm_options::add, absent);
    fs::remove_all(classe);
    // Has the name of a planned picture but other bytes, so a replacement that was not undone
    // would show up in the comparison.
    writeText(classe / "france.gif", "her own france.gif");
    writeText(classe / "notes.txt", "her notes");
    c.inTheWay(classe);
    // Taken after the obstacle is in place, because the obstacle too must survive the failed
    // write.
    const auto before = folderContents(classe);
    std::string error;
    EXPECT_FALSE(writeQuizExport(plan, classe.u8string(), error));
    // The message must name the file that could not be written, so that the teacher knows what to
    // move.
    EXPECT_NE(error.find(c.failing), std::string::npos) << error;
    EXPECT_EQ(folderContents(classe), before);
  }
  // The same plan succeeds in an empty place, so the failures above come from the obstacles. Three
  // entries are the source and two pictures, with no temporary file left over.
  fs::path fresh = folder / "fresh";
  std::string error;
  ASSERT_TRUE(writeQuizExport(plan, fresh.u8string(), error)) << error;
  EXPECT_EQ(folderContents(fresh).size(), 3u);
}

// The name a quiz recorded is a base name at most, of safe characters, and the
// extension is always the one of the bytes' kind: a sound cannot come out as a
// program, a picture stored as JPEG comes out as .jpg.
TEST(QuizExport, MediaAreNamedByTheirKindWhateverTheQuizRecorded) {
  fs::path folder = testFolder();
  writeText(folder / "made" / "q.quiz",
            "title: T\nlayout: sound\n"
            "question: a\nanswer: A\nmedia: a.mp3\nquestion: b\nanswer: B\nmedia: b.mp3\n"
            "question: c\nanswer: C\nmedia: c.mp3\nquestion: d\nanswer: D\nmedia: d.mp3\n"
            "question: e\nanswer: E\nmedia: e.mp3\n");
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    // The letter at the end makes the five sounds differ, so none can be taken for the same file
    // as another.
    writeText(folder / "made" / (std::string(name) + ".mp3"), std::string("ID3\x03\x00\x00\x00", 7) + name);
  }
  QuizResources resources = built(folder / "made" / "q.quiz");
  // "son.bat" keeps its base but gets the extension of its bytes, and "..\x.mp3" loses its folder.
  // The other three fall back to the question's name: a device name, percent signs that a command
  // line could expand, and a right-to-left override that would make "gpj.exe" look like "exe.jpg".
  resources.mediaNames = {{401, "son.bat"}, {402, "..\\x.mp3"}, {403, "CON.jpg"}, {404, "%TEMP%.mp3"},
                          {405, "\xE2\x80\xAEgpj.exe"}};
  QuizExport plan = planQuizExport(resources, "dictee.exe");
  ASSERT_EQ(joined(plan.problems), "");
  std::vector<std::string> names;
  for (const ExportedMedium& medium : plan.media) names.push_back(medium.name);
  EXPECT_EQ(names, (std::vector<std::string>{"son.mp3", "x.mp3", "q03.mp3", "q04.mp3", "q05.mp3"}));

  writeText(folder / "photo" / "q.quiz", "title: T\nlayout: pictures\nquestion: a\nanswer: A\nmedia: chat.png\n");
  // The compiler stores this PNG as JPEG but still records "chat.png", so the recorded name and
  // the kind of the bytes disagree.
  writeBytes(folder / "photo" / "chat.png", samples::png(samples::gradient(600, 400, 3)));
  QuizResources photo = built(folder / "photo" / "q.quiz");
  ASSERT_EQ(photo.mediaNames.at(401), "chat.png");
  plan = planQuizExport(photo, "chats.exe");
  ASSERT_EQ(plan.media.size(), 1u);
  // The source must follow the new extension as well, or building it again would look for a file
  // that the dump never wrote.
  EXPECT_EQ(plan.media[0].name, "chat.jpg");
  EXPECT_NE(plan.source.find("media: chat.jpg\n"), std::string::npos);
  // Dumped into her own media folder, her chat.png is not the file the dump names.
  EXPECT_EQ(joined(filesReplacedBy(plan, (folder / "photo").u8string())), "");
}
