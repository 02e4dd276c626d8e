// quizpack build without the resource writing: reads a quiz source and its media
// files and produces the resources of the quiz program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "picture_preparation.h"

class PreparedMedia;

struct ImageResource {
  int id;  // `IMG` 400 + n or 10400 + n
  std::vector<uint8_t> bytes;
};

struct CompiledQuiz {
  std::vector<uint8_t> quizText;   // `PATCH` 104, packed
  std::vector<uint8_t> codesText;  // `PATCH` 105, packed
  std::vector<ImageResource> media;
  std::map<int, std::string> mediaNames;  // `IMG` id -> the file name that the source gives
  std::vector<std::string> mediaPaths;    // each media file read, by its full path (UTF-8), once
};

struct CompileOptions {
  // Pictures in a form that Windows shows are stored as given, however large
  // and however turned (quizpack build --keep-pictures).
  bool keepPictures = false;
  // Called before each question's media are read (done of total), so that a
  // window can show how far a long build is; from the compiling thread.
  std::function<void(int done, int total)> progress;
  // Media made earlier and still as they were are taken from here, and those
  // made now are kept there (prepared_media.h); none when null.
  PreparedMedia* prepared = nullptr;
};

// sourcePath is UTF-8; media file names are taken relative to its folder. Returns
// false when anything is wrong, with every message in errors ("FILE:LINE: ...").
// Pictures are made to measure (see picture_preparation.h).
bool compileQuiz(const std::string& sourcePath, CompiledQuiz& quiz, std::vector<std::string>& errors,
                 std::vector<std::string>& warnings, const CompileOptions& options = CompileOptions());

// Reads one media file that a source names (relative to folder, UTF-8) and
// makes it what build stores: false, with build's message, when the file is
// missing, cannot be read, does not suit the layout `mediaKind` (1 for an
// answer picture) or cannot be decoded as a picture.
bool loadMedium(const std::string& folder, const std::string& name, int mediaKind, const PictureRequest& pictures,
                std::vector<uint8_t>& bytes, std::string& message);

// Packs bytes with lzwEncode and checks that they unpack to themselves. Returns
// false when the stream does not fit the codec's buffer.
bool packText(const std::string& text, std::vector<uint8_t>& packed);

// Reads a whole file. Returns false when it cannot be opened or read.
bool readFileBytes(const std::string& utf8Path, std::vector<uint8_t>& bytes);
