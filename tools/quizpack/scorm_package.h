// quizpack build --scorm: the quiz as a package that learning platforms take
// (SCORM 1.2, the form Moodle plays best): a zip holding imsmanifest.xml at its
// root and the quiz's web page, the one build --html writes. The page finds the
// platform's API itself (platform.js); the manifest only describes the page.
#pragma once

#include <string>

#include "quiz_compiler.h"

// The manifest of a package whose one page is pageName. Its identifiers come
// from identity, so that another version of a quiz is another package; the
// title (UTF-8) is escaped for XML.
std::string scormManifest(const std::string& titleUtf8, const std::string& identity, const std::string& pageName);

// The page's name inside the package, from the name of the package's file
// (UTF-8): its letters without their accents, digits, '-' and '_', other
// characters as '-', and ".html"; "quiz.html" when nothing is left.
std::string packagePageName(const std::string& packagePath);

// The zip of the quiz's manifest and page (what makeWebPage wrote). Returns
// false, with error, when the package cannot be made.
bool makeScormPackage(const std::string& page, const CompiledQuiz& quiz, const std::string& pageName,
                      std::string& archive, std::string& error);
