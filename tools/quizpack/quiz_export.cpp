/*
 * Takes a quiz program apart into a printed source and its media files, and writes them to a
 * folder. planQuizExport picks the media in use, names them, prints the source, then tests the
 * plan by building that source again in memory and comparing what the player would read. The plan
 * only points at the media bytes of the resources it was made from, so these must stay alive and
 * unchanged until filesReplacedBy and writeQuizExport are done. Planning writes nothing to the
 * disk.
 */
#include "quiz_export.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "file_output.h"
#include "media_file_names.h"
#include "picture_form.h"
#include "picture_preparation.h"
#include "played_quiz.h"
#include "quiz_compiler.h"
#include "quiz_printer.h"
#include "quiz_scan.h"
#include "quiz_source.h"
#include "quiz_writer.h"

namespace {

// One medium of the quiz that the printed source names.
struct MediumUse {
  int question;
  int id;
  int mediaKind;  // what the layout asks of it
  bool answerPicture;
};

// The media the printer writes lines for: each question's own media in a
// picture, sound or video layout, and answer pictures where the hint mode shows them.
std::vector<MediumUse> mediaInUse(const QuizResources& resources, const QuizScan& scan) {
  std::vector<MediumUse> uses;
  // The byte in the quiz text is one higher than the layout number used elsewhere: 2 stands for
  // layout 1, pictures. In a layout without media the list stays empty, even if the program holds
  // some.
  int mediaKind = scan.kindByte - 1;
  if (!showsPictures(mediaKind) && !playsMedia(mediaKind)) return uses;
  // The hint mode is consulted only once the scan is known to have reached it; a text that ends
  // earlier gives no answer pictures.
  bool answerPictures = hintModeWasRead(scan) && showsAnswerPictures(mediaKind, scan.hintMode);
  for (size_t i = 0; i < scan.questions.size(); ++i) {
    int question = static_cast<int>(i) + 1;
    // Only ids that are present enter the list. nameMedia and checkMedia rely on this when they
    // look the bytes up with at(), which would throw on a missing id.
    if (resources.mediaBytes.count(mediaResourceId(question)) != 0) {
      uses.push_back({question, mediaResourceId(question), mediaKind, false});
    }
    if (answerPictures && resources.mediaBytes.count(answerPictureResourceId(question)) != 0) {
      uses.push_back({question, answerPictureResourceId(question), mediaKindNumber(MediaKind::pictures), true});
    }
  }
  return uses;
}

// Gives an empty string when the program recorded no name for this id; nameMedia passes a fallback
// made from the question number along with it.
std::string recordedName(const QuizResources& resources, int id) {
  auto found = resources.mediaNames.find(id);
  return found == resources.mediaNames.end() ? "" : mediaNameOfType(found->second, mediaAt(resources, id));
}

// Names every medium in use, and lists each file once.
std::map<int, std::string> nameMedia(const QuizResources& resources, const std::vector<MediumUse>& uses,
                                     const std::string& sourceName, std::vector<ExportedMedium>& files) {
  MediaFileNamer namer;
  // The source goes into the same folder as the media, so its name is reserved before any medium
  // gets one.
  namer.reserve(sourceName);
  std::map<int, std::string> names;
  for (const MediumUse& use : uses) {
    const std::vector<uint8_t>& bytes = resources.mediaBytes.at(use.id);
    std::string fallback = mediaFileName(use.question, mediaAt(resources, use.id), use.answerPicture);
    std::string name = namer.nameFor(recordedName(resources, use.id), fallback, bytes);
    bool known = false;
    // A name met before means the same file, so only its first use adds an entry. Two questions
    // showing one picture give two entries in names but one in files.
    for (const ExportedMedium& file : files) known = known || file.name == name;
    // Stores the address of the bytes inside resources, not a copy.
    if (!known) files.push_back({name, &bytes});
    names[use.id] = name;
  }
  return names;
}

void checkMedia(const QuizResources& resources, const std::vector<MediumUse>& uses, std::vector<std::string>& problems) {
  PictureVerdicts pictures;
  for (const MediumUse& use : uses) {
    const std::vector<uint8_t>& bytes = resources.mediaBytes.at(use.id);
    std::string label = "question " + std::to_string(use.question) + ": IMG " + std::to_string(use.id);
    MediaType type = mediaAt(resources, use.id);
    // Each use gives at most one problem: the kind is checked first, and decoding is tried only
    // for a picture whose kind already fits. Sounds and videos are not decoded.
    if (!mediaFitsLayout(type, use.mediaKind)) {
      problems.push_back(unsuitedMedia(label, bytes.data(), bytes.size(), use.mediaKind) + ", which build would refuse");
    } else if (std::string reason; showsPictures(use.mediaKind) && !pictures.decodes(bytes, reason)) {
      problems.push_back(label + " cannot be read as a picture (" + reason + "), which build would refuse");
    }
  }
}

// What the player reads of the quiz itself, and whether that is the whole quiz.
void checkWholeQuiz(const PlayedQuiz& played, const QuizScan& scan, std::vector<std::string>& problems) {
  // At most one of the two problems is reported: the state of the codes is mentioned only when the
  // quiz text itself could be read. Without a description of where the text ends, the message
  // falls back to "cannot be read".
  if (!played.quizTextRead) {
    std::string where = describeTextEnd(scan);
    problems.push_back("the quiz text " + (where.empty() ? std::string("cannot be read") : "ends early, " + where) +
                       ": the player says it cannot read the quiz");
  }
  if (played.quizTextRead && !played.codesTextRead) {
    problems.push_back("the codes text cannot be read whole: the player says it cannot read the codes");
  }
}

// Builds the printed source again in memory and compares what the player would read.
void checkRebuild(const QuizExport& plan, const QuizContent& original, std::vector<std::string>& problems) {
  // Follows the path of a real build and then of the player: parse, write, pack, unpack, load.
  // Media take no part, since rebuilt holds only the two texts; checkMedia covers them. Warnings
  // from the parser are collected but do not count against the plan.
  QuizSource source;
  std::vector<SourceError> errors, warnings;
  if (!parseQuizSource(plan.source, source, errors, warnings)) {
    for (const SourceError& error : errors) {
      problems.push_back(formatSourceError(plan.sourceName, error) + " (in the source that dump would write)");
    }
    return;
  }
  QuizResources rebuilt;
  std::vector<uint8_t> packed;
  if (!packText(writeQuizText(source), packed)) {
    problems.push_back("the quiz text of the written source would be too long to pack");
    return;
  }
  unpackText(packed.data(), packed.size(), rebuilt.quizText);
  if (!packText(writeCodesText(source), packed)) {
    problems.push_back("the codes of the written source would be too long to pack");
    return;
  }
  unpackText(packed.data(), packed.size(), rebuilt.codesText);
  auto again = std::make_unique<QuizContent>();
  loadPlayedQuiz(rebuilt, *again);
  for (const std::string& difference : playedDifferences(original, *again)) {
    problems.push_back(difference + ": a quiz source cannot hold it as the quiz does (a control character, a space "
                                    "at either end, or a byte that code page 1252 leaves undefined)");
  }
}

}  // namespace

// Cuts after the last slash of either kind, then at the last dot only: "quizzes/HIST.v2.exe"
// becomes "HIST.v2.quiz". For ".exe" nothing is left before the dot, so the result is "quiz.quiz".
std::string sourceNameFor(const std::string& programName) {
  size_t slash = programName.find_last_of("/\\");
  std::string name = slash == std::string::npos ? programName : programName.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return (name.empty() ? std::string("quiz") : name) + ".quiz";
}

QuizExport planQuizExport(const QuizResources& resources, const std::string& programName) {
  QuizExport plan;
  plan.sourceName = sourceNameFor(programName);
  const std::vector<uint8_t>& text = resources.quizText.bytes;
  QuizScan scan;
  scanQuizText(text.data(), text.size(), scan);
  std::vector<MediumUse> uses = mediaInUse(resources, scan);
  QuizResources named = resources;
  // The media are named from the caller's resources and not from the copy: plan.media keeps
  // pointers to the bytes, and the copy is gone when this function returns. The copy exists only
  // to give the printer the new names.
  named.mediaNames = nameMedia(resources, uses, plan.sourceName, plan.media);
  // When printing fails, plan.source holds the reason in its first line, after two leading
  // characters. For "# no quiz" and a line break, find gives 9, so 7 characters from position 2
  // are taken: "no quiz". Without a line break the rest of the text is taken.
  if (!printQuizSource(named, plan.source)) {
    plan.problems.push_back("nothing to write back: " + plan.source.substr(2, plan.source.find('\n') - 2));
    return plan;
  }
  auto original = std::make_unique<QuizContent>();
  PlayedQuiz played = loadPlayedQuiz(resources, *original);
  checkWholeQuiz(played, scan, plan.problems);
  checkMedia(resources, uses, plan.problems);
  // The comparison runs only for a plan without problems so far, so a text that ends early or
  // unfit media are reported by their own cause alone.
  if (plan.problems.empty()) checkRebuild(plan, *original, plan.problems);
  return plan;
}

std::vector<std::string> filesReplacedBy(const QuizExport& plan, const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> replaced;
  auto check = [&](const std::string& name, const uint8_t* bytes, size_t size) {
    fs::path path = fs::u8path(folder) / fs::u8path(name);
    std::error_code missing;
    // A path that cannot be examined counts as absent here, because exists returns false on an
    // error.
    if (!fs::exists(path, missing)) return;
    // A file of another size holds other bytes: it is never read (it may be a video of gigabytes).
    std::error_code unknown;
    std::vector<uint8_t> held;
    // Every doubt counts as a replacement: an unknown size or a file that cannot be read is
    // listed. The size is checked again after reading, since the file may have changed in between,
    // and std::equal needs both sides equally long.
    if (fs::file_size(path, unknown) != size || unknown || !readFileBytes(path.u8string(), held) ||
        held.size() != size || !std::equal(held.begin(), held.end(), bytes))
      replaced.push_back(name);
  };
  check(plan.sourceName, reinterpret_cast<const uint8_t*>(plan.source.data()), plan.source.size());
  for (const ExportedMedium& medium : plan.media) check(medium.name, medium.bytes->data(), medium.bytes->size());
  return replaced;
}

bool writeQuizExport(const QuizExport& plan, const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  fs::path root = fs::u8path(folder);
  std::error_code made;
  // The error code is not looked at here; whether the folder can be used is left to
  // writeFilesTogether below.
  fs::create_directories(root, made);
  std::vector<FileToWrite> files;
  for (const ExportedMedium& medium : plan.media) {
    // Only pointers are handed over, so the plan must not change before writeFilesTogether
    // returns.
    files.push_back({medium.name, reinterpret_cast<const char*>(medium.bytes->data()), medium.bytes->size()});
  }
  files.push_back({plan.sourceName, plan.source.data(), plan.source.size()});
  std::string failed;
  if (writeFilesTogether(folder, files, failed)) return true;
  // The failed name is relative to the folder; joined with root it shows the user the full place.
  error = (root / fs::u8path(failed)).u8string() + ": cannot be written; the folder is left as it was";
  return false;
}
