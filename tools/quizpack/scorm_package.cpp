/*
 * Wraps a finished quiz page and a generated manifest in one zip. The title is not passed in:
 * makeScormPackage recovers it by unpacking and loading the compiled quiz text, while the identity
 * is computed from the packed quiz and codes texts. The page name serves both as the manifest's
 * href and as the zip entry, so the two agree.
 */
#include "scorm_package.h"

#include <filesystem>
#include <memory>

#include "codec/cp1252.h"
#include "played_quiz.h"
#include "quiz/quiz_identity.h"
#include "zip_writer.h"

namespace {

constexpr const char* manifestName = "imsmanifest.xml";

// XML 1.0 holds no control character but tab, line feed and carriage return.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  // Reading bytes as unsigned keeps those of multi-byte UTF-8 characters above 0x20, so they pass
  // through unchanged instead of being blanked as controls.
  for (unsigned char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F ? ' ' : static_cast<char>(c);
    }
  }
  return out;
}

// The letters of U+00C0 to U+00FF without their accents; '-' for the signs among them.
constexpr const char latinLetters[] = "AAAAAAACEEEEIIII" "DNOOOOO-OUUUUYTs" "aaaaaaaceeeeiiii" "dnooooo-ouuuuyty";

// Appends one code point as plain ASCII. U+00E9 gives index 0x29 in latinLetters, an 'e'; a code
// point that has no plain form becomes '-'.
void appendPlain(std::string& out, uint32_t c) {
  // These two ligatures lie outside the table's range and need two letters each, so they are
  // handled first.
  if (c == 0x152 || c == 0x153) {
    out += c == 0x152 ? "OE" : "oe";
    return;
  }
  char plain = c >= 0xC0 && c <= 0xFF ? latinLetters[c - 0xC0] : c < 0x80 ? static_cast<char>(c) : '-';
  const bool kept = (plain >= 'A' && plain <= 'Z') || (plain >= 'a' && plain <= 'z') || (plain >= '0' && plain <= '9') ||
                    plain == '_';
  if (kept) {
    // A hyphen is added only when the name does not already end in one, so a run of signs gives a
    // single '-'.
    out += plain;
  } else if (out.empty() || out.back() != '-') {
    out += '-';
  }
}

}  // namespace

// The identity is inserted unescaped, so it must hold nothing special to XML. The repeated
// identifiers are links: "default" must match the organization's identifier, and "identifierref"
// the resource's.
std::string scormManifest(const std::string& titleUtf8, const std::string& identity, const std::string& pageName) {
  const std::string title = xmlEscaped(titleUtf8.empty() ? "Quiz Fobba" : titleUtf8);
  const std::string page = xmlEscaped(pageName);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<manifest identifier=\"fobba-" + identity + "\" version=\"1.0\"\n"
         "    xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
         "    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\">\n"
         "  <metadata>\n"
         "    <schema>ADL SCORM</schema>\n"
         "    <schemaversion>1.2</schemaversion>\n"
         "  </metadata>\n"
         "  <organizations default=\"quiz-" + identity + "\">\n"
         "    <organization identifier=\"quiz-" + identity + "\">\n"
         "      <title>" + title + "</title>\n"
         "      <item identifier=\"item-" + identity + "\" identifierref=\"page-" + identity + "\" isvisible=\"true\">\n"
         "        <title>" + title + "</title>\n"
         "      </item>\n"
         "    </organization>\n"
         "  </organizations>\n"
         "  <resources>\n"
         "    <resource identifier=\"page-" + identity + "\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"" +
         page + "\">\n"
         "      <file href=\"" + page + "\"/>\n"
         "    </resource>\n"
         "  </resources>\n"
         "</manifest>\n";
}

// For "out/Été 2024 (b).zip" the stem is "Été 2024 (b)", the loop builds "Ete-2024-b-", and
// trimming the end hyphen gives "Ete-2024-b.html".
std::string packagePageName(const std::string& packagePath) {
  const std::string stem = std::filesystem::u8path(packagePath).stem().u8string();
  std::string name;
  for (size_t at = 0; at < stem.size();) {
    uint32_t c = 0;
    // A byte that does not decode counts as a sign, and stepping past it keeps the loop moving.
    if (!decodeUtf8(stem, at, c)) {
      c = '-';
      ++at;
    }
    appendPlain(name, c);
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  while (!name.empty() && name.front() == '-') name.erase(0, 1);
  return (name.empty() ? "quiz" : name) + ".html";
}

bool makeScormPackage(const std::string& page, const CompiledQuiz& quiz, const std::string& pageName,
                      std::string& archive, std::string& error) {
  QuizResources resources;
  unpackText(quiz.quizText.data(), quiz.quizText.size(), resources.quizText);
  auto content = std::make_unique<QuizContent>();
  loadPlayedQuiz(resources, *content);
  const std::string identity =
      quizIdentity(quiz.quizText.data(), quiz.quizText.size(), quiz.codesText.data(), quiz.codesText.size());
  // The loaded title is Windows-1252, while the manifest declares UTF-8, hence the conversion
  // before escaping.
  const std::string manifest = scormManifest(utf8FromCp1252(content->title), identity, pageName);
  return makeZip({{manifestName, manifest}, {pageName, page}}, archive, error);
}
