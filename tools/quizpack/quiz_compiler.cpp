/*
 * Turns a quiz source and the media it names into packed texts and media bytes, all held in
 * memory. compileQuiz reads and parses the source and stops there if it has errors; after that it
 * loads the media, packs both texts and gathers the messages of all these steps before it answers.
 * Media go through loadMedium, or through the PreparedMedia of the options when one is given.
 * Failures are appended to the caller's list, and success means that the list did not grow during
 * the call.
 */
#include "quiz_compiler.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "bounded_read.h"
#include "codec/lzw.h"
#include "media_type.h"
#include "picture_preparation.h"
#include "prepared_media.h"
#include "quiz/picture_fit.h"
#include "quiz_program_contents.h"
#include "quiz_source.h"
#include "quiz_writer.h"

namespace fs = std::filesystem;

namespace {

std::string lineMessage(const std::string& fileName, int line, const std::string& message) {
  return formatSourceError(fileName, {line, message});
}

// Where the media of a source are read from, and how its pictures are made.
struct MediaContext {
  // Held by reference, so the string must outlive the context; addMedia keeps the context only for
  // its own run.
  const std::string& sourcePath;
  fs::path folder;
  PictureRequest pictures;
  PreparedMedia* prepared;
  // What each file became, by its path and the layout it is used in: a file
  // that several questions use is read and decoded once.
  struct Loaded {
    // Failures are kept too: a bad file named by three questions is tried once, yet gives three
    // messages, each with the line of its own question.
    bool stored;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  // The layout is part of the key because the same bytes can pass in one use and be refused in
  // another: in a sound layout a picture suits an answer picture (kind 1) but not the question's
  // own medium.
  std::map<std::pair<std::string, int>, Loaded> loaded;
};

// A picture is decoded, turned upright and made to the player's measure; a
// sound or a video is stored as it is, once its kind suits the layout.
bool storeMedium(const std::string& name, int mediaKind, const PictureRequest& pictures, std::vector<uint8_t>& bytes,
                 std::string& message) {
  // The type comes from the bytes alone; the name serves only for messages, so a wrong extension
  // does not matter here.
  MediaType type = sniffMediaType(bytes.data(), bytes.size());
  if (!mediaFitsLayout(type, mediaKind)) {
    message = unsuitedMedia("'" + name + "'", bytes.data(), bytes.size(), mediaKind);
    return false;
  }
  if (!showsPictures(mediaKind)) return true;
  PreparedPicture prepared;
  std::string reason;
  if (!preparePicture(bytes.data(), bytes.size(), pictures, prepared, reason)) {
    message = "'" + name + "' cannot be decoded as a picture: " + reason;
    return false;
  }
  // Reached only after a successful preparation. On the failures above, bytes still holds the file
  // as read, so callers must go by the return value and not by whether bytes is filled.
  bytes.swap(prepared.bytes);
  return true;
}

// Reads one media file named in the source and checks that it suits the layout.
void addMedium(MediaContext& context, const std::string& name, int line, int id, int mediaKind,
               CompiledQuiz& quiz, std::vector<std::string>& errors) {
  fs::path path = fs::u8path(name);
  if (path.is_relative()) path = context.folder / path;
  std::error_code ignored;
  // Normalising makes different spellings share one entry: "a.png" and "sub/../a.png" give the
  // same key. It works on the text of the path, so links on the disk are not followed.
  std::pair<std::string, int> key{fs::absolute(path, ignored).lexically_normal().u8string(), mediaKind};
  auto found = context.loaded.find(key);
  if (found == context.loaded.end()) {
    MediaContext::Loaded loaded;
    // Both routes take the same folder, name, layout and picture request, and both leave either
    // bytes or a message. They get the name as the source spells it, not the normalised path, so
    // messages show what the author wrote.
    loaded.stored = context.prepared != nullptr
                        ? context.prepared->load(context.folder.u8string(), name, mediaKind, context.pictures,
                                                 loaded.bytes, loaded.message)
                        : loadMedium(context.folder.u8string(), name, mediaKind, context.pictures, loaded.bytes,
                                     loaded.message);
    found = context.loaded.emplace(key, std::move(loaded)).first;
    // Recorded when the key is first met, whether or not the load succeeded.
    quiz.mediaPaths.push_back(key.first);
  }
  if (!found->second.stored) {
    errors.push_back(lineMessage(context.sourcePath, line, found->second.message));
    return;
  }
  // A copy, not a move: the entry must keep its bytes for later questions that name the same file,
  // since each question stores its medium under its own id.
  ImageResource resource{id, found->second.bytes};
  quiz.media.push_back(std::move(resource));
  quiz.mediaNames[id] = name;
}

void addMedia(const std::string& sourcePath, const QuizSource& source, const CompileOptions& options,
              CompiledQuiz& quiz, std::vector<std::string>& errors) {
  Colour background{source.backgroundRed, source.backgroundGreen, source.backgroundBlue};
  MediaContext context{sourcePath, fs::u8path(sourcePath).parent_path(),
                       PictureRequest{background, pictureBoxSize, options.keepPictures}, options.prepared, {}};
  int count = static_cast<int>(source.questions.size());
  for (int i = 0; i < count; ++i) {
    // Called with the questions already finished: three questions give (0, 3), (1, 3) and (2, 3),
    // so (3, 3) is never reported from here.
    if (options.progress) options.progress(i, count);
    const SourceQuestion& question = source.questions[i];
    int number = i + 1;
    if (!question.media.empty()) {
      addMedium(context, question.media, question.mediaLine, mediaResourceId(number), source.mediaKind, quiz, errors);
    }
    if (!question.answerPicture.empty()) {
      // An answer picture is judged as a picture whatever the layout of the quiz, so it can stand
      // beside a sound or a video.
      addMedium(context, question.answerPicture, question.answerPictureLine, answerPictureResourceId(number),
                mediaKindNumber(MediaKind::pictures), quiz, errors);
    }
  }
}

}  // namespace

bool loadMedium(const std::string& folder, const std::string& name, int mediaKind, const PictureRequest& pictures,
                std::vector<uint8_t>& bytes, std::string& message) {
  fs::path path = fs::u8path(name);
  if (path.is_relative()) path = fs::u8path(folder) / path;
  std::error_code error;
  // The error code form returns false instead of throwing, so a missing file, a folder and a path
  // that cannot be examined all give the same message.
  if (!fs::is_regular_file(path, error)) {
    message = "media file '" + name + "' not found";
    return false;
  }
  uint64_t size = 0;
  // The limit applies while reading, before any decoding; size is there for the message about a
  // file that is too large.
  switch (readFileWithin(path.u8string(), largestMediaFile, bytes, size)) {
    case BoundedRead::read: break;
    case BoundedRead::cannotRead: message = "media file '" + name + "' cannot be read"; return false;
    case BoundedRead::tooLarge:
      message = "'" + name + "' is " + tooLargeText(size, largestMediaFile, "a media file");
      return false;
  }
  return storeMedium(name, mediaKind, pictures, bytes, message);
}

// An empty file is a success with empty bytes. There is no size limit here, unlike the bounded
// read in loadMedium.
bool readFileBytes(const std::string& utf8Path, std::vector<uint8_t>& bytes) {
  std::ifstream file(fs::u8path(utf8Path), std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

bool packText(const std::string& text, std::vector<uint8_t>& packed) {
  packed.clear();
  // The codec takes its length as int32_t, so a longer text must be refused before the cast below
  // could change its value.
  if (text.size() > INT32_MAX) return false;
  const uint8_t* data = reinterpret_cast<const uint8_t*>(text.data());
  uint8_t* stream = nullptr;
  int32_t streamLength = 0;
  int32_t result = lzwEncode(data, static_cast<int32_t>(text.size()), &stream, &streamLength);
  // The stream belongs to the codec, so it is copied out before lzwRelease, which runs on success
  // and failure alike.
  if (result == lzwSuccess) packed.assign(stream, stream + streamLength);
  lzwRelease(stream);
  if (result != lzwSuccess) return false;
  // The round trip compares length before content, so std::equal cannot run past the original
  // text. When this check fails, packed still holds the stream; only the return value tells that
  // it must not be used.
  UnpackedText check;
  unpackText(packed.data(), packed.size(), check);
  return check.result == lzwSuccess && check.bytes.size() == text.size() &&
         std::equal(check.bytes.begin(), check.bytes.end(), data);
}

bool compileQuiz(const std::string& sourcePath, CompiledQuiz& quiz, std::vector<std::string>& errors,
                 std::vector<std::string>& warnings, const CompileOptions& options) {
  quiz = CompiledQuiz();
  // The list may already hold messages from the caller, so success is measured against this count
  // and not by whether errors is empty.
  size_t errorsBefore = errors.size();
  std::vector<uint8_t> sourceBytes;
  std::string readError;
  if (!readQuizSourceFile(sourcePath, sourceBytes, readError)) {
    errors.push_back(readError);
    return false;
  }
  QuizSource source;
  std::vector<SourceError> sourceErrors;
  std::vector<SourceError> sourceWarnings;
  parseQuizSource(std::string(sourceBytes.begin(), sourceBytes.end()), source, sourceErrors, sourceWarnings);
  for (const SourceError& error : sourceErrors) errors.push_back(formatSourceError(sourcePath, error));
  for (const SourceError& warning : sourceWarnings) {
    warnings.push_back(formatSourceError(sourcePath, {warning.line, "warning: " + warning.message}));
  }
  // Warnings alone do not stop the build. Source errors do, so media and texts are only made from
  // a source that parsed without error.
  if (errors.size() != errorsBefore) return false;

  // From here on a failure does not end the work: a missing picture and a quiz text that is too
  // long are both reported in one run.
  addMedia(sourcePath, source, options, quiz, errors);
  std::string quizText = writeQuizText(source);
  if (!packText(quizText, quiz.quizText)) {
    errors.push_back(sourcePath + ": the quiz text (" + std::to_string(quizText.size()) +
                     " bytes) is too long to pack into " + std::to_string(lzwEncodeBufferSize) + " bytes");
  }
  if (!packText(writeCodesText(source), quiz.codesText)) {
    errors.push_back(sourcePath + ": the codes are too long to pack");
  }
  return errors.size() == errorsBefore;
}
