/*
 * Turns the English messages of quizpack and of the editor's checks into French for the teacher,
 * by matching them against a table of regular expressions whose captures fill the French
 * sentences. problemInFrench takes a bare message; messageInFrench takes a whole output line, cuts
 * the failure cause from its end, looks for the message behind its place and its warning mark, and
 * joins the French pieces again. The table holds the exact wording of the messages, so one that is
 * reworded at its source no longer matches and is shown in English.
 */
#include "problem_texts.h"

#include <iterator>
#include <utility>
#include <regex>
#include <vector>

#include "program_resources.h"

namespace {

// One message and its French. Entries are tried from the top and the first that fits wins, so a
// special case must stand above a general one: the two "cannot be decoded as a picture" entries
// with pixel sizes come before the one that takes any detail. Both strings are UTF-8 in plain
// char, which u8 literals give up to C++17; from C++20 on they are char8_t and no longer convert.
struct Translation {
  // An ECMAScript regular expression, the default of std::regex. Parentheses, bars and plus signs
  // that belong to the message are escaped with two backslashes in the source, while bare
  // parentheses capture. The compiler does not see a wrong escape: it throws std::regex_error when
  // patterns() first runs, or the entry just never fits.
  const char* pattern;  // quizpack's message, whole
  // A capture may be used twice or left out: "more than 40 questions" gives "plus de 40 questions
  // : un quiz en garde au plus 40", and the refusal to write over an input file uses $1 and $3 but
  // not $2. A dollar sign meant as itself has to be written $$.
  const char* french;   // $1, $2... stand for what the pattern captured
};

// The words of quizpack_core (quiz_source.cpp, quiz_compiler.cpp, media_type.cpp).
const Translation translations[] = {
    {"the text is (\\d+) bytes long in code page 1252; at most (\\d+) fit",
     u8"texte trop long : $1 caract\u00E8res, le quiz en garde au plus $2"},
    {"a text cannot hold '\\|': the quiz text uses it between its fields",
     u8"le caract\u00E8re \u00AB | \u00BB ne peut pas figurer dans un texte du quiz"},
    {"'(.*)' \\((U\\+[0-9A-F]+)\\) is not in code page 1252, which the player uses",
     u8"\u00AB $1 \u00BB ($2) ne peut pas \u00EAtre affich\u00E9 par le quiz (il n'est pas dans Windows-1252)"},
    {"control character (U\\+[0-9A-F]+) in the text", u8"caract\u00E8re de contr\u00F4le $1 dans le texte"},
    {"a (text|code) cannot hold CR or LF", u8"un texte ne peut pas contenir de retour \u00E0 la ligne"},
    {"the text is not valid UTF-8", u8"le texte n'est pas de l'UTF-8 valide"},
    {"more than (\\d+) questions", u8"plus de $1 questions : un quiz en garde au plus $1"},
    {"the source has no 'title:'", u8"le quiz n'a pas de titre"},
    {"the title is empty", u8"le quiz n'a pas de titre : les \u00E9l\u00E8ves verraient une fen\u00EAtre sans nom"},
    {"the quiz has no question", u8"le quiz n'a aucune question : ajoutez-en avec Ajouter"},
    {"the question has no picture", u8"la question n'a pas d'image : les \u00E9l\u00E8ves verraient une case vide"},
    {"the question has no sound", u8"la question n'a pas de son : les \u00E9l\u00E8ves n'auraient rien \u00E0 \u00E9couter"},
    {"the question has no video", u8"la question n'a pas de vid\u00E9o : les \u00E9l\u00E8ves n'auraient rien \u00E0 regarder"},
    {"a text layout shows no hint: 'hints:' needs 'layout: pictures', 'sound' or 'video'",
     u8"la disposition texte ne montre pas d'indice : choisissez \u00AB aucun \u00BB, ou la disposition images, son ou vid\u00E9o"},
    {"answer pictures need 'layout: pictures'",
     u8"les images-r\u00E9ponses demandent la disposition images : choisissez \u00AB texte \u00BB ou \u00AB tous \u00E0 la fin \u00BB"},
    {"the question has no 'answer:'", u8"la question n'a pas de r\u00E9ponse"},
    {"the question has no 'answer2:' \\('answers: 2'\\)",
     u8"la question n'a pas de seconde r\u00E9ponse (deux r\u00E9ponses par question)"},
    {"an answer cannot be empty", u8"la r\u00E9ponse ne peut pas \u00EAtre vide"},
    {"an empty spelling: each '\\|' stands between two spellings of the answer",
     u8"une orthographe vide : chaque \u00AB | \u00BB s\u00E9pare deux orthographes accept\u00E9es de la r\u00E9ponse"},
    {"the spellings are (\\d+) bytes long together in code page 1252; at most (\\d+) fit",
     u8"orthographes trop longues : $1 caract\u00E8res en tout, le quiz en garde au plus $2"},
    {"accents must be graded or optional", u8"accents : \u00AB graded \u00BB ou \u00AB optional \u00BB"},
    {"apostrophes must be exact or alike", u8"apostrophes : \u00AB exact \u00BB ou \u00AB alike \u00BB"},
    {"alternatives must be '\\|', the sign between the spellings of an answer",
     u8"alternatives : seul \u00AB | \u00BB, entre les orthographes d'une r\u00E9ponse"},
    {"a file name is missing", u8"il manque un nom de fichier"},
    {"the source is Windows-1252 text \\(Notepad's ANSI\\), not UTF-8: it is read as Windows-1252; save it as UTF-8",
     u8"la source est en Windows-1252 (l\u2019\u00AB ANSI \u00BB du Bloc-notes), pas en UTF-8 : elle est lue ainsi ; "
     u8"enregistrez-la en UTF-8"},
    // The editor's warnings (quiz_problems.cpp).
    {"the text after ' #' is part of the question",
     u8"le texte apr\u00E8s \u00AB # \u00BB fait partie de la question"},
    {"the text after ' #' is part of the answer",
     u8"le texte apr\u00E8s \u00AB # \u00BB fait partie de la r\u00E9ponse"},
    {"the text after ' #' is part of the code",
     u8"le texte apr\u00E8s \u00AB # \u00BB fait partie du code"},
    {"the question is the same as question (\\d+) \\(text, answers, picture\\)",
     u8"la question est identique \u00E0 la question $1 (texte, r\u00E9ponses, image)"},
    {"media file '(.*)' not found", u8"le fichier \u00AB $1 \u00BB est introuvable"},
    {"media file '(.*)' cannot be read", u8"le fichier \u00AB $1 \u00BB ne peut pas \u00EAtre lu"},
    {"'(.*)' is not a BMP, GIF, JPEG or PNG picture",
     u8"\u00AB $1 \u00BB n'est pas une image BMP, GIF, JPEG ou PNG"},
    {"'(.*)' is not an MP3 sound", u8"\u00AB $1 \u00BB n'est pas un son MP3"},
    {"'(.*)' is not an AVI or MP4 video", u8"\u00AB $1 \u00BB n'est pas une vid\u00E9o AVI ou MP4"},
    {"'(.*)' cannot be decoded as a picture: (\\d+) x (\\d+) pixels: too large to reduce within memory; save it as "
     "JPEG or reduce it below (\\d+) x (\\d+) pixels",
     u8"\u00AB $1 \u00BB est trop grande ($2 x $3 pixels) pour \u00EAtre r\u00E9duite : enregistrez-la en JPEG ou "
     u8"r\u00E9duisez-la \u00E0 moins de $4 x $5 pixels"},
    {"'(.*)' cannot be decoded as a picture: (\\d+) x (\\d+) pixels, larger than the (\\d+) x (\\d+) that quizpack "
     "takes",
     u8"\u00AB $1 \u00BB est trop grande ($2 x $3 pixels) : r\u00E9duisez-la \u00E0 moins de $4 x $5 pixels"},
    // What the file is, when its brands say it (media_type.cpp).
    {"'(.*)' is an M4A sound \\(MPEG-4 audio\\), not an AVI or MP4 video",
     u8"\u00AB $1 \u00BB est un son M4A (audio MPEG-4), pas une vid\u00E9o AVI ou MP4"},
    {"'(.*)' is an M4A sound \\(MPEG-4 audio\\), not an MP3 sound",
     u8"\u00AB $1 \u00BB est un son M4A (audio MPEG-4), pas un son MP3"},
    {"'(.*)' is an M4A sound \\(MPEG-4 audio\\), not a BMP, GIF, JPEG or PNG picture",
     u8"\u00AB $1 \u00BB est un son M4A (audio MPEG-4), pas une image BMP, GIF, JPEG ou PNG"},
    {"'(.*)' is an HEIC photo, not an AVI or MP4 video",
     u8"\u00AB $1 \u00BB est une photo HEIC, pas une vid\u00E9o AVI ou MP4"},
    {"'(.*)' is an HEIC photo, not an MP3 sound", u8"\u00AB $1 \u00BB est une photo HEIC, pas un son MP3"},
    {"'(.*)' is an HEIC photo, not a BMP, GIF, JPEG or PNG picture",
     u8"\u00AB $1 \u00BB est une photo HEIC, pas une image BMP, GIF, JPEG ou PNG"},
    {"'(.*)' is an AVIF picture, not an AVI or MP4 video",
     u8"\u00AB $1 \u00BB est une image AVIF, pas une vid\u00E9o AVI ou MP4"},
    {"'(.*)' is an AVIF picture, not an MP3 sound", u8"\u00AB $1 \u00BB est une image AVIF, pas un son MP3"},
    {"'(.*)' is an AVIF picture, not a BMP, GIF, JPEG or PNG picture",
     u8"\u00AB $1 \u00BB est une image AVIF, pas une image BMP, GIF, JPEG ou PNG"},
    {"'(.*)' is a QuickTime video \\(MOV\\), not an AVI or MP4 video",
     u8"\u00AB $1 \u00BB est une vid\u00E9o QuickTime (MOV), pas une vid\u00E9o AVI ou MP4"},
    {"'(.*)' is a QuickTime video \\(MOV\\), not an MP3 sound",
     u8"\u00AB $1 \u00BB est une vid\u00E9o QuickTime (MOV), pas un son MP3"},
    {"'(.*)' is a QuickTime video \\(MOV\\), not a BMP, GIF, JPEG or PNG picture",
     u8"\u00AB $1 \u00BB est une vid\u00E9o QuickTime (MOV), pas une image BMP, GIF, JPEG ou PNG"},
    // Files larger than quizpack reads (bounded_read.cpp, csv_reader.cpp).
    {"'(.*)' is (\\d+) bytes, more than a media file may be \\(at most (\\d+) bytes, (\\d+) MB\\)",
     u8"\u00AB $1 \u00BB fait $2 octets, plus qu\u2019un fichier m\u00E9dia ne peut faire (au plus $3 octets, $4 Mo)"},
    {"(.*): (\\d+) bytes, more than a quiz source may be \\(at most (\\d+) bytes, (\\d+) MB\\)",
     u8"$1 : $2 octets, plus qu\u2019une source de quiz ne peut faire (au plus $3 octets, $4 Mo)"},
    {"(.*): (\\d+) bytes, more than a table may be \\(at most (\\d+) bytes, (\\d+) MB\\)",
     u8"$1 : $2 octets, plus qu\u2019un tableur ne peut faire (au plus $3 octets, $4 Mo)"},
    {"more than (\\d+) rows, more than a table may hold",
     u8"plus de $1 lignes : un tableur import\u00E9 en garde au plus $1"},
    {"'(.*)' cannot be decoded as a picture: (.*)",
     u8"\u00AB $1 \u00BB ne peut pas \u00EAtre lu comme une image (d\u00E9tail : $2)"},
    // The rest of the source's rules (quiz_source.cpp).
    {"a text layout shows no hint: 'hints:' needs 'layout: pictures', 'sound' or 'video'",
     u8"la disposition texte ne montre pas d\u2019indice : choisissez images, son ou vid\u00E9o"},
    {"answer pictures need 'layout: pictures'", u8"les images-r\u00E9ponses demandent la disposition images"},
    {"a text layout asks for one answer per question; 'answer2' is never asked",
     u8"la disposition texte demande une seule r\u00E9ponse : la seconde n\u2019est jamais pos\u00E9e"},
    {"layout must be text, pictures, sound or video",
     u8"la disposition doit \u00EAtre texte, images, son ou vid\u00E9o (text, pictures, sound, video)"},
    {"answers must be 1 or 2", u8"le nombre de r\u00E9ponses par question doit \u00EAtre 1 ou 2"},
    {"hints must be none, picture, text, both or all",
     u8"les indices doivent \u00EAtre aucun, image, texte, les deux ou tous (none, picture, text, both, all)"},
    {"background must be three numbers from 0 to 255: red green blue",
     u8"la couleur de fond doit \u00EAtre trois nombres de 0 \u00E0 255 : rouge vert bleu"},
    {"unknown key '(.*)'", u8"cl\u00E9 inconnue \u00AB $1 \u00BB"},
    {"'(.*)' belongs to the header, before the first question",
     u8"\u00AB $1 \u00BB appartient \u00E0 l\u2019en-t\u00EAte, avant la premi\u00E8re question"},
    {"'(.*)' comes before the first 'question:'", u8"\u00AB $1 \u00BB vient avant la premi\u00E8re question"},
    {"'(.*)' is given twice for this question", u8"\u00AB $1 \u00BB est donn\u00E9 deux fois pour cette question"},
    {"'(.*)' is given twice", u8"\u00AB $1 \u00BB est donn\u00E9 deux fois"},
    {"'answer2' needs 'answers: 2'", u8"la seconde r\u00E9ponse demande deux r\u00E9ponses par question"},
    {"'hint' needs 'hints: text', 'both' or 'all'",
     u8"l\u2019indice demande des indices texte, les deux ou tous"},
    {"'media' needs 'layout: pictures', 'sound' or 'video'",
     u8"le m\u00E9dia demande la disposition images, son ou vid\u00E9o"},
    {"'answer-picture' needs 'layout: pictures' and 'hints: picture' or 'both'",
     u8"l\u2019image-r\u00E9ponse demande la disposition images et des indices image ou les deux"},
    {"expected 'key: value'", u8"ligne incompr\u00E9hensible : \u00AB cl\u00E9: valeur \u00BB attendu"},
    // Building the quiz (quiz_compiler.cpp, program_resources.cpp, file_output.h).
    {"(.*): cannot be read", u8"$1 : ce fichier ne peut pas \u00EAtre lu"},
    {"(.*): cannot be written", u8"$1 : ce fichier ne peut pas \u00EAtre \u00E9crit"},
    {"(.*): cannot be written; the folder is left as it was",
     u8"$1 : ce fichier ne peut pas \u00EAtre \u00E9crit ; le dossier est rest\u00E9 tel quel"},
    {"(.*): the quiz text \\((\\d+) bytes\\) is too long to pack into (\\d+) bytes",
     u8"$1 : le texte du quiz ($2 octets) est trop long pour tenir dans $3 octets"},
    {"(.*): the codes are too long to pack", u8"$1 : les codes sont trop longs"},
    {"(.*): cannot write resources \\(error (\\d+)\\)(.*)",
     u8"$1 : le quiz ne peut pas y \u00EAtre \u00E9crit (erreur $2)$3"},
    {"(.*): cannot save the resources \\(error (\\d+)\\)(.*)",
     u8"$1 : le quiz ne peut pas y \u00EAtre enregistr\u00E9 (erreur $2)$3"},
    {"(.*): cannot write its checksum \\(error (\\d+)\\)(.*)",
     u8"$1 : le quiz ne peut pas y \u00EAtre termin\u00E9 (erreur $2)$3"},
    {"(.*): cannot be replaced \\(error (\\d+)\\)(.*)",
     u8"$1 : ce fichier ne peut pas \u00EAtre remplac\u00E9 (erreur $2)$3"},
    {"cannot copy the player (.*) beside (.*) \\(error (\\d+)\\)(.*)",
     u8"le lecteur $1 ne peut pas \u00EAtre copi\u00E9 \u00E0 c\u00F4t\u00E9 de $2 (erreur $3)$4"},
    {"cannot open the player (.*) \\(error (\\d+)\\)", u8"le lecteur $1 ne peut pas \u00EAtre ouvert (erreur $2)"},
    {"(.*): cannot be opened as a program \\(error (\\d+)\\)",
     u8"$1 : ce fichier n\u2019est pas un programme lisible (erreur $2)"},
    {"(.*): cannot be opened as a program", u8"$1 : ce fichier n\u2019est pas un programme lisible"},
    {"(.*): cannot be opened as a program: the file is empty",
     u8"$1 : ce fichier n\u2019est pas un programme lisible : il est vide"},
    {"(.*): damaged or truncated program: (.*)", u8"$1 : programme ab\u00EEm\u00E9 ou tronqu\u00E9 (d\u00E9tail : $2)"},
    {"(.*): cannot be opened as a quiz program or quiz file \\(error (\\d+)\\)",
     u8"$1 : ce fichier n\u2019est ni un quiz lisible ni un fichier de quiz (erreur $2)"},
    {"(.*): cannot be opened as a quiz program or quiz file",
     u8"$1 : ce fichier n\u2019est ni un quiz lisible ni un fichier de quiz"},
    {"(.*): cannot be opened as a quiz program or quiz file: the file is empty",
     u8"$1 : ce fichier n\u2019est ni un quiz lisible ni un fichier de quiz : il est vide"},
    {"(.*): damaged or truncated quiz file: (.*)",
     u8"$1 : fichier de quiz ab\u00EEm\u00E9 ou tronqu\u00E9 (d\u00E9tail : $2)"},
    {"(.*): a quiz file made by a newer version of Fobba \\(quiz file version (\\d+)\\)",
     u8"$1 : ce fichier de quiz a \u00E9t\u00E9 fait par une version plus r\u00E9cente de Fobba (version $2 du "
     u8"format) : installez la derni\u00E8re version de Fobba"},
    {"the player (.*) is a damaged or truncated program: a resource lies past the end of the file",
     u8"le lecteur $1 est ab\u00EEm\u00E9 ou tronqu\u00E9 : une ressource d\u00E9passe la fin du fichier"},
    {"(.*): refused, it is the same file as the (.*) (.*): nothing was written",
     u8"$1 : refus\u00E9, c\u2019est le m\u00EAme fichier que $3 : rien n\u2019a \u00E9t\u00E9 \u00E9crit"},
    // Spreadsheets (csv_reader.cpp, table_text.cpp, table_import.cpp).
    {"a quoted field goes on after its closing quote: a quote inside it is written twice",
     u8"une cellule entre guillemets continue apr\u00E8s son guillemet fermant : un guillemet \u00E0 "
     u8"l\u2019int\u00E9rieur s\u2019\u00E9crit deux fois"},
    {"a quoted field is not closed: its closing quote is missing",
     u8"une cellule entre guillemets n\u2019est pas ferm\u00E9e : il manque son guillemet fermant"},
    {"byte (0x[0-9A-F]+) is neither UTF-8 nor a character of Windows-1252",
     u8"l\u2019octet $1 n\u2019est ni de l\u2019UTF-8 ni un caract\u00E8re de Windows-1252"},
    {"the table is UTF-16 text: save it as CSV \\(UTF-8 or Windows-1252\\)",
     u8"le tableur est en UTF-16 : enregistrez-le en CSV (UTF-8 ou Windows-1252)"},
    {"the table says it is UTF-8 but this line is not",
     u8"le tableur se dit en UTF-8 mais cette ligne ne l\u2019est pas"},
    {"the table is empty: its first row names the columns",
     u8"le tableur est vide : sa premi\u00E8re ligne doit nommer les colonnes"},
    {"the table has no 'question' column \\(nor 'answer'\\): its first row names the columns",
     u8"le tableur n\u2019a pas de colonne \u00AB Question \u00BB (ni \u00AB R\u00E9ponse \u00BB) : sa "
     u8"premi\u00E8re ligne doit nommer les colonnes"},
    {"the column '(.*)' is named twice \\(as '(.*)'\\)", u8"la colonne \u00AB $1 \u00BB est nomm\u00E9e deux fois"},
    {"unknown column '(.*)' is left out \\(the columns are .*\\)",
     u8"la colonne \u00AB $1 \u00BB est inconnue et n\u2019est pas reprise (les colonnes sont Question, "
     u8"R\u00E9ponse, R\u00E9ponse 2, Indice, Code, M\u00E9dia ou Image, Son, Vid\u00E9o, Image-r\u00E9ponse)"},
    {"the row has (\\d+) fields; the header names (\\d+): the others are left out",
     u8"la ligne a $1 cellules ; l\u2019en-t\u00EAte en nomme $2 : les autres ne sont pas reprises"},
    {"a text layout shows no hint: 'layout: pictures' is chosen, which shows them \\(--layout chooses another\\)",
     u8"la disposition texte ne montre pas d\u2019indice : la disposition images, qui les montre, est choisie"},
};

// Words of quizpack that stand before its messages.
constexpr const char* warningMark = "warning: ";
// Takes the place of the English mark that translatedWithMark removed. The space before the colon
// is French usage, and the joins in placeInFrench and messageInFrench write theirs alike.
constexpr const char* frenchWarningMark = u8"attention : ";
// Goes before a line that fits no entry, so that the teacher still reads what was said, in
// English. Only messageInFrench adds it; problemInFrench and causeInFrench give unknown text back
// bare.
constexpr const char* unknownMessage = u8"quizpack signale : ";
// Compared byte for byte with the end of a line, so it must change together with the text written
// there. It holds a ": " of its own ("open: close it"), one more reason to take it off before
// messageInFrench searches the line for places.
constexpr const char* heldSuffix =
    "; another program (an antivirus, or the quiz still running) may have it open: close it or try again in a moment";
// Starts with a space because it is appended directly to a French sentence, while the English
// suffix begins at its semicolon.
constexpr const char* frenchHeldSuffix =
    u8" ; un autre programme (un antivirus, ou le quiz encore ouvert) l\u2019utilise peut-\u00EAtre : fermez-le ou "
    u8"r\u00E9essayez dans un instant";

// Compiled once: the problems list is rebuilt as the teacher types.
const std::vector<std::regex>& patterns() {
  // Built at the first call, which the language makes thread-safe, and kept until the program
  // ends. If one pattern is malformed, the exception leaves the variable uninitialised and the
  // next call tries and fails again: a single bad entry stops all lookups in the table, not just
  // its own.
  static const std::vector<std::regex> compiled = [] {
    std::vector<std::regex> all;
    // Keeps the table's order and skips nothing, because translated reads entry k of both lists as
    // one pair.
    for (const Translation& translation : translations) all.emplace_back(translation.pattern);
    return all;
  }();
  return compiled;
}

// Looks up a message that has no mark, place or cause around it. french is written only on
// success, so after a false the caller can try another piece of the line with the same string. The
// search is linear: a message that fits nothing costs one match per entry, and messageInFrench
// repeats that for each place where it cuts a line.
bool translated(const std::string& message, std::string& french) {
  for (size_t k = 0; k < std::size(translations); ++k) {
    std::smatch found;
    // The whole message must fit, not a part of it, which keeps apart entries where one is the
    // beginning of another, such as "cannot be opened as a program" and the same words with ": the
    // file is empty". found points into message, which therefore has to live until format is done.
    if (std::regex_match(message, found, patterns()[k])) {
      // Captured text goes in as it is, so a dollar sign in a file name is not read as a capture.
      // For "media file 'son.mp3' not found", $1 is son.mp3 and the result is "le fichier «
      // son.mp3 » est introuvable".
      french = found.format(translations[k].french);
      return true;
    }
  }
  return false;
}

// "warning: MESSAGE" in French, or false.
bool translatedWithMark(const std::string& message, std::string& french) {
  // Nine characters, the space included, so that what follows is the message proper. A message
  // shorter than the mark compares unequal, without an exception.
  size_t mark = std::char_traits<char>::length(warningMark);
  if (message.compare(0, mark, warningMark) == 0 && translated(message.substr(mark), french)) {
    french = frenchWarningMark + french;
    return true;
  }
  // Reached without a mark, and also when the mark is there but the rest is unknown. The message
  // is then tried as it stands, and a false sends messageInFrench on to its next cut.
  return translated(message, french);
}

// "TABLE:5: answer" said "TABLE:5: r\u00E9ponse": the source key a cell became.
std::string placeInFrench(const std::string& place) {
  static const std::pair<const char*, const char*> keys[] = {
      {"answer", u8"r\u00E9ponse"}, {"answer2", u8"r\u00E9ponse 2"}, {"hint", u8"indice"},
      {"media", u8"m\u00E9dia"},    {"answer-picture", u8"image-r\u00E9ponse"}};
  // The last ": " parts the key from what comes before. In "TABLE:5: answer" it is at position 7,
  // so the key is "answer" and the result "TABLE:5 : réponse". The colon inside "TABLE:5", or
  // after a drive letter, has no space behind it, so a place without a key comes back unchanged.
  size_t colon = place.rfind(": ");
  if (colon == std::string::npos) return place;
  std::string key = place.substr(colon + 2);
  // No break is needed, because none of the French words is also an English key: a key once
  // replaced is not replaced again. A new pair must keep to this. A key that is not listed stays
  // as it is.
  for (const auto& [english, french] : keys) {
    if (key == english) key = french;
  }
  return place.substr(0, colon) + " : " + key;
}

}  // namespace

// For a message that stands alone, as the preview box takes it from the problems list: no place,
// mark or cause is looked for, and a message with one of them in front or behind may not fit its
// entry. Unknown text comes back unchanged.
std::string problemInFrench(const std::string& message) {
  std::string french;
  return translated(message, french) ? french : message;
}

namespace {

// What writeFailureCause found, in French: each suffix ends the message; the
// folder's name follows the first one.
const std::pair<const char*, const char*> causes[] = {
    {heldSuffix, frenchHeldSuffix},
    {heldByProgramSuffix,
     u8" ; un autre programme l\u2019a ouvert (le quiz lui-m\u00EAme, s\u2019il tourne encore, ou un antivirus) : "
     u8"fermez-le ou r\u00E9essayez dans un instant"},
    {readOnlySuffix,
     u8" ; le fichier est en lecture seule : d\u00E9cochez \u00AB Lecture seule \u00BB dans ses propri\u00E9t\u00E9s"},
    {diskFullSuffix, u8" ; le disque est plein : faites-y de la place ou enregistrez ailleurs"},
    {pathTooLongSuffix,
     u8" ; le chemin est plus long que Windows ne l\u2019accepte (259 caract\u00E8res) : choisissez un nom ou un "
     u8"dossier plus court"},
};

}  // namespace

std::string causeInFrench(const std::string& suffix) {
  const size_t folder = std::char_traits<char>::length(folderRefusesSuffix);
  // The folder's name follows this constant, so only the beginning is compared, and the rest is
  // set between the French quotation marks. The causes in the list have no such variable part and
  // are compared whole.
  if (suffix.compare(0, folder, folderRefusesSuffix) == 0) {
    return u8" : vous n\u2019avez pas le droit d\u2019\u00E9crire dans le dossier \u00AB " + suffix.substr(folder) +
           u8" \u00BB (demandez-le \u00E0 qui g\u00E8re les ordinateurs, ou choisissez un autre dossier)";
  }
  for (const auto& [english, french] : causes) {
    if (suffix == english) return french;
  }
  // An unknown cause stays in English rather than being lost. A suffix that comes from splitCause
  // does not get here, since both functions go by the same constants.
  return suffix;
}

namespace {

// The message without its cause's suffix, and the suffix; false when it has none.
bool splitCause(const std::string& line, std::string& message, std::string& suffix) {
  // Searched anywhere in the line, since the folder's name behind it has no fixed length. All from
  // here to the end becomes the suffix, the form that causeInFrench expects.
  size_t at = line.find(folderRefusesSuffix);
  if (at != std::string::npos) {
    message = line.substr(0, at);
    suffix = line.substr(at);
    return true;
  }
  for (const auto& cause : causes) {
    const size_t length = std::char_traits<char>::length(cause.first);
    // Only the end of the line counts, and the line must be longer than the suffix, so that some
    // message is left. With a message of 30 characters and a suffix of 40, the 40 characters from
    // position 30 are compared. The length is tested first because the unsigned subtraction would
    // wrap on a shorter line.
    if (line.size() > length && line.compare(line.size() - length, length, cause.first) == 0) {
      message = line.substr(0, line.size() - length);
      suffix = cause.first;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string messageInFrench(const std::string& line) {
  std::string message, suffix;
  // The cause goes first: entries that end in (.*) would otherwise take it in and leave it in
  // English inside the French sentence. For "a.exe: cannot be replaced (error 32)" followed by
  // heldSuffix, the inner call translates the message, and the French cause is joined on without a
  // separator, as it brings its own. Each call must shorten the line, so a suffix constant must
  // not be empty: the recursion would not end.
  if (splitCause(line, message, suffix)) return messageInFrench(message) + causeInFrench(suffix);
  std::string french;
  // The whole line is tried before any cut, because many entries begin with a file name and ": "
  // themselves. Cut at its colon, "a.exe: cannot be read" would leave "cannot be read", which fits
  // no entry.
  if (translatedWithMark(line, french)) return french;
  // "TABLE:5: message", "TABLE:5: answer: message": the place is kept as it is.
  for (size_t colon = line.find(": "); colon != std::string::npos; colon = line.find(": ", colon + 2)) {
    // Cuts go from left to right, so the longest message is tried first and one with its own ": "
    // is found whole. "TABLE:5: answer: an answer cannot be empty" fits nothing after the first ":
    // " but does after the second; the place "TABLE:5: answer" then gives "TABLE:5 : réponse : la
    // réponse ne peut pas être vide". A warning mark between place and message is translated along
    // with the message.
    if (translatedWithMark(line.substr(colon + 2), french)) return placeInFrench(line.substr(0, colon)) + " : " + french;
  }
  // When a cause was split off, the outer call still adds it in French, so an unknown message with
  // a known cause reads half in English and half in French.
  return unknownMessage + line;
}

// Gives one French line for each line received, in the same order: nothing is merged or dropped,
// unknown lines included, and an empty list gives an empty list.
std::vector<std::string> messagesInFrench(const std::vector<std::string>& lines) {
  std::vector<std::string> french;
  for (const std::string& line : lines) french.push_back(messageInFrench(line));
  return french;
}
