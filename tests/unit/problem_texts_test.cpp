// Every message of quizpack that the editor shows is French: the import's, the
// source's rules and the errors of a build or a write, each with its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem_texts.h"
#include "program_resources.h"
#include "quiz_source.h"
#include "table_import.h"

namespace {

// The result of importTable is ignored because most tables here are meant to fail. Errors and
// warnings are joined, since both need a translation.
std::vector<std::string> importMessages(const std::string& table) {
  ImportOptions options;
  options.tableName = "classe.csv";
  options.defaultTitle = "classe";
  std::string source;
  std::vector<std::string> errors, warnings;
  importTable(std::vector<uint8_t>(table.begin(), table.end()), options, source, errors, warnings);
  errors.insert(errors.end(), warnings.begin(), warnings.end());
  return errors;
}

// Formats each problem with its file name, because messageInFrench is given whole messages, place
// included. Whether the parse succeeded does not matter here.
std::vector<std::string> sourceMessages(const std::string& text) {
  QuizSource source;
  std::vector<SourceError> errors, warnings;
  parseQuizSource(text, source, errors, warnings);
  std::vector<std::string> messages;
  for (const SourceError& error : errors) messages.push_back(formatSourceError("q.quiz", error));
  for (const SourceError& warning : warnings) messages.push_back(formatSourceError("q.quiz", warning));
  return messages;
}

// Most messages are drawn from the importer and the parser themselves, so a message reworded there
// without its French counterpart fails here as soon as one of these inputs provokes it.
TEST(ProblemTexts, EveryMessageTheEditorShowsIsFrench) {
  std::vector<std::string> messages;
  // Each table has its own faults: surplus cells, headings that are not recognised, a quote left
  // open, no content at all, an answer column given twice, a UTF-16 byte order mark followed by
  // half a character, and text after a closing quote.
  for (const std::string& table :
       {std::string("Question;R\xC3\xA9ponse;Indice;Code;notes\nq1;;h;C;x;extra\n\"a | b\";A;;;\n"),
        std::string("nom;pr\xC3\xA9nom\nA;B\n"), std::string("question;answer\n\"q1;A\n"), std::string(""),
        std::string("question;Answer;R\xC3\xA9ponse\nq;A;B\n"), std::string("\xFF\xFEq"),
        std::string("question;answer\n\"q\"x;A\n")}) {
    for (const std::string& message : importMessages(table)) messages.push_back(message);
  }
  // These sources mix unknown keys, bad values, lines in the wrong order and repeated keys, so
  // that one text can yield several messages.
  for (const std::string& source :
       {std::string("layout: grid\nanswers: 3\nhints: some\nbackground: red\nfoo: x\nbad line\n"),
        std::string("title: T\nanswers: 2\nhints: picture\nquestion: q\nanswer: A\nhint: h\nmedia: m.jpg\n"),
        std::string("title: T\nlayout: text\nhints: text\nanswer: A\nquestion: q\nanswer: B\nanswer: C\ntitle: U\n"),
        std::string("title: T\naccents: yes\napostrophes: same\nalternatives: /\nquestion: q\nanswer: A\n"),
        std::string("title: T\nalternatives: |\nquestion: q\nanswer: A | | B\nquestion: r\nanswer: " +
                    std::string(130, 'x') + " | " + std::string(130, 'y') + "\n")}) {
    for (const std::string& message : sourceMessages(source)) messages.push_back(message);
  }
  // The messages from here on belong to failed writes and damaged programs, which this test does
  // not bring about. They are written out by hand and must follow any change of wording where they
  // are raised.
  messages.push_back("C:\\quiz\\x.exe: cannot be replaced (error 32); another program (an antivirus, or the quiz "
                     "still running) may have it open: close it or try again in a moment");
  messages.push_back("C:\\quiz\\x.exe: cannot write resources (error 29)");
  messages.push_back("cannot copy the player C:\\fobba.exe beside C:\\quiz\\x.exe (error 5)");
  messages.push_back("C:\\classe\\drapeaux.quiz: cannot be written; the folder is left as it was");
  messages.push_back("C:\\q\\x.exe: cannot be opened as a program: the file is empty");
  messages.push_back("C:\\q\\x.exe: damaged or truncated program: its headers lie past the end of the file");
  messages.push_back("the player C:\\fobba.exe is a damaged or truncated program: a resource lies past the end of "
                     "the file");
  // Guards against a loop over next to nothing. Seven messages are written by hand, so at least 19
  // must have come from the tables and sources.
  ASSERT_GT(messages.size(), 25u);
  for (const std::string& message : messages) {
    std::string french = messageInFrench(message);
    // The first search finds a message that was not recognised at all, the other two find English
    // words left inside one that was translated in part.
    EXPECT_EQ(french.find("quizpack signale"), std::string::npos) << message;
    EXPECT_EQ(french.find("warning"), std::string::npos) << message;
    EXPECT_EQ(french.find("another"), std::string::npos) << message;
  }
  // The place is carried over as it stands, while the column name and the rule after it are both
  // translated. French also puts a space before the colon.
  EXPECT_EQ(messageInFrench("classe.csv:2: answer: an answer cannot be empty"),
            u8"classe.csv:2 : r\u00E9ponse : la r\u00E9ponse ne peut pas \u00EAtre vide");
  EXPECT_EQ(messageInFrench("C:\\q\\x.exe: cannot be replaced (error 32); another program (an antivirus, or the quiz "
                            "still running) may have it open: close it or try again in a moment"),
            u8"C:\\q\\x.exe : ce fichier ne peut pas \u00EAtre remplac\u00E9 (erreur 32) ; un autre programme (un "
            u8"antivirus, ou le quiz encore ouvert) l\u2019utilise peut-\u00EAtre : fermez-le ou r\u00E9essayez dans un "
            u8"instant");
  // A picture too large to reduce says what to do, in French from end to end.
  EXPECT_EQ(problemInFrench("'scan.png' cannot be decoded as a picture: 4960 x 7016 pixels: too large to reduce "
                            "within memory; save it as JPEG or reduce it below 4000 x 4000 pixels"),
            u8"\u00AB scan.png \u00BB est trop grande (4960 x 7016 pixels) pour \u00EAtre r\u00E9duite : "
            u8"enregistrez-la en JPEG ou r\u00E9duisez-la \u00E0 moins de 4000 x 4000 pixels");
  // problemInFrench takes the problem without its place. The general phrase about decoding gives
  // way to the actual cause, and both sizes are carried over unchanged.
  EXPECT_EQ(problemInFrench("'p.jpg' cannot be decoded as a picture: 24001 x 100 pixels, larger than the 24000 x "
                            "24000 that quizpack takes"),
            u8"\u00AB p.jpg \u00BB est trop grande (24001 x 100 pixels) : r\u00E9duisez-la \u00E0 moins de 24000 x "
            u8"24000 pixels");
  // The noun decides the article: a sound is "un son", while the photo in the next check is "une
  // photo".
  EXPECT_EQ(problemInFrench("'chant.m4a' is an M4A sound (MPEG-4 audio), not an AVI or MP4 video"),
            u8"\u00AB chant.m4a \u00BB est un son M4A (audio MPEG-4), pas une vid\u00E9o AVI ou MP4");
  EXPECT_EQ(problemInFrench("'IMG_0042.HEIC' is an HEIC photo, not a BMP, GIF, JPEG or PNG picture"),
            u8"\u00AB IMG_0042.HEIC \u00BB est une photo HEIC, pas une image BMP, GIF, JPEG ou PNG");
  // The place holds two colons, one after the drive letter and one before the line number, and
  // both must survive. The limit is 100 * 1024 * 1024 = 104857600 bytes, and MB becomes Mo.
  EXPECT_EQ(messageInFrench("C:\\q\\v.quiz:8: 'film.mp4' is 314572800 bytes, more than a media file may be (at most "
                            "104857600 bytes, 100 MB)"),
            u8"C:\\q\\v.quiz:8 : \u00AB film.mp4 \u00BB fait 314572800 octets, plus qu\u2019un fichier m\u00E9dia ne "
            u8"peut faire (au plus 104857600 octets, 100 Mo)");
  // Here the place has no line number, so the byte count follows the file name directly and must
  // not be taken for one.
  EXPECT_EQ(messageInFrench("C:\\classe.csv: 1073741825 bytes, more than a table may be (at most 4194304 bytes, 4 MB)"),
            u8"C:\\classe.csv : 1073741825 octets, plus qu\u2019un tableur ne peut faire (au plus 4194304 octets, 4 Mo)");
  // The row limit appears twice in the French sentence, and the line number stays with the place.
  EXPECT_EQ(messageInFrench("classe.csv:10001: more than 10000 rows, more than a table may hold"),
            u8"classe.csv:10001 : plus de 10000 lignes : un tableur import\u00E9 en garde au plus 10000");
  // Why a write failed, as found out: each cause in French, the folder named.
  EXPECT_EQ(messageInFrench("C:\\classe\\x.exe: cannot be replaced (error 5); you may not write in the folder "
                            "C:\\classe"),
            u8"C:\\classe\\x.exe : ce fichier ne peut pas \u00EAtre remplac\u00E9 (erreur 5) : vous n\u2019avez pas le "
            u8"droit d\u2019\u00E9crire dans le dossier \u00AB C:\\classe \u00BB (demandez-le \u00E0 qui g\u00E8re les "
            u8"ordinateurs, ou choisissez un autre dossier)");
  // The suffixes are the constants themselves, not copies, so a new wording is tested at once.
  // Each names a known cause: the English must be gone, and the French must not say "peut-être",
  // as it does for the message that only supposes another program.
  for (const char* cause : {heldByProgramSuffix, readOnlySuffix, diskFullSuffix, pathTooLongSuffix}) {
    const std::string french = messageInFrench(std::string("C:\\q\\x.exe: cannot be replaced (error 32)") + cause);
    EXPECT_EQ(french.find("quizpack signale"), std::string::npos) << cause;
    EXPECT_EQ(french.find(cause), std::string::npos) << french;
    EXPECT_EQ(french.find("peut-\u00EAtre"), std::string::npos) << french;
  }
  // An unknown message is passed on in its own words behind this prefix, so nothing is lost to the
  // user. The searches for "quizpack signale" above rely on that prefix.
  EXPECT_EQ(messageInFrench("something new"), u8"quizpack signale : something new");
}

}  // namespace
