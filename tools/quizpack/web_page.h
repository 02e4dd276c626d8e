// quizpack build --html: the page of a quiz, one self-contained file made from
// the page without a quiz (fobba-web.html): the quiz's packed texts, the very
// bytes a quiz program carries, and every medium, embedded as base64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quiz_compiler.h"

// The base64 form of bytes (RFC 4648, with padding).
std::string base64Of(const uint8_t* bytes, size_t size);

// The type a browser is told for a medium: "image/jpeg", "audio/mpeg", ...;
// "application/octet-stream" for a kind of no type.
const char* browserTypeOf(const std::vector<uint8_t>& bytes);

// Writes into page the page of quiz. Returns false, with error, when
// pageTemplate is not a page without a quiz. A video that browsers do not play
// (AVI) is named by its type only, without its bytes, and warnings receives
// one line for it, by its question.
bool makeWebPage(const std::string& pageTemplate, const CompiledQuiz& quiz, std::string& page, std::string& error,
                 std::vector<std::string>& warnings);
