/*
 * Builds, recognises and converts file names and paths by string work alone, without asking the
 * file system. The results names share one pattern: stemOf removes the ending, then a user after "
 * - " or a part in brackets is added, then ".txt". isOwnAnswersName recognises names by that same
 * pattern, so a change to how they are built must be matched in isBracketedName. User and computer
 * names go through fileNamePart both when building and when recognising.
 */
#include "judging/results_names.h"

#include <cstdio>

#include "codec/fnv1a.h"

namespace {

constexpr size_t namePartLimit = 64;

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// Folds a to z only, so an accented letter matches only itself in the same case.
char16_t foldedAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool startsWithFolded(const std::u16string& text, const char* start) {
  const std::u16string wanted = ascii(start);
  if (text.size() < wanted.size()) return false;
  for (size_t i = 0; i < wanted.size(); ++i)
    if (foldedAscii(text[i]) != foldedAscii(wanted[i])) return false;
  return true;
}

bool endsWithFolded(const std::u16string& text, const char* end) {
  const std::u16string wanted = ascii(end);
  if (text.size() < wanted.size()) return false;
  const size_t from = text.size() - wanted.size();
  for (size_t i = 0; i < wanted.size(); ++i)
    if (foldedAscii(text[from + i]) != foldedAscii(wanted[i])) return false;
  return true;
}

// "QUIZ" of "QUIZ.txt"; a name made by the three-letter rule always ends in txt.
std::u16string stemOf(const std::u16string& resultsName) {
  std::u16string stem = resultsName;
  // The ending matches in either case and one dot at most goes with it: "QUIZ.TXT" gives "QUIZ",
  // "QUIZ..txt" gives "QUIZ.".
  if (endsWithFolded(stem, "txt")) stem.resize(stem.size() - 3);
  if (!stem.empty() && stem.back() == u'.') stem.pop_back();
  return stem;
}

bool equalFolded(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldedAscii(a[i]) != foldedAscii(b[i])) return false;
  return true;
}

bool isBracketPart(const std::u16string& part) {
  return !part.empty() && part.find_first_of(u"()") == std::u16string::npos;
}

// "STEM (X).txt", or a copy of it, "STEM (X) (Y).txt", with X and Y not
// empty and without brackets.
bool isBracketedName(const std::u16string& name, const std::u16string& stem) {
  const std::u16string start = stem + u" (";
  const std::u16string end = u").txt";
  // Refuses empty brackets and keeps start and end from overlapping in the cuts below. For the
  // stem "QUIZ" they take 6 and 5 characters, so a match needs at least 12.
  if (name.size() <= start.size() + end.size()) return false;
  if (!equalFolded(name.substr(0, start.size()), start)) return false;
  if (!equalFolded(name.substr(name.size() - end.size()), end)) return false;
  const std::u16string inside = name.substr(start.size(), name.size() - start.size() - end.size());
  // For "QUIZ (PC-12) (2).txt", inside is "PC-12) (2" and splits into "PC-12" and "2". A third
  // pair would leave brackets in the second part, which isBracketPart refuses.
  const size_t copy = inside.find(u") (");
  if (copy == std::u16string::npos) return isBracketPart(inside);
  return isBracketPart(inside.substr(0, copy)) && isBracketPart(inside.substr(copy + 3));
}

bool unfitForFileName(char16_t c) {
  return c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
         c == u'>' || c == u'|';
}

}  // namespace

std::u16string pupilResultsName(const std::u16string& resultsName, const std::u16string& user) {
  return stemOf(resultsName) + u" - " + fileNamePart(user) + u".txt";
}

std::u16string otherComputerResultsName(const std::u16string& resultsName, const std::u16string& user,
                                        const std::u16string& computer) {
  return stemOf(resultsName) + u" - " + fileNamePart(user) + u" (" + fileNamePart(computer) + u").txt";
}

std::u16string resultsNameOfQuizFile(const std::u16string& fileName) {
  const size_t dot = fileName.find_last_of(u'.');
  // Only the last extension goes: "a.b.exe" gives "a.b.txt". A name whose only dot comes first
  // keeps it whole, so ".quiz" gives ".quiz.txt".
  return (dot == std::u16string::npos || dot == 0 ? fileName : fileName.substr(0, dot)) + u".txt";
}

std::u16string copyResultsName(const std::u16string& resultsName, int copy) {
  return stemOf(resultsName) + u" (" + ascii(std::to_string(copy).c_str()) + u").txt";
}

std::u16string fallbackResultsName(const std::u16string& resultsName, const std::string& identity) {
  return stemOf(resultsName) + u" (" + ascii(identity.substr(0, 6).c_str()) + u").txt";
}

bool isOwnAnswersName(const std::u16string& name, const std::u16string& ownName,
                      const std::u16string& programName, const std::u16string& user) {
  // The second stem is needed when the run itself took a bracketed name: with ownName "QUIZ - lea
  // (PC-12).txt", the file "QUIZ - lea (2).txt" is found only through programName and user.
  // Without brackets, a name matches only if it equals ownName.
  return equalFolded(name, ownName) || isBracketedName(name, stemOf(ownName)) ||
         isBracketedName(name, stemOf(programName) + u" - " + fileNamePart(user));
}

std::u16string extendedLengthPath(const std::u16string& path) {
  // CreateDirectoryW leaves room for an 8.3 name (12 characters) below MAX_PATH.
  constexpr size_t plainLimit = 260 - 12;
  // The prefixed forms must be returned before the UNC test, because they begin with two
  // backslashes too.
  if (path.size() < plainLimit || startsWithFolded(path, "\\\\?\\") || startsWithFolded(path, "\\\\.\\"))
    return path;
  // substr(2) drops the two leading backslashes, since the new prefix already ends in one.
  if (path.size() > 2 && path[0] == u'\\' && path[1] == u'\\') return u"\\\\?\\UNC\\" + path.substr(2);
  if (path.size() > 2 && path[1] == u':' && path[2] == u'\\') return u"\\\\?\\" + path;
  return path;  // a relative path: the system resolves it, as far as it can
}

std::u16string shownPath(const std::u16string& path) {
  // The longer prefix is tested first; the test below would also match it and leave
  // "UNC\server\share".
  if (startsWithFolded(path, "\\\\?\\UNC\\")) return u"\\\\" + path.substr(8);
  if (startsWithFolded(path, "\\\\?\\")) return path.substr(4);
  return path;
}

std::u16string lockFileName(const std::u16string& resultsName) { return resultsName + u".lock"; }

std::u16string fileNamePart(const std::u16string& text) {
  // The cut comes before the trailing dots and spaces are replaced, because it can itself leave
  // one at the end. The limit counts UTF-16 units.
  std::u16string part = text.substr(0, namePartLimit);
  for (char16_t& c : part)
    if (unfitForFileName(c)) c = u'_';
  // Windows drops a trailing dot or space from a file name: keep it visible.
  for (size_t i = part.size(); i > 0 && (part[i - 1] == u'.' || part[i - 1] == u' '); --i) part[i - 1] = u'_';
  // Replacements keep the length, so only an empty text gets here: "..." has already become "___".
  if (part.empty()) part = u"_";
  return part;
}

bool isUncPath(const std::u16string& path) {
  if (startsWithFolded(path, "\\\\?\\UNC\\")) return true;
  if (startsWithFolded(path, "\\\\?\\") || startsWithFolded(path, "\\\\.\\")) return false;
  return path.size() > 2 && path[0] == u'\\' && path[1] == u'\\';
}

bool isArchiveExtractionFolder(const std::u16string& folderName) {
  // "Temp" needs the ".zip" ending as well, so a folder called "Temp files" does not match; the
  // other two are known by their start alone.
  return (startsWithFolded(folderName, "Temp") && endsWithFolded(folderName, ".zip")) ||
         startsWithFolded(folderName, "Rar$") || startsWithFolded(folderName, "7z");
}

std::u16string instanceNameForFolder(uint32_t volumeSerial, uint64_t folderIndex, const std::u16string& upperName) {
  // The hash of the name's UTF-16 units, each low byte first.
  uint64_t hash = fnv1aStart;
  // The hash runs on from unit to unit, and the fixed byte order gives the same value on any
  // machine. Nothing is folded here: the caller must pass capitals, or one file would get two
  // names.
  for (char16_t c : upperName) {
    const uint8_t unit[2] = {static_cast<uint8_t>(c & 0xFFu), static_cast<uint8_t>(c >> 8)};
    fnv1a(hash, unit, sizeof unit);
  }
  char name[80];
  std::snprintf(name, sizeof name, "Local\\fobba-%08lx-%016llx-%016llx", static_cast<unsigned long>(volumeSerial),
                static_cast<unsigned long long>(folderIndex), static_cast<unsigned long long>(hash));
  return ascii(name);
}
