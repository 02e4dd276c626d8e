// Enregistrer over a source written by hand: unchanged, it is the same bytes;
// edited, only the lines of what changed differ, and every comment stays
// beside the key or the question it stood above.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edited_source.h"
#include "kept_source.h"

namespace {

// A failed read is recorded but does not stop the test: ASSERT cannot be used in a function that
// returns a value.
EditedQuiz read(const std::string& text) {
  EditedQuiz quiz;
  std::vector<SourceError> errors;
  EXPECT_TRUE(readEditedSource(text, quiz, errors)) << text;
  return quiz;
}

// The spacing is uneven on purpose: extra blanks around the title, none after "hints:", a remark
// behind an answer, comments between keys and one after the last question. A writer that rebuilt
// these lines would change them. The expected texts below repeat this source, so an edit here has
// to be made there as well.
const std::string handWritten =
    "# Quiz de g\xC3\xA9ographie, CE2\n"
    "title:   Les capitales  \n"
    "layout: pictures\n"
    "hints:text\n"
    "\n"
    "# la plus facile\n"
    "question: Capitale de la France ?\n"
    "answer: PARIS   # sans accent\n"
    "hint: la tour Eiffel\n"
    "\n"
    "question: Capitale de l'Italie ?\n"
    "# Rome, pas Milan\n"
    "answer: ROME\n"
    "media: rome.jpg\n"
    "\n"
    "# \xC3\xA0 revoir\n"
    "question: Capitale de l'Espagne ?\n"
    "answer: MADRID\n"
    "# fin\n";

// Nothing differs from what the source reads as, so no line may be rewritten. The sources cover
// what a rewrite would lose: a byte order mark, CR LF, a last line without an end, keys with no
// value, column names in a quiz of one answer and doubled spaces in a colour.
TEST(KeptSource, ASourceSavedUnchangedIsTheSameBytes) {
  const std::vector<std::string> sources = {
      handWritten,
      "\xEF\xBB\xBFtitle: Essai\r\n\r\n# une\r\nquestion: q\r\nanswer: A\r\ncode: C\r\n",
      "title: Sans fin de ligne\nquestion: q\nanswer: A",
      "title: Deux r\xC3\xA9ponses\nanswers: 2\ncolumn1: Pays\ncolumn2: Ville\nauthor:\n\nquestion:\nanswer: A\n"
      "answer2: B\ncode:\n",
      "title: Colonnes sans usage\ncolumn1: Pays\nbackground: 90  95 150\n",
      "title: Majuscules\ncapitals: accents\n\nquestion: q\nanswer: \xC3\x89T\xC3\x89\n",
  };
  for (const std::string& source : sources) {
    EXPECT_EQ(keptSourceText(source, read(source)), source);
  }
}

TEST(KeptSource, OnlyTheLinesOfWhatChangedDiffer) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*edit)(EditedQuiz& quiz);
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"an answer edited", [](EditedQuiz& quiz) { quiz.questions[1].answer = "ROMA"; },
       "# Quiz de g\xC3\xA9ographie, CE2\ntitle:   Les capitales  \nlayout: pictures\nhints:text\n\n"
       "# la plus facile\nquestion: Capitale de la France ?\nanswer: PARIS   # sans accent\nhint: la tour Eiffel\n\n"
       "question: Capitale de l'Italie ?\n# Rome, pas Milan\nanswer: ROMA\nmedia: rome.jpg\n\n"
       "# \xC3\xA0 revoir\nquestion: Capitale de l'Espagne ?\nanswer: MADRID\n# fin\n"},
      {"a question moved up, a new one at the end, a code and an author given",
       [](EditedQuiz& quiz) {
         // France and Spain change places and Italy stays in the middle. Each comment must travel
         // with the question below it, while "# fin" stays at the very end, even after the
         // question added next.
         std::swap(quiz.questions[0], quiz.questions[2]);
         // The five empty fields must produce no lines, so only the question and its answer are
         // written.
         quiz.questions.push_back({"Capitale du Portugal ?", "LISBONNE", "", "", "", "", ""});
         // New keys go to their fixed place, not to the end: the code between answer and media,
         // the author between title and layout.
         quiz.questions[1].code = "ROMA";
         quiz.author = "Mme Martin";
       },
       "# Quiz de g\xC3\xA9ographie, CE2\ntitle:   Les capitales  \nauthor: Mme Martin\nlayout: pictures\nhints:text\n\n"
       "# \xC3\xA0 revoir\nquestion: Capitale de l'Espagne ?\nanswer: MADRID\n\n"
       "question: Capitale de l'Italie ?\n# Rome, pas Milan\nanswer: ROME\ncode: ROMA\nmedia: rome.jpg\n\n"
       "# la plus facile\nquestion: Capitale de la France ?\nanswer: PARIS   # sans accent\nhint: la tour Eiffel\n"
       "\nquestion: Capitale du Portugal ?\nanswer: LISBONNE\n# fin\n"},
      {"a question removed, the hints turned off", [](EditedQuiz& quiz) {
         // Italy goes with everything that belongs to it, including the comment between its
         // question and answer.
         quiz.questions.erase(quiz.questions.begin() + 1);
         // The hint text of France is still in the quiz, but with hints off its line is left out.
         // The changed "hints:" line takes the normal spacing.
         quiz.hintMode = 0;
       },
       "# Quiz de g\xC3\xA9ographie, CE2\ntitle:   Les capitales  \nlayout: pictures\nhints: none\n\n"
       "# la plus facile\nquestion: Capitale de la France ?\nanswer: PARIS   # sans accent\n\n"
       "# \xC3\xA0 revoir\nquestion: Capitale de l'Espagne ?\nanswer: MADRID\n# fin\n"},
      {"accented capitals turned on", [](EditedQuiz& quiz) { quiz.accentedCapitals = true; },
       "# Quiz de g\xC3\xA9ographie, CE2\ntitle:   Les capitales  \nlayout: pictures\nhints:text\ncapitals: accents\n\n"
       "# la plus facile\nquestion: Capitale de la France ?\nanswer: PARIS   # sans accent\nhint: la tour Eiffel\n\n"
       "question: Capitale de l'Italie ?\n# Rome, pas Milan\nanswer: ROME\nmedia: rome.jpg\n\n"
       "# \xC3\xA0 revoir\nquestion: Capitale de l'Espagne ?\nanswer: MADRID\n# fin\n"},
      {"the layout made text: media left out", [](EditedQuiz& quiz) {
         quiz.mediaKind = 0;
         quiz.hintMode = 0;
         // The source has no background line, so changing red alone adds one with all three parts;
         // 95 and 150 are the values the quiz held without being told.
         quiz.red = 0;
       },
       "# Quiz de g\xC3\xA9ographie, CE2\ntitle:   Les capitales  \nlayout: text\nhints: none\nbackground: 0 95 150\n\n"
       "# la plus facile\nquestion: Capitale de la France ?\nanswer: PARIS   # sans accent\n\n"
       "question: Capitale de l'Italie ?\n# Rome, pas Milan\nanswer: ROME\n\n"
       "# \xC3\xA0 revoir\nquestion: Capitale de l'Espagne ?\nanswer: MADRID\n# fin\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read afresh for each case, since the edit changes the quiz in place.
    EditedQuiz quiz = read(handWritten);
    c.edit(quiz);
    std::string saved = keptSourceText(handWritten, quiz);
    EXPECT_EQ(saved, c.expected);
    EditedQuiz again;
    std::vector<SourceError> errors;
    ASSERT_TRUE(readEditedSource(saved, again, errors)) << saved;
    // The saved text is compared with the fixed form read back, not with the quiz itself: hints or
    // media that are turned off remain in the quiz but are not written, so a direct comparison
    // would fail.
    EXPECT_TRUE(again == read(writeEditedSource(quiz))) << "reads as the fixed form does";
  }
}

// Both a line added inside a question and a whole new question, with the blank line before it,
// must end in CR LF like the rest.
TEST(KeptSource, NewLinesFollowTheSourcesLineEnds) {
  const std::string source = "title: T\r\n\r\nquestion: q\r\nanswer: A\r\n";
  EditedQuiz quiz = read(source);
  quiz.questions[0].code = "C";
  quiz.questions.push_back({"r", "B", "", "", "", "", ""});
  EXPECT_EQ(keptSourceText(source, quiz), "title: T\r\n\r\nquestion: q\r\nanswer: A\r\ncode: C\r\n\r\nquestion: r\r\nanswer: B\r\n");
  // An empty source has nothing to keep, so the result is the fixed form.
  EXPECT_EQ(keptSourceText("", quiz), writeEditedSource(quiz));
}

TEST(KeptSource, ALastLineCutAfterItsCarriageReturnStillReadsOnceQuestionsFollowIt) {
  // The last line ends in a carriage return without its line feed. Unchanged, it must stay that
  // way; once a question is added, the new lines must not run on from the title. The checks below
  // look at how the result reads, not at its exact bytes.
  const std::string source = "\r\ntitle: T\r";
  EditedQuiz quiz = read(source);
  EXPECT_EQ(keptSourceText(source, quiz), source);
  quiz.questions.push_back({"q", "A", "", "", "", "", ""});
  const std::string saved = keptSourceText(source, quiz);
  EditedQuiz again;
  std::vector<SourceError> errors;
  ASSERT_TRUE(readEditedSource(saved, again, errors)) << saved;
  EXPECT_EQ(again.title, "T");
  EXPECT_EQ(again.questions.size(), 1u);
}

}  // namespace
