// quizpack build --html: the page of a quiz, one self-contained file made from
// the page without a quiz (fobba-web.html): the quiz's packed texts, the very
// bytes a quiz program carries, and every medium, embedded as base64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quiz_compiler.h"
#include "quiz_program_contents.h"

// The base64 form of bytes (RFC 4648, with padding).
std::string base64Of(const uint8_t* bytes, size_t size);

// The bytes of base64 text (padding optional, no other character); false when
// it is not base64.
bool bytesOfBase64(const std::string& text, std::vector<uint8_t>& bytes);

// The quiz of a quiz's page, as grade reads a quiz program: its two packed
// texts unpacked into resources (no media). False, with error, for a page that
// holds no quiz or whose quiz is cut or damaged.
bool readQuizPage(const std::string& page, QuizResources& resources, std::string& error);

// Whether a file's bytes are a page rather than a program: it starts with
// "<!DOCTYPE html" or "<html" (after a byte-order mark and white space).
bool looksLikePage(const std::vector<uint8_t>& bytes);

// The type a browser is told for a medium: "image/jpeg", "audio/mpeg", ...;
// "application/octet-stream" for a kind of no type.
const char* browserTypeOf(const std::vector<uint8_t>& bytes);

// The page with its content policy made true of what it carries: the
// script-src and style-src of its Content-Security-Policy list the SHA-256 of
// every inline <script> that holds code (no type, or a JavaScript one; data
// blocks such as type="application/json" never run and need none) and of every
// <style> element, besides the directive's other sources ('wasm-unsafe-eval').
// The browser runs no other script. Whatever adds a script or a style to a page
// calls this last; makeWebPage does. scripts/make_web_page.py applies the same
// rule to the page without a quiz.
std::string withInlineHashes(const std::string& page);

// Writes into page the page of quiz. Returns false, with error, when
// pageTemplate is not a page without a quiz. A video that browsers do not play
// (AVI) is named by its type only, without its bytes, and warnings receives
// one line for it, by its question. Besides the packed texts, the page holds
// the title, headline, author and question texts in UTF-8 ("preview"), which
// it shows in a browser that cannot run its module.
bool makeWebPage(const std::string& pageTemplate, const CompiledQuiz& quiz, std::string& page, std::string& error,
                 std::vector<std::string>& warnings);
