// The quiz's rules that the player and quizpack must agree on, named once:
// the kinds of quiz, what each hint mode uncovers, and the limits of a quiz.
// quiz_content.h holds the texts' size (textSize) beside the record.
#pragma once

#include <cstdint>

// A quiz's mediaKind: how its questions are laid out and what each carries.
// Any value but these four builds no question (none).
enum class MediaKind { text, pictures, sound, video, none };

constexpr MediaKind mediaKindOf(int32_t mediaKind) {
  return mediaKind >= 0 && mediaKind <= 3 ? static_cast<MediaKind>(mediaKind) : MediaKind::none;
}

// The number the quiz text stores for each kind.
constexpr int32_t mediaKindNumber(MediaKind kind) { return static_cast<int32_t>(kind); }

// Sound and video quizzes play each question's file in the media player.
constexpr bool playsMedia(int32_t mediaKind) {
  return mediaKindOf(mediaKind) == MediaKind::sound || mediaKindOf(mediaKind) == MediaKind::video;
}

// Picture quizzes show a picture per question.
constexpr bool showsPictures(int32_t mediaKind) { return mediaKindOf(mediaKind) == MediaKind::pictures; }

// Hint modes 2 (hint texts), 3 (hint texts and answer pictures) and 4 (every
// hint text once every answer is right) carry a hint text per question.
constexpr bool readsHintTexts(int32_t hintMode) { return hintMode >= 2 && hintMode <= 4; }

// The fields the quiz text holds per question after the questions: its hint
// text, and in hint mode 3 a second field that nothing reads.
constexpr int hintFieldsPerQuestion(int32_t hintMode) {
  return !readsHintTexts(hintMode) ? 0 : hintMode == 3 ? 2 : 1;
}

// Hint modes 1 and 3 put an answer picture in place of the question's picture
// once it is answered right, in a picture quiz only.
constexpr bool answerPicturesFor(int32_t hintMode) { return hintMode == 1 || hintMode == 3; }
constexpr bool showsAnswerPictures(int32_t mediaKind, int32_t hintMode) {
  return showsPictures(mediaKind) && answerPicturesFor(hintMode);
}

// The quiz text stores the question count in one byte: a quiz holds at most
// 255 questions.
constexpr int maxQuestionCount = 255;

// At most two answers per question: the answer fields of the largest quiz.
constexpr int maxAnswerFieldCount = 2 * maxQuestionCount;

// Quizzes that quizpack writes hold at most 96 questions; the player's
// numbered temporary media files and media buttons go as far.
constexpr int maxAuthoredQuestions = 96;

// The box a picture is fitted into, in pixels, both ways.
constexpr int pictureBoxSize = 260;

// Options of a quiz live after the three colour bytes of its quiz text, one
// "|"-ended field each, where older players and quizzes have nothing that is
// read: a quiz without them loads exactly as before. A field that is not a
// known option is passed over.
// With this one the quiz judges capitals with accents (\xC9 is \xE9's capital).
inline constexpr char accentedCapitalsOption[] = "capitals=accents";
// Accents and ligatures are not graded: "geneve" is "GEN\xC8VE", "oeil" "\x8CIL".
inline constexpr char optionalAccentsOption[] = "accents=optional";
// The apostrophes ' \x92 \x91 are one letter, whichever the teacher typed.
inline constexpr char alikeApostrophesOption[] = "apostrophes=alike";
// An answer may hold several accepted spellings: the option is this prefix and
// the one byte that stands between them in the answer fields. The field
// separator "|" cannot be it, so quizpack writes storedSpellingSeparator, a
// control byte (the unit separator) that no text of a quiz holds.
inline constexpr char alternativesOptionPrefix[] = "alternatives=";
inline constexpr char storedSpellingSeparator = '\x1F';

// The labels on the quiz's background (question numbers, column captions,
// hint texts) are black on a light background, white on a dark one. Blue plays
// no part: a dark red counts as light once its red passes 69.
constexpr bool labelsAreBlack(uint8_t red, uint8_t green) { return red > 69 || green > 69; }
