// The quiz of a web page: loaded from the two packed texts that a quiz program
// carries, judged field by field with the player's own rules, and its typed
// answers written and read as the player's results file. Portable: the
// WebAssembly module exports it (web_exports.cpp) and the native tests drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "judging/field_judgement.h"
#include "judging/score_and_rewards.h"
#include "quiz/quiz_content.h"
#include "quiz/quiz_identity.h"

// What loading found, as the player tells it.
enum class WebLoad {
  complete,
  quizTextFailed,   // "Erreur dans le d\xE9" "cryptage des reponses": no question
  codesTextFailed,  // "Erreur dans le d\xE9" "cryptage des codes": the questions stay
};

class WebPlayer {
 public:
  WebPlayer();

  // Unpacks and reads the quiz text (PATCH 104) and the codes text (PATCH 105)
  // as the player's loader does. A quiz text that ends early keeps what was
  // complete and is reported like a damaged one, as the player does.
  WebLoad load(const uint8_t* quizText, size_t quizLength, const uint8_t* codesText, size_t codesLength);

  const QuizContent& quiz() const { return quiz_; }
  int fieldCount() const { return answerFieldCount(quiz_); }

  // The typed text of field number (from 1), in code page 1252 bytes, cut to
  // 259 bytes. Out-of-range numbers are ignored. A text typed with characters
  // that code page 1252 cannot hold comes in two forms, as in the player: the
  // one judged (those characters as unmatchableCharacter) and the one kept and
  // written to the answers file (as savedReplacement).
  void setTyped(int fieldNumber, const std::string& bytes) { setTyped(fieldNumber, bytes, bytes); }
  void setTyped(int fieldNumber, const std::string& judged, const std::string& kept);
  const char* typed(int fieldNumber) const;  // the kept form

  // Judges field number; its verdict becomes the text of its box. A field of no
  // question gives a judgement with a null verdict.
  Judgement judge(int fieldNumber);
  const char* verdict(int fieldNumber) const;  // "?" before any judgement
  FeedbackColour colour(int fieldNumber) const;  // of that verdict's box, as the judgement said

  // The score and the code box's text as the boxes stand.
  int score() const { return scoreFromBravoBoxes(quiz_, bravo_); }
  const char* code() const;

  // Judges every field in field order, as the player does once its panel is
  // built; returns the last judgement (the score and code are the quiz's).
  Judgement judgeAll();

  // The results file of the typed texts, byte for byte as the player writes it.
  std::string answersFile() const;
  // Fills the fields from a results file, line k into field k, as the player
  // reads it at start; lines beyond the fields are ignored. A file in UTF-8
  // (see answersFileForm) is read as its letters, each one that code page 1252
  // cannot hold as savedReplacement, and without its byte-order mark.
  void readAnswersFile(const uint8_t* bytes, size_t size, bool utf8 = false);

  // Whether F1 gives field number the text of the field it is pressed in:
  // every field whose box does not read "BRAVO" takes it.
  bool takesFill(int fieldNumber) const;

  // The colour of the labels on the quiz's background, 0xRRGGBB, by the
  // player's rule (labelsAreBlack).
  uint32_t labelColour() const;

  // A name of the quiz for the browser's storage: the hash of its packed texts.
  const std::string& identity() const { return identity_; }

 private:
  QuizContent quiz_;
  char typed_[maxAnswerFieldCount][textSize];   // kept and written
  char judged_[maxAnswerFieldCount][textSize];  // judged
  const char* verdicts_[maxAnswerFieldCount];
  FeedbackColour colours_[maxAnswerFieldCount];
  bool bravo_[maxAnswerFieldCount];
  std::string identity_;
};

// What a file offered as answers looks like before it replaces anything.
struct AnswersFileForm {
  int lines;  // as the player reads them: each ends at CR (and its LF), the last may not
  bool utf8;  // a byte-order mark, or bytes above 127 that are all well-formed UTF-8
};
AnswersFileForm answersFileForm(const uint8_t* bytes, size_t size);

// The name of the answers file that a page downloads: the page's file name
// without its extension, then ".txt", as the Windows player names its file
// after its program ("capitales.html" gives "capitales.txt", a page of no name
// "fobba.txt"); with a pupil's name, "QUIZ - NAME.txt", the name that grade
// reads as the pupil's (what a file name cannot hold becomes '_').
std::u16string webAnswersFileName(const std::u16string& pageName, const std::u16string& pupil);

