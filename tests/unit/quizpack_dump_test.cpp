// The authoring tool's program side, without the resource API: compiling a
// source with its media, printing a quiz back as a source, and checking it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/quizpack/media_type.h"
#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_printer.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "../../tools/quizpack/quiz_scan.h"
#include "picture_samples.h"
#include "quiz/quiz_text.h"

namespace fs = std::filesystem;

namespace {

// Two steps up from tests/unit lead to tests, so fixtures are read from tests/fixtures. The path
// is as absolute or relative as the one given to the compiler; a relative one only works from a
// matching working directory.
const fs::path fixtureFolder = fs::path(__FILE__).parent_path().parent_path() / "fixtures";

// Binary mode keeps line ends as they are on disk, which the byte-for-byte comparison of the round
// trip needs. A file that cannot be opened gives an empty string, not an error, so callers must
// check for it.
std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Creates the parent folders first, since an ofstream does not. The stream is a temporary that
// closes at the end of its statement, so the file is complete on return. Write failures are not
// reported here.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder for the files of the running test.
fs::path testFolder() {
  // gtest only has a current test while one is running, so this must be called from a test body.
  // Suite and test name together keep tests apart. Calling it twice in one test wipes what the
  // first call's folder held, so callers keep the returned path.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  fs::path folder = fs::path(testing::TempDir()) / (std::string("quizpack-") + test->test_suite_name() + "-" + test->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A small real picture of each kind, which build decodes; for sounds and
// videos the first bytes, enough for quizpack, which only recognises their kind.
std::string mediaBytes(const std::string& extension) {
  if (extension == ".bmp") return asText(samples::bmp(samples::gradient(4, 3, 3)));
  if (extension == ".gif") return asText(samples::transparentGif);
  if (extension == ".jpg" || extension == ".jpeg") return asText(samples::jpeg(samples::gradient(4, 3, 3)));
  if (extension == ".png") return asText(samples::png(samples::gradient(4, 3, 4)));
  if (extension == ".mp3") return "ID3\x03\x00\x00\x00\x00\x00\x00";
  // The explicit length 16 (4 + 4 + 8) keeps the zero bytes, at which a plain literal would end.
  // The literal is split before AVI because a hex escape would otherwise swallow the A as one more
  // digit.
  if (extension == ".avi") return std::string("RIFF\x00\x10\x00\x00" "AVI LIST", 16);
  return "plain text";
}

// Puts a copy of the source in folder, with a small media file for every media
// and answer-picture line.
fs::path layOut(const fs::path& folder, const std::string& name, const std::string& source) {
  // Must run before compileFile, which needs the media on disk. A key counts only at the start of
  // a line, and the rest of the line is a UTF-8 path relative to folder: "media: photos/a.jpg"
  // creates folder/photos/a.jpg. The bytes written follow the extension.
  fs::path path = folder / name;
  writeText(path, source);
  std::istringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    for (const std::string key : {"media: ", "answer-picture: "}) {
      if (line.compare(0, key.size(), key) == 0) {
        fs::path media = folder / fs::u8path(line.substr(key.size()));
        writeText(media, mediaBytes(media.extension().string()));
      }
    }
  }
  return path;
}

// The success flag of unpackText is not used; a failure stays visible in the result field, which
// the printer and the checker read.
UnpackedText unpacked(const std::vector<uint8_t>& packed) {
  UnpackedText text;
  unpackText(packed.data(), packed.size(), text);
  return text;
}

// What the Win32 reader would find in a program built from this compiled quiz.
QuizResources resourcesOf(const CompiledQuiz& quiz) {
  // Media kinds are sniffed again from the compiled bytes, and the names go through their written
  // form and back, so a round trip also covers writeMediaNames and parseMediaNames.
  QuizResources resources;
  resources.quizText = unpacked(quiz.quizText);
  resources.codesText = unpacked(quiz.codesText);
  for (const ImageResource& image : quiz.media) {
    // Keyed by resource id: question n has its media at 400 + n and its answer picture at 10400 +
    // n, so question 3 uses 403 and 10403.
    resources.media[image.id] = sniffMediaType(image.bytes.data(), image.bytes.size());
  }
  std::string names = writeMediaNames(quiz.mediaNames);
  resources.mediaNames = parseMediaNames(reinterpret_cast<const uint8_t*>(names.data()), names.size());
  return resources;
}

// Stands for a text that was present and unpacked without trouble: found is set by hand, and
// result keeps its default. The bytes may include zeros, since the length comes from the string.
UnpackedText textOf(const std::string& bytes) {
  UnpackedText text;
  text.found = true;
  text.bytes.assign(bytes.begin(), bytes.end());
  return text;
}

QuizResources rawResources(const std::string& quizText, const std::string& codesText) {
  QuizResources resources;
  resources.quizText = textOf(quizText);
  resources.codesText = textOf(codesText);
  return resources;
}

// Builds an unpacked quiz text. After the zero first byte come the layout byte, the question count
// and the answers per question. The body then holds five header texts, the answers and text of
// each question, the hint mode byte, the hint pairs if the mode has them, and three colour bytes.
// Each text ends with '|'. The layout byte is the layout number plus one: 1 is text, 2 pictures, 3
// sound, 4 video.
std::string quizText(int kindByte, int count, int answers, const std::string& body) {
  std::string text(4, '\0');
  text[1] = static_cast<char>(kindByte);
  text[2] = static_cast<char>(count);
  text[3] = static_cast<char>(answers);
  return text + body;
}

// Gives a string of length one even for 0, where the literal "\0" would convert to an empty string
// and shift the bytes that follow.
std::string byte(int value) { return std::string(1, static_cast<char>(value)); }

// Red, green and blue as 90, 95 and 150. The printer shows the same background for a text that
// ends before its colour, so finding it in a printed source does not prove that these bytes were
// read.
const std::string colour = "\x5A\x5F\x96";

// Turns a list into one text so that a single comparison covers content, order and count, and a
// failure shows a line-by-line difference. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Warnings are dropped, so no test here notices them. The path is passed as UTF-8, the same form
// that the tests put in front of the expected error messages.
bool compileFile(const fs::path& path, CompiledQuiz& quiz, std::vector<std::string>& errors) {
  std::vector<std::string> warnings;
  return compileQuiz(path.u8string(), quiz, errors, warnings);
}

// Build then dump, without the resource API: every fixture prints back as its
// own text, and checks with exactly the problems it was made to have.
TEST(QuizpackRoundTrip, EveryFixturePrintsBackAsItsSource) {
  // Each fixture is paired with the full list of problems checkQuiz must report, in its order. A
  // new fixture has to be written exactly as the printer lays out a source, since the comparison
  // allows no difference in spacing or key order.
  const std::vector<std::pair<const char*, std::vector<std::string>>> fixtures = {
      {"text.quiz", {}},
      {"text-two-answers.quiz",
       {"a text layout asks for one answer per question: the second answers are never asked"}},
      {"pictures.quiz", {"question 3: no picture (IMG 403)", "question 3: no answer picture (IMG 10403)"}},
      {"sound.quiz", {}},
      {"video.quiz", {}},
      {"pictures-two-answers.quiz", {}},
      {"photos.quiz", {}},
      {"empty.quiz", {}},
  };
  // Taken once, outside the loop, because another call would delete the files of earlier fixtures.
  // Each fixture gets a subfolder of its own, so equal media names cannot collide.
  fs::path folder = testFolder();
  for (const auto& [name, problems] : fixtures) {
    SCOPED_TRACE(name);
    std::string source = readText(fixtureFolder / name);
    // Without this, a fixture that was moved or misspelt would show up as a confusing compiler
    // failure, since readText returns an empty string for it.
    ASSERT_FALSE(source.empty());
    CompiledQuiz quiz;
    std::vector<std::string> errors;
    ASSERT_TRUE(compileFile(layOut(folder / name, name, source), quiz, errors)) << joined(errors);
    QuizResources resources = resourcesOf(quiz);
    std::string printed;
    ASSERT_TRUE(printQuizSource(resources, printed));
    EXPECT_EQ(printed, source);
    EXPECT_EQ(joined(checkQuiz(resources)), joined(problems));
  }
}

TEST(QuizpackRoundTrip, MediaWithoutRecordedNamesAreNamedAfterTheirQuestion) {
  fs::path folder = testFolder();
  const std::string source =
      "title: T\nlayout: pictures\nhints: picture\n"
      "question: a\nanswer: A\nmedia: photos/\xC3\xA9t\xC3\xA9.jpeg\nanswer-picture: b.bmp\n"
      "question: b\nanswer: B\nmedia: c.gif\n";
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  ASSERT_TRUE(compileFile(layOut(folder, "q.quiz", source), quiz, errors)) << joined(errors);
  QuizResources resources = resourcesOf(quiz);
  // The folder part "photos/" is gone while the original extension stays. Should 401 be absent,
  // at() throws and the test fails.
  EXPECT_EQ(resources.mediaNames.at(401), "\xC3\xA9t\xC3\xA9.jpeg");
  std::string printed;
  ASSERT_TRUE(printQuizSource(resources, printed));
  EXPECT_NE(printed.find("media: \xC3\xA9t\xC3\xA9.jpeg\nanswer-picture: b.bmp\n"), std::string::npos);
  // Only the names go; the sniffed kinds remain. The printer then builds names from the question
  // number and the kind, which is why the .jpeg file comes back as q01.jpg, and the answer picture
  // as q01-answer.bmp.
  resources.mediaNames.clear();
  ASSERT_TRUE(printQuizSource(resources, printed));
  EXPECT_NE(printed.find("media: q01.jpg\nanswer-picture: q01-answer.bmp\n"), std::string::npos);
  EXPECT_NE(printed.find("media: q02.gif\n"), std::string::npos);
}

// What stb_image says of a PNG file that ends after its signature.
const char* const pngSignatureOnly = "first not IHDR";

TEST(QuizpackCompiler, RefusesMissingOrUnsuitableMedia) {
  fs::path folder = testFolder();
  // Just the PNG signature: enough to be recognised as a PNG, so the file gets past the kind check
  // and fails only when it is decoded.
  writeText(folder / "sound.png", "\x89PNG\r\n\x1A\n");
  writeText(folder / "song.mp3", mediaBytes(".mp3"));
  writeText(folder / "empty.gif", "");
  // Written with writeText, not layOut, which would create nowhere.jpg and replace the
  // deliberately bad files with usable ones.
  writeText(folder / "q.quiz",
            "title: T\nlayout: pictures\nhints: both\n"
            "question: a\nanswer: A\nmedia: nowhere.jpg\n"
            "question: b\nanswer: B\nmedia: song.mp3\n"
            "question: c\nanswer: C\nmedia: sound.png\nanswer-picture: empty.gif\n");
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  std::string path = (folder / "q.quiz").u8string();
  EXPECT_FALSE(compileFile(folder / "q.quiz", quiz, errors));
  // All four messages are expected from one run, so the compiler must go on after a bad file. The
  // numbers count source lines: the first media line follows three header lines, a question and an
  // answer, hence 6.
  EXPECT_EQ(joined(errors), path + ":6: media file 'nowhere.jpg' not found\n" +
                                path + ":9: 'song.mp3' is not a BMP, GIF, JPEG or PNG picture\n" +
                                path + ":12: 'sound.png' cannot be decoded as a picture: " + pngSignatureOnly + "\n" +
                                path + ":13: 'empty.gif' is not a BMP, GIF, JPEG or PNG picture\n");
}

TEST(QuizpackCompiler, ReportsSourceErrorsWithTheFileName) {
  fs::path folder = testFolder();
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  EXPECT_FALSE(compileFile(folder / "absent.quiz", quiz, errors));
  EXPECT_EQ(joined(errors), (folder / "absent.quiz").u8string() + ": cannot be read\n");
  // Leaves only the messages of the second compilation for the comparison below.
  errors.clear();
  // The file a.mp3 is never created, yet only the unknown key on the sixth line is expected: an
  // error in the source itself is reported without a second message about missing media.
  writeText(folder / "bad.quiz", "title: T\nlayout: sound\nquestion: q\nanswer: a\nmedia: a.mp3\nsize: 3\n");
  EXPECT_FALSE(compileFile(folder / "bad.quiz", quiz, errors));
  EXPECT_EQ(joined(errors), (folder / "bad.quiz").u8string() + ":6: unknown key 'size'\n");
}

// Text that packs badly: a different byte sequence in every field.
std::string scrambled(int seed) {
  std::string text;
  // The start value of an xorshift generator. It must not be zero, because shifts and
  // exclusive-ors would then give zero for ever; the small seeds used here keep it far from
  // wrapping round to that.
  uint32_t state = 2463534242u + seed;
  // 259 bytes is the longest text the player keeps, so length alone breaks no rule. Characters run
  // from '!' (33) to 'z' (33 + 89 = 122), which leaves out spaces, line ends and '|'.
  for (int i = 0; i < 259; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    text += static_cast<char>('!' + state % 90 == '|' ? '#' : '!' + state % 90);
  }
  return text;
}

TEST(QuizpackCompiler, RefusesAQuizTooLongToPack) {
  fs::path folder = testFolder();
  std::string source = "title: T\nanswers: 2\nlayout: sound\nhints: text\n";
  // 96 questions is the most a quiz may hold, so the packed size is the only limit exceeded: 96 x
  // 4 texts x 259 bytes is 99456 bytes before separators. Seeds 0 to 383 are each used once, so no
  // text repeats and packing gains little.
  for (int i = 0; i < 96; ++i) {
    source += "question: " + scrambled(4 * i) + "\nanswer: " + scrambled(4 * i + 1) + "\nanswer2: " +
              scrambled(4 * i + 2) + "\nhint: " + scrambled(4 * i + 3) + "\n";
  }
  writeText(folder / "long.quiz", source);
  CompiledQuiz quiz;
  std::vector<std::string> errors;
  EXPECT_FALSE(compileFile(folder / "long.quiz", quiz, errors));
  ASSERT_EQ(errors.size(), 1u) << joined(errors);
  EXPECT_NE(errors[0].find("is too long to pack"), std::string::npos) << errors[0];
}

TEST(QuizpackCompiler, PackedTextsUnpackToThemselves) {
  // Covers a single byte, a long run of one byte that packs very well, and 518 bytes that pack
  // badly.
  for (const std::string& text : {std::string("a"), std::string(5000, 'z'), scrambled(1) + scrambled(2)}) {
    std::vector<uint8_t> packed;
    ASSERT_TRUE(packText(text, packed));
    UnpackedText back = unpacked(packed);
    EXPECT_EQ(back.result, 0);
    EXPECT_EQ(std::string(back.bytes.begin(), back.bytes.end()), text);
  }
}

// The text and codes are raw unpacked bytes, put together by hand because compiling a source could
// not produce them.
struct OddQuiz {
  const char* name;
  std::string text;
  std::string codes;
  std::vector<std::string> expected;  // lines the printed source holds
};

TEST(QuizpackPrinter, ShowsQuizzesThatQuizpackCannotWrite) {
  // Texts and codes both come to 120, so the excess question count is the only oddity in that
  // case.
  std::string many;
  std::string manyCodes;
  for (int i = 0; i < 120; ++i) {
    many += "r|q|";
    manyCodes += "c\r\n";
  }
  const std::string two = "r1|q1|r2|q2|";
  // Some expectations rest on how the bytes are read. With 3 answers per question, "answer: r2"
  // holds only if each question still takes one answer. Layout byte 9 prints as 8. A lone line
  // feed does not end a code, so "c\nd" is one code, and in "A\r\nB" the unfinished B is not
  // counted. Bytes E9 and 80 become é and €, while 81 has no character and is escaped. A text that
  // ends inside the author prints " createur" instead of the partial "Aut".
  const std::vector<OddQuiz> cases = {
      {"answers 3", quizText(1, 2, 3, "T|||||" + two + byte(0) + colour), "a\r\nb\r\n",
       {"# Values written as numbers are outside what the source allows.", "answers: 3", "answer: r2"}},
      {"unknown layout and hint mode", quizText(9, 0, 1, "T|||||" + byte(7) + colour), "\r\n",
       {"layout: 8", "hints: 7"}},
      {"long title", quizText(1, 0, 1, std::string(300, 'T') + "|||||" + byte(0) + colour), "\r\n",
       {"# Texts longer than 259 bytes are cut where the player cuts them.", "title: " + std::string(259, 'T')}},
      {"zero bytes", quizText(1, 1, 1, std::string("T|||||PA\0RIS|q|", 15) + byte(0) + colour), "c\r\n",
       {"# Zero bytes inside texts are left out, as the player skips them.", "answer: PARIS"}},
      {"bytes a source cannot hold",
       quizText(1, 1, 1, "T| createur ||||a\x01" "b\x81|q\xE9\x80|" + byte(0) + colour), "c\nd\r\n",
       {"# Bytes that a source cannot hold are written as \\xNN.", "author: \\x20createur\\x20",
        "answer: a\\x01b\\x81", "question: q\xC3\xA9\xE2\x82\xAC", "code: c\\x0Ad"}},
      {"ends in question 2", quizText(1, 3, 1, "T|||||" + two.substr(0, 8)), "a\r\nb\r\nc\r\n",
       {"# The quiz text ends early, in question 2; this is what the player reads.", "question: q1",
        "background: 90 95 150"}},
      {"ends in the author", quizText(1, 3, 1, "T|Aut"), "",
       {"title: T", "author: \\x20createur", "layout: text"}},
      {"codes end early", quizText(1, 2, 1, "T|||||" + two + byte(0) + colour), "A\r\nB",
       {"# The codes text ends early: only 1 codes.", "code: A"}},
      {"120 questions", quizText(1, 120, 1, "T|||||" + many + byte(0) + colour), manyCodes,
       {"# 120 questions: quizpack builds at most 96."}},
      {"hint pairs with second texts", quizText(2, 2, 1, "T|||||" + two + byte(3) + "h1|x|h2||" + colour), "a\r\nb\r\n",
       {"# The second texts of the hint pairs, which the player skips, are left out.", "hint: h2"}},
  };
  for (const OddQuiz& c : cases) {
    SCOPED_TRACE(c.name);
    std::string printed;
    ASSERT_TRUE(printQuizSource(rawResources(c.text, c.codes), printed));
    for (const std::string& line : c.expected) {
      // The line feeds on both sides demand a whole line, so "answers: 3" would not match
      // "answers: 30". The one added in front lets the first printed line match too.
      EXPECT_NE(("\n" + printed).find("\n" + line + "\n"), std::string::npos) << line << "\n----\n" << printed;
    }
  }
}

TEST(QuizpackPrinter, SaysWhyThereIsNothingToPrint) {
  struct Case {
    const char* name;
    QuizResources resources;
    const char* note;
  };
  // A default QuizResources has no text found, which is the missing case. The undecodable one is
  // found but carries a non-zero result, and that number must appear in the note.
  QuizResources missing;
  QuizResources undecodable;
  undecodable.quizText.found = true;
  undecodable.quizText.result = -7;
  const std::vector<Case> cases = {
      {"missing", missing, "# PATCH 104 (the quiz text) is missing: the player shows no quiz.\n"},
      {"undecodable", undecodable,
       "# PATCH 104 (the quiz text) does not unpack (LZW result -7): the player shows no quiz.\n"},
      {"three bytes", rawResources(std::string("\x00\x01\x01", 3), ""),
       "# The quiz text is shorter than its four header bytes: the player shows no question.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string printed;
    // The return value says that no source was printed, but the output still receives a note,
    // compared here in full.
    EXPECT_FALSE(printQuizSource(c.resources, printed));
    EXPECT_EQ(printed, c.note);
  }
}

TEST(QuizpackPrinter, NotesMissingCodes) {
  QuizResources resources = rawResources(quizText(1, 1, 1, "T|||||r|q|" + byte(0) + colour), "");
  // Replaces codes that are present but empty with codes that were not found; the printer has to
  // tell the two apart.
  resources.codesText = UnpackedText();
  std::string printed;
  ASSERT_TRUE(printQuizSource(resources, printed));
  // Searching backwards from position 0 can only match at the start, so this checks a prefix: the
  // note, a blank line, then the source.
  EXPECT_EQ(printed.rfind("# PATCH 105 (the codes) is missing: no code is shown.\n\ntitle: T\n", 0), 0u) << printed;
}

// The problems are the complete expected list, in order; an empty one means that the check must
// report nothing.
struct DamagedQuiz {
  const char* name;
  QuizResources resources;
  std::vector<std::string> problems;
};

// Takes the resources by value, so a shared base quiz can be passed for several cases without
// being changed.
QuizResources withMedia(QuizResources resources, std::map<int, MediaType> media) {
  resources.media = std::move(media);
  return resources;
}

TEST(QuizpackCheck, NamesEveryProblem) {
  const std::string two = "r1|q1|r2|q2|";
  const std::string twoCodes = "a\r\nb\r\n";
  // A quiz without problems. Several cases copy it and spoil one thing, so whatever is reported
  // comes from that one change.
  const QuizResources good = rawResources(quizText(1, 2, 1, "T|||||" + two + byte(0) + colour), twoCodes);
  QuizResources noQuizText;
  QuizResources undecodable = good;
  undecodable.quizText.result = -7;
  QuizResources noCodes = good;
  noCodes.codesText = UnpackedText();
  QuizResources badCodes = good;
  badCodes.codesText.result = -5;
  // A complete set for two questions whose hint mode 1 asks for answer pictures: 401 and 402 for
  // the questions, 10401 and 10402 for the answers.
  const std::map<int, MediaType> pictures = {{401, MediaType::jpeg}, {402, MediaType::gif},
                                             {10401, MediaType::bmp}, {10402, MediaType::jpeg}};
  const QuizResources pictureQuiz = rawResources(quizText(2, 2, 1, "T|||||" + two + byte(1) + colour), twoCodes);
  std::string ninetySeven;
  std::string ninetySevenCodes;
  // One question over the limit of 96, with as many codes, so that no complaint about short codes
  // joins the expected one.
  for (int i = 0; i < 97; ++i) {
    ninetySeven += "r|q|";
    ninetySevenCodes += "c\r\n";
  }
  // Lists are exact, so a case also shows what must stay unreported. With two bytes the count byte
  // is not reached, hence "0 of 0". One colour byte out of three is an early end, yet both
  // questions are kept. In the long and odd texts, the title has 260 bytes, one over the 259 kept,
  // and the '|' straight after "a\0b|" makes the second answer of question 1 empty.
  const std::vector<DamagedQuiz> cases = {
      {"text quiz", good, {}},
      {"picture quiz", withMedia(pictureQuiz, pictures), {}},
      {"no quiz text", noQuizText, {"PATCH 104 (the quiz text) is missing"}},
      {"undecodable", undecodable, {"PATCH 104 (the quiz text) does not unpack (LZW result -7)"}},
      {"no codes", noCodes, {"PATCH 105 (the codes) is missing"}},
      {"undecodable codes", badCodes, {"PATCH 105 (the codes) does not unpack (LZW result -5)"}},
      {"ends early", rawResources(quizText(1, 3, 1, "T|||||r1|q1|r2"), twoCodes),
       {"the quiz text ends early, in question 2: the player keeps 1 of 3 questions"}},
      {"too short", rawResources(std::string("\x00\x01", 2), twoCodes),
       {"the quiz text ends early, in its first four bytes: the player keeps 0 of 0 questions"}},
      {"colour missing", rawResources(quizText(1, 2, 1, "T|||||" + two + byte(0) + "\x01"), twoCodes),
       {"the quiz text ends early, in the background colour: the player keeps 2 of 2 questions"}},
      {"unknown layout", rawResources(quizText(5, 2, 1, "T|||||" + two + byte(0) + colour), twoCodes),
       {"layout byte 5 names no layout: the player shows no question"}},
      {"answers 0", rawResources(quizText(1, 2, 0, "T|||||" + two + byte(0) + colour), twoCodes),
       {"answers per question is 0: the player reads it as 1"}},
      {"97 questions", rawResources(quizText(1, 97, 1, "T|||||" + ninetySeven + byte(0) + colour), ninetySevenCodes),
       {"97 questions: a quiz holds at most 96"}},
      {"unknown hint mode", rawResources(quizText(1, 2, 1, "T|||||" + two + byte(9) + colour), twoCodes),
       {"hint mode 9 is unknown: the player shows no hint"}},
      {"hints in a text quiz", rawResources(quizText(1, 2, 1, "T|||||" + two + byte(2) + "h|h|" + colour), twoCodes),
       {"hints 'text' are never shown in a text layout"}},
      {"answer pictures in a sound quiz",
       withMedia(rawResources(quizText(3, 2, 1, "T|||||" + two + byte(1) + colour), twoCodes),
                 {{401, MediaType::mp3}, {402, MediaType::mp3}}),
       {"answer pictures are shown only in a picture layout"}},
      {"long and odd texts",
       rawResources(quizText(1, 2, 2, std::string(260, 'T') + "||||" + "|" + std::string("a\0b|", 4) + "|q1|a2|b2|" +
                                          std::string(300, 'q') + "|" + byte(0) + colour),
                    "a\r\n" + std::string(270, 'c') + "\r\n"),
       {"a text layout asks for one answer per question: the second answers are never asked",
        "title: 260 bytes long; the player keeps the first 259", "question 1, answer: holds zero bytes, which the player skips",
        "question 1, answer2: empty", "question 2, question text: 300 bytes long; the player keeps the first 259",
        "code 2: 270 bytes long; the player keeps the first 259"}},
      {"codes end early", rawResources(quizText(1, 2, 1, "T|||||" + two + byte(0) + colour), "a\r\n"),
       {"the codes text ends early: 1 codes for 2 questions"}},
      {"missing and unsuitable media",
       withMedia(pictureQuiz, {{401, MediaType::mp3}, {10401, MediaType::png}, {10402, MediaType::other}}),
       {"question 1: IMG 401 is not a BMP, GIF, JPEG or PNG picture",
        "question 1: IMG 10401 is a PNG picture, which Windows does not show: quizpack build converts it",
        "question 2: no picture (IMG 402)", "question 2: IMG 10402 is not a BMP, GIF, JPEG or PNG picture"}},
      {"video without videos",
       withMedia(rawResources(quizText(4, 2, 1, "T|||||" + two + byte(0) + colour), twoCodes), {{401, MediaType::mp3}}),
       {"question 1: IMG 401 is not an AVI video", "question 2: no video (IMG 402)"}},
  };
  for (const DamagedQuiz& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(joined(checkQuiz(c.resources)), joined(c.problems));
  }
}

// Whatever bytes a quiz holds, scanning, printing and checking it ends, and the
// scan agrees with what the player itself reads.
TEST(QuizpackScan, AgreesWithThePlayerOnEveryPrefix) {
  // Uses each part of the format: a zero byte in the author, two answers, hint pairs and bytes
  // after the colour. The length 43 is needed because of that zero. The whole is 4 + 43 + 1 + 15 +
  // 3 + 4 = 70 bytes.
  const std::string whole = quizText(3, 3, 2, std::string("ti|au\0|he|c1|c2|a1|b1|q1|a2|b2|q2|a3|b3|q3|", 43) +
                                                  byte(3) + "h1|x|h2|x|h3|x|" + colour + "tail");
  // Runs from the empty text to the full 70 bytes, 71 cuts in all, so the end falls once at each
  // position, inside texts as well as on their borders.
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(whole.data());
    QuizScan scan;
    QuizContent quiz;
    bool scanned = scanQuizText(bytes, cut, scan);
    EXPECT_EQ(scanned, parseQuizText(quiz, bytes, cut));
    // Has to stop the test on a mismatch: the loop below follows the player's linked list once per
    // scanned question and would otherwise run past its end.
    ASSERT_EQ(scan.questions.size(), static_cast<size_t>(quiz.questionCount));
    const QuizItem* item = quiz.firstItem;
    for (const ScannedQuestion& question : scan.questions) {
      // The scan keeps the raw bytes, so playerText must first reduce them to what the player
      // would hold before the two can be compared.
      EXPECT_EQ(playerText(question.answer1), item->answer1);
      EXPECT_EQ(playerText(question.answer2), item->answer2);
      EXPECT_EQ(playerText(question.question), item->question);
      EXPECT_EQ(playerText(question.hint), item->hint);
      item = item->next;
    }
    // Checked only for complete texts. The author is the header text with the zero byte, and blue
    // is the last colour byte, so a reading that slipped by one byte would show here.
    if (scanned) {
      EXPECT_EQ(playerText(scan.headerTexts[1]), quiz.author);
      EXPECT_EQ(scan.blue, quiz.backgroundBlue);
    }
    std::string printed;
    // Results are ignored on purpose: for a cut text it is enough that both calls return. One
    // code, then none, for up to three questions also takes them through codes that end early.
    printQuizSource(rawResources(whole.substr(0, cut), "c\r\n"), printed);
    checkQuiz(rawResources(whole.substr(0, cut), ""));
  }
}

TEST(QuizpackMediaNames, KeepOnlyWellFormedLines) {
  const std::map<int, std::string> names = {{401, "a b.jpg"}, {10655, "\xC3\xA9t\xC3\xA9.gif"}};
  std::string text = writeMediaNames(names);
  EXPECT_EQ(text, "401 a b.jpg\n10655 \xC3\xA9t\xC3\xA9.gif\n");
  // The rejected lines hold ids just outside the ranges (400, 656, 10400), an id that is no
  // number, a missing or empty name, a control byte, invalid UTF-8 and a name starting with a
  // space. The final line has no line feed and must still be read.
  text += "400 low.jpg\n656 high.jpg\n10400 low.gif\nx12 bad.jpg\n402\n403 \n404 bad\x01.jpg\n405 \xC3\x28.jpg\n"
          "406  space.jpg\n407 ok.avi\n408 dossier/old.jpg";
  std::map<int, std::string> expected = names;
  expected[407] = "ok.avi";
  expected[408] = "dossier/old.jpg";  // recorded by an older quizpack: still read
  EXPECT_EQ(parseMediaNames(reinterpret_cast<const uint8_t*>(text.data()), text.size()), expected);
}

// The teacher's folders, user name included, never travel in a quiz.
TEST(QuizpackMediaNames, AreRecordedWithoutTheirFolders) {
  // Both slashes and the colon of a drive end a folder part, even when mixed in one path, whatever
  // system the test runs on. Spaces inside the file name stay.
  const struct {
    const char* given;
    const char* recorded;
  } cases[] = {
      {"a.jpg", "a.jpg"},
      {"photos/a.jpg", "a.jpg"},
      {"C:\\Users\\marie\\Images\\\xC3\xA9t\xC3\xA9.gif", "\xC3\xA9t\xC3\xA9.gif"},
      {"..\\sons/do.mp3", "do.mp3"},
      {"/home/marie/quiz/b.bmp", "b.bmp"},
      {"D:c.avi", "c.avi"},
      {"\\\\serveur\\classe\\d e.jpg", "d e.jpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(writeMediaNames({{401, c.given}}), std::string("401 ") + c.recorded + "\n") << c.given;
  }
}

TEST(MediaType, RecognisesFilesByTheirFirstBytes) {
  struct Case {
    std::string bytes;
    MediaType type;
  };
  // An empty file is none, not other. For MP3 frames without an ID3 tag the layer bits of the
  // second byte decide: FB and F3 have 01 there, F9 has 00. RIFF is shared with WAV, so the form
  // name at byte 8 is needed, and a bare "RIFF" is too short to count as AVI.
  const std::vector<Case> cases = {
      {"", MediaType::none},
      {"BM\x36", MediaType::bmp},
      {"GIF87a", MediaType::gif},
      {"GIF89a", MediaType::gif},
      {"GIF90a", MediaType::other},
      {"\xFF\xD8\xFF\xE1", MediaType::jpeg},
      {"\x89PNG\r\n", MediaType::png},
      {"ID3\x04", MediaType::mp3},
      {"\xFF\xFB\x90\x64", MediaType::mp3},
      {"\xFF\xF3\x48\xC4", MediaType::mp3},
      {"\xFF\xF9\x50\x80", MediaType::other},  // AAC: layer bits 00
      {std::string("RIFF\x10\x00\x00\x00" "AVI LIST", 16), MediaType::avi},
      {std::string("RIFF\x10\x00\x00\x00" "WAVEfmt ", 16), MediaType::other},
      {"RIFF", MediaType::other},
      {"B", MediaType::other},
  };
  for (const Case& c : cases) {
    // Prints bytes that are not readable characters as escapes, so a failing case can be told from
    // the others.
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(sniffMediaType(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.type);
  }
  // Layouts are numbered from 0 here: text, pictures, sound, video. That is one less than the
  // layout byte in the quiz text.
  EXPECT_TRUE(mediaFitsLayout(MediaType::gif, 1));
  EXPECT_TRUE(mediaFitsLayout(MediaType::png, 1));  // build converts it
  EXPECT_TRUE(mediaFitsLayout(MediaType::mp3, 2));
  EXPECT_FALSE(mediaFitsLayout(MediaType::avi, 2));
  EXPECT_TRUE(mediaFitsLayout(MediaType::avi, 3));
  EXPECT_FALSE(mediaFitsLayout(MediaType::jpeg, 0));
}

}  // namespace
