// Reading a whole file that a teacher or a pupil gives, within what such a
// file can hold: the size is looked at before anything is read, so a file of
// gigabytes is refused at once, with a message that names it, says its size
// and the limit, rather than ending in an exhausted memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quiz/quiz_rules.h"

// The most each kind of file may be. A media file: far more than a quiz's
// video needs, and what a program of the player still loads. A source or a
// table of 96 questions holds some kilobytes.
constexpr uint64_t largestMediaFile = 100ull << 20;
constexpr uint64_t largestSourceFile = 4ull << 20;
constexpr uint64_t largestTableFile = 4ull << 20;
// The page of the player without a quiz (build --html --player PAGE): some hundred kilobytes.
constexpr uint64_t largestPlayerPage = 16ull << 20;
// An answers file of the largest quiz quizpack writes: two lines per question
// (192), each 259 bytes and CR LF.
constexpr int largestAnswersLines = 2 * maxAuthoredQuestions;
constexpr uint64_t answersLineBytes = 259 + 2;

enum class BoundedRead { read, cannotRead, tooLarge };

// The whole file at utf8Path into bytes, unless it holds more than limit
// bytes (tooLarge, size then says how many, and nothing is read).
BoundedRead readFileWithin(const std::string& utf8Path, uint64_t limit, std::vector<uint8_t>& bytes, uint64_t& size);

// "314572800 bytes, more than a media file may be (at most 104857600 bytes, 100 MB)":
// what follows a file's name when readFileWithin refused it; kind is "a media file", "a table"...
std::string tooLargeText(uint64_t size, uint64_t limit, const std::string& kind);

// The file's bytes, or false with error naming it ("NAME: cannot be read",
// "NAME: 9000000 bytes, more than a quiz source may be (...)").
bool readQuizSourceFile(const std::string& utf8Path, std::vector<uint8_t>& bytes, std::string& error);
bool readTableFile(const std::string& utf8Path, std::vector<uint8_t>& bytes, std::string& error);
bool readPlayerPageFile(const std::string& utf8Path, std::vector<uint8_t>& bytes, std::string& error);
// An answers file for a quiz of that many answer fields.
bool readAnswersFile(const std::string& utf8Path, int answerFields, std::vector<uint8_t>& bytes, std::string& error);

// The largest answers file of a quiz of that many answer fields (at least the 192 lines of any quiz quizpack
// writes), and what follows the name of one that is larger: "... (at most 50112 bytes: 192 lines of 259 bytes)".
uint64_t largestAnswersFile(int answerFields);
std::string answersTooLargeText(uint64_t size, int answerFields);
