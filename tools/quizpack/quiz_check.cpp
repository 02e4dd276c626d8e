/*
 * Judges the unpacked resources of a quiz and returns messages, changing nothing. checkQuiz scans
 * the quiz text once; the resulting QuizScan then steers the checks of layout bytes, texts, media
 * and codes, which append to one list in that order. A quiz text that does not unpack, or that
 * ends in its header bytes, stops checkQuiz, while one that ends later is still checked as far as
 * it was read. checkPictureSizes and checkTyping are separate passes with lists of their own, and
 * neither needs checkQuiz to have run.
 */
#include "quiz_check.h"

#include <utility>

#include "oriented_pixels.h"
#include "picture_form.h"
#include "picture_preparation.h"
#include "quiz/picture_fit.h"
#include "quiz_scan.h"
#include "quiz_source.h"
#include "typing_warning.h"

namespace {

using Problems = std::vector<std::string>;

// Indexed by media kind, which is the layout byte less one; checkMedia lets kinds 1 to 3 through
// before it reads an entry.
const char* const mediaWords[4] = {"", "picture", "sound", "video"};
const char* const rebuildAdvice = "quizpack build converts it";

// A picture stored at more than this many times the size it is shown at, in
// either direction, costs start-up time for nothing the player shows.
constexpr int oversizeFactor = 2;

// Zero bytes and length are judged apart, so one text can give both messages. The length compared
// with maxTextBytes leaves the zeros out: a text that exceeds the limit by its zeros alone is not
// called too long.
void checkText(Problems& problems, const std::string& label, const std::string& raw) {
  if (raw.find('\0') != std::string::npos) problems.push_back(label + ": holds zero bytes, which the player skips");
  size_t kept = lengthWithoutZeros(raw);
  if (kept > static_cast<size_t>(maxTextBytes)) {
    problems.push_back(label + ": " + std::to_string(kept) + " bytes long; the player keeps the first " +
                       std::to_string(maxTextBytes));
  }
}

std::string questionLabel(size_t index, const char* part) {
  return "question " + std::to_string(index + 1) + ", " + part;
}

// A false result has already added its message, and the caller must then leave text.bytes alone.
bool unpacked(Problems& problems, const UnpackedText& text, const char* name) {
  if (!text.found) {
    problems.push_back(std::string(name) + " is missing");
    return false;
  }
  if (text.result != 0) {
    problems.push_back(std::string(name) + " does not unpack (LZW result " + std::to_string(text.result) + ")");
    return false;
  }
  return true;
}

void checkLayoutBytes(Problems& problems, const QuizScan& scan, bool hintModeRead) {
  // Layout bytes 1 to 4 become kinds 0 to 3; a byte of 0 gives -1 and a byte of 5 gives 4, both
  // reported.
  int mediaKind = scan.kindByte - 1;
  if (mediaKind < 0 || mediaKind > 3) {
    problems.push_back("layout byte " + std::to_string(scan.kindByte) + " names no layout: the player shows no question");
  }
  if (scan.answersByte != 1 && scan.answersByte != 2) {
    problems.push_back("answers per question is " + std::to_string(scan.answersByte) + ": the player reads it as 1");
  }
  if (mediaKindOf(mediaKind) == MediaKind::text && scan.answersByte == 2) {
    problems.push_back("a text layout asks for one answer per question: the second answers are never asked");
  }
  if (scan.countByte > maxAuthoredQuestions) {
    problems.push_back(std::to_string(scan.countByte) + " questions: a quiz holds at most " +
                       std::to_string(maxAuthoredQuestions));
  }
  // When the text ended before the hint mode, the scan holds no value from the file to judge.
  if (!hintModeRead) return;
  // Unknown modes are caught first, so hintModeNames below is indexed with 4 at most. The branches
  // exclude each other: a known mode other than 0 in a text layout gets the message on hints and
  // not the one on answer pictures as well.
  if (scan.hintMode > 4) {
    problems.push_back("hint mode " + std::to_string(scan.hintMode) + " is unknown: the player shows no hint");
  } else if (scan.hintMode != 0 && mediaKindOf(mediaKind) == MediaKind::text) {
    problems.push_back(std::string("hints '") + hintModeNames[scan.hintMode] + "' are never shown in a text layout");
  } else if (answerPicturesFor(scan.hintMode) && !showsPictures(mediaKind)) {
    problems.push_back("answer pictures are shown only in a picture layout");
  }
}

void checkTexts(Problems& problems, const QuizScan& scan) {
  for (int i = 0; i < 5; ++i) checkText(problems, headerTextNames[i], scan.headerTexts[i]);
  bool twoAnswers = scan.answersByte == 2;
  bool hints = readsHintTexts(scan.hintMode);
  // The loop runs over the questions the scan holds, not over countByte, which may promise more
  // than the text contains.
  for (size_t i = 0; i < scan.questions.size(); ++i) {
    const ScannedQuestion& question = scan.questions[i];
    checkText(problems, questionLabel(i, "question text"), question.question);
    checkText(problems, questionLabel(i, "answer"), question.answer1);
    // Emptiness is judged on what playerText returns, so an answer that has bytes in the file can
    // still be reported as empty.
    if (playerText(question.answer1).empty()) problems.push_back(questionLabel(i, "answer") + ": empty");
    if (twoAnswers) {
      checkText(problems, questionLabel(i, "answer2"), question.answer2);
      if (playerText(question.answer2).empty()) problems.push_back(questionLabel(i, "answer2") + ": empty");
    }
    if (hints) checkText(problems, questionLabel(i, "hint"), question.hint);
  }
}

// A picture whose bytes are at hand is judged by its form, as Windows' picture
// loader would take it; without its bytes, by its kind alone.
// One full decode decides whether a picture can be read, as build decides it.
void checkPictureForm(Problems& problems, const QuizResources& resources, int id, const std::string& label,
                      PictureVerdicts& pictures) {
  auto found = resources.mediaBytes.find(id);
  // Without bytes there is nothing to decode, and the kind has already been accepted by
  // checkMedium.
  if (found == resources.mediaBytes.end()) return;
  std::string reason;
  if (!pictures.decodes(found->second, reason)) {
    problems.push_back(label + " cannot be read as a picture: " + reason);
    return;
  }
  // A picture that decodes may still have a form Windows does not show, so this second test is
  // needed. It comes after the decode so that an unreadable picture gets one message, not two.
  PictureFacts facts = inspectPicture(found->second.data(), found->second.size());
  if (facts.form != PictureForm::shownByWindows) {
    problems.push_back(label + " is " + describePictureForm(facts.form) + ", which Windows does not show: " +
                       rebuildAdvice);
  }
}

// Gives at most one message per resource, the first that applies: missing, PNG in a picture
// layout, wrong kind for the layout, then the picture's form. PNG is tested before the general
// misfit so that its message can say that build converts it. mediaKind is the kind this resource
// must have, which for an answer picture is not taken from the layout.
void checkMedium(Problems& problems, const QuizResources& resources, size_t index, int id, int mediaKind,
                 const char* what, PictureVerdicts& pictures) {
  MediaType type = mediaAt(resources, id);
  std::string label = "question " + std::to_string(index + 1) + ": ";
  std::string resource = "IMG " + std::to_string(id);
  if (type == MediaType::none) {
    problems.push_back(label + "no " + what + " (" + resource + ")");
  } else if (type == MediaType::png && showsPictures(mediaKind)) {
    problems.push_back(label + resource + " is a PNG picture, which Windows does not show: " + rebuildAdvice);
  } else if (!mediaFitsLayout(type, mediaKind)) {
    // With the bytes at hand unsuitedMedia can word the message from them; otherwise the message
    // just names the kind needed.
    auto bytes = resources.mediaBytes.find(id);
    problems.push_back(label + (bytes == resources.mediaBytes.end()
                                    ? resource + " is not " + mediaNeededFor(mediaKind)
                                    : unsuitedMedia(resource, bytes->second.data(), bytes->second.size(), mediaKind)));
  } else if (showsPictures(mediaKind)) {
    checkPictureForm(problems, resources, id, label + resource, pictures);
  }
}

void checkMedia(Problems& problems, const QuizResources& resources, const QuizScan& scan, bool hintModeRead) {
  int mediaKind = scan.kindByte - 1;
  // Kind 0, the text layout, needs no media, and an unknown layout was already reported by
  // checkLayoutBytes. Past this line mediaKind is a valid index into mediaWords.
  if (mediaKind < 1 || mediaKind > 3) return;
  bool answerPictures = hintModeRead && showsAnswerPictures(mediaKind, scan.hintMode);
  PictureVerdicts pictures;
  for (size_t i = 0; i < scan.questions.size(); ++i) {
    int question = static_cast<int>(i) + 1;
    checkMedium(problems, resources, i, mediaResourceId(question), mediaKind, mediaWords[mediaKind], pictures);
    if (answerPictures) {
      // The 1 is the picture kind, so answer pictures are held to the rules of a picture layout.
      checkMedium(problems, resources, i, answerPictureResourceId(question), 1, "answer picture", pictures);
    }
  }
}

// questionCount is the number of questions read, not the count byte, so a quiz text that ended
// early does not also cause complaints about codes for its lost questions.
void checkCodes(Problems& problems, const QuizResources& resources, size_t questionCount) {
  if (!unpacked(problems, resources.codesText, "PATCH 105 (the codes)")) return;
  const std::vector<uint8_t>& bytes = resources.codesText.bytes;
  std::vector<std::string> codes;
  if (!scanCodesText(bytes.data(), bytes.size(), static_cast<int>(questionCount), codes)) {
    problems.push_back("the codes text ends early: " + std::to_string(codes.size()) + " codes for " +
                       std::to_string(questionCount) + " questions");
  }
  // Runs after an early end too: the codes read before it are still checked.
  for (size_t k = 0; k < codes.size(); ++k) checkText(problems, "code " + std::to_string(k + 1), codes[k]);
}

}  // namespace

std::vector<std::string> checkQuiz(const QuizResources& resources) {
  Problems problems;
  if (!unpacked(problems, resources.quizText, "PATCH 104 (the quiz text)")) return problems;
  const std::vector<uint8_t>& bytes = resources.quizText.bytes;
  QuizScan scan;
  if (!scanQuizText(bytes.data(), bytes.size(), scan)) {
    // With 7 questions in the scan and a count byte of 20, the message says that the player keeps
    // 7 of 20.
    problems.push_back("the quiz text ends early, " + describeTextEnd(scan) + ": the player keeps " +
                       std::to_string(scan.questions.size()) + " of " + std::to_string(scan.countByte) +
                       " questions");
    // Without complete header bytes the layout, answer count and question count cannot be relied
    // on, so the later checks would report nonsense.
    if (scan.endedIn == TextPart::headerBytes) return problems;
  }
  bool hintModeRead = hintModeWasRead(scan);
  checkLayoutBytes(problems, scan, hintModeRead);
  checkTexts(problems, scan);
  checkMedia(problems, resources, scan, hintModeRead);
  checkCodes(problems, resources, scan.questions.size());
  return problems;
}

std::vector<std::string> checkPictureSizes(const QuizResources& resources) {
  std::vector<std::string> warnings;
  for (const auto& [id, bytes] : resources.mediaBytes) {
    PictureFacts facts = inspectPicture(bytes.data(), bytes.size());
    // Sounds and videos share this map with the pictures and are passed over here, as is a picture
    // whose size could not be found.
    if (facts.form == PictureForm::notPicture || !facts.sizeKnown) continue;
    int width = facts.width, height = facts.height;
    // The stored sides are swapped for a picture shown turned by a quarter, so that width is
    // compared with the width on screen.
    if (swapsSides(facts.orientation)) std::swap(width, height);
    int shownWidth = 0, shownHeight = 0;
    shownSize(width, height, pictureBoxSize, shownWidth, shownHeight);
    // Both sides must stay within the factor. If a picture is shown at 400 x 300, one stored at
    // 800 x 600 passes and one at 801 x 600 is reported.
    if (width <= oversizeFactor * shownWidth && height <= oversizeFactor * shownHeight) continue;
    warnings.push_back("IMG " + std::to_string(id) + " is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels but shown at " + std::to_string(shownWidth) + " x " + std::to_string(shownHeight) +
                       ": every start decodes it whole; quizpack build reduces it");
  }
  return warnings;
}

// Carries the quiz's own judging settings over, so that a typing warning follows the rules this
// quiz sets for answers.
JudgingOptions judgingOptionsOf(const QuizScan& scan) {
  JudgingOptions options;
  options.accentedCapitals = scan.accentedCapitals;
  options.optionalAccents = scan.optionalAccents;
  options.alikeApostrophes = scan.alikeApostrophes;
  options.spellingSeparator = scan.spellingSeparator;
  return options;
}

std::vector<std::string> checkTyping(const QuizResources& resources) {
  std::vector<std::string> warnings;
  // A quiz text that is missing or does not unpack gives no typing warnings; checkQuiz is where
  // that is reported.
  if (!resources.quizText.found || resources.quizText.result != 0) return warnings;
  const std::vector<uint8_t>& bytes = resources.quizText.bytes;
  QuizScan scan;
  // The result is not needed: after an early end the scan still holds the questions read, and
  // their answers are worth checking.
  scanQuizText(bytes.data(), bytes.size(), scan);
  const JudgingOptions options = judgingOptionsOf(scan);
  for (size_t i = 0; i < scan.questions.size(); ++i) {
    const ScannedQuestion& question = scan.questions[i];
    TypingWarning warning;
    if (findTypingWarning(playerText(question.answer1), options, warning))
      warnings.push_back(questionLabel(i, "answer") + ": " + typingWarningText(warning));
    // Second answers count when the quiz has two answers per question, the same condition as in
    // checkTexts.
    if (scan.answersByte == 2 && findTypingWarning(playerText(question.answer2), options, warning))
      warnings.push_back(questionLabel(i, "answer2") + ": " + typingWarningText(warning));
  }
  return warnings;
}
