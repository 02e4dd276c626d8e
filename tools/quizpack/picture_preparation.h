// quizpack build's pictures, made to measure: each picture is stored in a form
// that Windows shows, turned upright, and no larger than the player shows it,
// so that the player's own fit into its box is one to one and start-up decodes
// no more pixels than it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "oriented_pixels.h"
#include "picture_form.h"

// Quality of the JPEG files that build writes: high enough that a reduced
// photo shows no blocks, small enough that a dozen of them weigh little.
constexpr int preparedJpegQuality = 90;

struct Colour {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

struct PictureRequest {
  Colour background;  // the quiz's: transparent parts are laid on it
  int boxSize;        // the side of the player's square box
  // Keep every picture in a form that Windows shows exactly as given, at its own
  // size and orientation; only other forms are converted (turned upright, at
  // their own size).
  bool keepAsGiven = false;
};

struct PreparedPicture {
  std::vector<uint8_t> bytes;
  bool kept = false;  // the bytes are the given ones
  int width = 0;      // as stored
  int height = 0;
};

// Returns false when the bytes cannot be decoded as a picture, with the reason
// in error ("not a BMP, GIF, JPEG or PNG picture", or the decoder's words).
bool preparePicture(const uint8_t* bytes, size_t size, const PictureRequest& request, PreparedPicture& prepared,
                    std::string& error);

// The largest picture taken, either way: what the phones of 200 megapixels take.
constexpr int largestPictureSide = 24000;
// Pictures of at most this many pixels are decoded whole (64 MB as RGBA), which
// fits the 32-bit tools; a larger baseline JPEG is decoded at an eighth of its
// size, a larger PNG row by row into at most reducedPngSide pixels a side
// (png_rows.h), any other larger picture is refused with its size said and
// what to do.
constexpr int wholeDecodeSide = 4000;
constexpr uint64_t wholeDecodePixels = static_cast<uint64_t>(wholeDecodeSide) * wholeDecodeSide;
constexpr int reducedPngSide = 2048;

// The steps, for the tests and for check. A picture is decoded to its end: one
// whose data ends early, or that declares more than its bytes can hold, is
// refused with the reason. The pixels are RGBA; reduced says they are a large
// JPEG's eighth.
bool decodePictureWithinBounds(const uint8_t* bytes, size_t size, Pixels& rgba, bool& reduced, std::string& error);
bool decodePicture(const uint8_t* bytes, size_t size, Pixels& rgba, std::string& error);

// Whether pictures decode, each by one full decode; the answer for the same
// bytes is remembered, so that a picture that several questions use is
// decoded once. The bytes must outlive the verdicts.
class PictureVerdicts {
 public:
  bool decodes(const std::vector<uint8_t>& bytes, std::string& error);

 private:
  struct Verdict {
    const std::vector<uint8_t>* bytes;
    bool decodes;
    std::string error;
  };
  std::multimap<uint64_t, Verdict> verdicts_;  // by a hash of the bytes
};
void layOnBackground(Pixels& rgba, Colour background);  // RGBA in, RGB out
bool resizePixels(const Pixels& rgb, int width, int height, Pixels& resized);
bool encodeJpeg(const Pixels& rgb, int quality, std::vector<uint8_t>& bytes);

// The size the player shows a picture at: reduced to fit the box, never enlarged
// here (the player enlarges small pictures itself).
void shownSize(int width, int height, int boxSize, int& shownWidth, int& shownHeight);
