#include "problem_texts.h"

#include <iterator>
#include <regex>
#include <vector>

namespace {

struct Translation {
  const char* pattern;  // quizpack's message, whole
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
    {"a file name is missing", u8"il manque un nom de fichier"},
    {"media file '(.*)' not found", u8"le fichier \u00AB $1 \u00BB est introuvable"},
    {"media file '(.*)' cannot be read", u8"le fichier \u00AB $1 \u00BB ne peut pas \u00EAtre lu"},
    {"'(.*)' is not a BMP, GIF, JPEG or PNG picture",
     u8"\u00AB $1 \u00BB n'est pas une image BMP, GIF, JPEG ou PNG"},
    {"'(.*)' is not an MP3 sound", u8"\u00AB $1 \u00BB n'est pas un son MP3"},
    {"'(.*)' is not an AVI video", u8"\u00AB $1 \u00BB n'est pas une vid\u00E9o AVI"},
    {"'(.*)' cannot be decoded as a picture: (.*)",
     u8"\u00AB $1 \u00BB ne peut pas \u00EAtre lu comme une image ($2)"},
};

// Compiled once: the problems list is rebuilt as the teacher types.
const std::vector<std::regex>& patterns() {
  static const std::vector<std::regex> compiled = [] {
    std::vector<std::regex> all;
    for (const Translation& translation : translations) all.emplace_back(translation.pattern);
    return all;
  }();
  return compiled;
}

}  // namespace

std::string problemInFrench(const std::string& message) {
  for (size_t k = 0; k < std::size(translations); ++k) {
    std::smatch found;
    if (std::regex_match(message, found, patterns()[k])) return found.format(translations[k].french);
  }
  return message;
}
