// Walks the unpacked quiz text and codes text the way the player reads them
// (src/quiz/quiz_text.h), but keeps every byte of every field: quizpack dump
// and check need to see what the player would cut or skip. The test
// QuizpackScan.AgreesWithThePlayerOnEveryPrefix keeps the two walks in step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ScannedQuestion {
  std::string answer1;  // raw bytes, zero bytes included, not cut
  std::string answer2;
  std::string question;
  std::string hint;
  std::string skippedHint;  // the second text of a pair in hint mode 3
};

// The part of the quiz text in which the data ended, for a text that ends early.
enum class TextPart { none, headerBytes, headerTexts, questions, hintMode, hints, colour };

struct QuizScan {
  uint8_t kindByte = 0;  // `mediaKind` + 1
  uint8_t countByte = 0;
  uint8_t answersByte = 0;
  std::string headerTexts[5];  // title, author, headline, the two column captions
  std::vector<ScannedQuestion> questions;  // the complete groups
  uint8_t hintMode = 0;
  uint8_t red = 90;
  uint8_t green = 95;
  uint8_t blue = 150;
  // The option fields after the colour bytes, as the player reads them.
  bool accentedCapitals = false;
  bool optionalAccents = false;
  bool alikeApostrophes = false;
  char spellingSeparator = '\0';  // named by an "alternatives=" field; '\0' for none
  TextPart endedIn = TextPart::none;
  int endedAt = 0;  // 0-based index of the header text, question or hint that was cut
};

// Returns false when the text ends early; scan.endedIn then says where, and only
// complete parts are filled in. After the colour only the option fields are looked at.
bool scanQuizText(const uint8_t* text, size_t length, QuizScan& scan);

// Reads up to count lines (the code bytes before CR; the byte after CR is skipped).
// Returns false when the text ends before the count-th line; codes holds the complete ones.
bool scanCodesText(const uint8_t* text, size_t length, int count, std::vector<std::string>& codes);

// Whether the text reached its hint-mode byte: before it, the player keeps hint mode 0.
bool hintModeWasRead(const QuizScan& scan);

// Where a text that ended early stopped, for messages: "in the headline", "in question 3", ...
std::string describeTextEnd(const QuizScan& scan);

// What the player makes of a raw text: zero bytes skipped, cut to 259 bytes.
std::string playerText(const std::string& raw);

// The length of a raw text without its zero bytes, before any cut.
size_t lengthWithoutZeros(const std::string& raw);

// Names of the header texts, as the source keys name them.
extern const char* const headerTextNames[5];
