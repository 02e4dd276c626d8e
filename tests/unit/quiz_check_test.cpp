// quizpack check: every problem a quiz program may have, named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/quizpack/media_type.h"
#include "../../tools/quizpack/quiz_check.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_printer.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "../../tools/quizpack/quiz_scan.h"
#include "quiz/quiz_text.h"
#include "quizpack_test_support.h"

namespace {

// One row of the table below: a quiz and the exact lines checkQuiz must report for it, in order.
// An empty list means that nothing is reported.
struct DamagedQuiz {
  const char* name;
  QuizResources resources;
  std::vector<std::string> problems;
};

// Takes the quiz by value, so the good quiz it is built from stays as it was for the next row.
// Only the kinds of media are set here, not their bytes.
QuizResources withMedia(QuizResources resources, std::map<int, MediaType> media) {
  resources.media = std::move(media);
  return resources;
}

// Starts from a quiz with nothing to report and breaks one thing per copy, so that a message can
// be traced to the damage that caused it.
TEST(QuizpackCheck, NamesEveryProblem) {
  // With one answer per question, a question is stored as its answer and then its text, each ended
  // by a bar.
  const std::string two = "r1|q1|r2|q2|";
  const std::string twoCodes = "a\r\nb\r\n";
  // The numbers are the layout, the count of questions and the answers per question. After them
  // come the title and four empty texts, the questions, the hint mode byte and the colour.
  const QuizResources good = rawResources(quizText(1, 2, 1, "T|||||" + two + byte(0) + colour), twoCodes);
  // Has no codes either, yet one problem is expected: without a quiz text the report stops there.
  QuizResources noQuizText;
  QuizResources undecodable = good;
  // The bytes stay intact, so the message has to come from the unpacking result and not from the
  // content.
  undecodable.quizText.result = -7;
  QuizResources noCodes = good;
  noCodes.codesText = UnpackedText();
  QuizResources badCodes = good;
  badCodes.codesText.result = -5;
  // Ids are 400 plus the question number for its medium and 10400 plus the number for its answer
  // picture: 402 and 10402 both belong to question 2.
  const std::map<int, MediaType> pictures = {{401, MediaType::jpeg}, {402, MediaType::gif},
                                             {10401, MediaType::bmp}, {10402, MediaType::jpeg}};
  // Hint mode 1 asks for answer pictures, which is why the map above has two pictures for each
  // question.
  const QuizResources pictureQuiz = rawResources(quizText(2, 2, 1, "T|||||" + two + byte(1) + colour), twoCodes);
  std::string ninetySeven;
  std::string ninetySevenCodes;
  // One question over the limit of 96, with as many codes, so that the count is the single problem
  // and not codes that end early.
  for (int i = 0; i < 97; ++i) {
    ninetySeven += "r|q|";
    ninetySevenCodes += "c\r\n";
  }
  // In "ends early" the count says 3, but r2 has no closing bar, so one question is whole: "1 of
  // 3". The two codes for three questions are not reported as well. Texts are measured against 259
  // bytes, so a title of 260 is named. The string holding a zero byte is given its length, since a
  // plain literal would stop at that byte. Media problems go question by question, not by id:
  // 10401 is named before 402.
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
       {"question 1: IMG 401 is not an AVI or MP4 video", "question 2: no video (IMG 402)"}},
  };
  for (const DamagedQuiz& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the joined lines checks wording, order and number at once, and a failure shows
    // both lists whole.
    EXPECT_EQ(joined(checkQuiz(c.resources)), joined(c.problems));
  }
}

// A sound or a photo that begins as an MP4 does is named by what it is.
TEST(QuizpackCheck, AnMp4OfTheWrongKindIsNamed) {
  QuizResources video = rawResources(quizText(4, 2, 1, "T|||||r1|q1|r2|q2|" + byte(0) + colour), "a\r\nb\r\n");
  const std::string m4a = mediaBytes(".m4a"), mov = mediaBytes(".mov");
  // The kind is sniffed from the same bytes that are stored under the id, so the two maps agree,
  // unlike the table above, which sets kinds alone.
  video.media[401] = sniffMediaType(reinterpret_cast<const uint8_t*>(m4a.data()), m4a.size());
  video.mediaBytes[401].assign(m4a.begin(), m4a.end());
  video.media[402] = sniffMediaType(reinterpret_cast<const uint8_t*>(mov.data()), mov.size());
  video.mediaBytes[402].assign(mov.begin(), mov.end());
  EXPECT_EQ(joined(checkQuiz(video)), joined({"question 1: IMG 401 is an M4A sound (MPEG-4 audio), not an AVI or MP4 video",
                                             "question 2: IMG 402 is a QuickTime video (MOV), not an AVI or MP4 video"}));
}

}  // namespace
