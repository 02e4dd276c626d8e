/*
 * Decodes a picture within memory bounds, turns it upright, lays it on the quiz's background,
 * reduces it to its shown size and writes it as JPEG, or hands back the given bytes when they
 * already serve. preparePicture runs these steps in that order. decodePictureWithinBounds checks
 * type, file size and declared size before it decodes, then picks a decoder by type and pixel
 * count. Its reduced flag tells preparePicture that the pixels are smaller than the picture they
 * stand for. PictureVerdicts runs the same decoding and remembers the outcome.
 */
#include "picture_preparation.h"

#include <algorithm>
#include <climits>

#include "bmp_rle.h"
#include "exif_orientation.h"
#include "jpeg_walk.h"
#include "media_type.h"
#include "picture_structure.h"
#include "png_rows.h"
#include "codec/fnv1a.h"
#include "quiz/quiz_rules.h"

#include "quiz/picture_fit.h"
#include "stb/stb_image.h"
#include "stb/stb_image_resize.h"
#include "stb/stb_image_write.h"

namespace {

constexpr int rgbaChannels = 4;
constexpr int rgbChannels = 3;
constexpr int opaque = 255;

// stb hands over its output in pieces, so each call appends; the vector passed as context must be
// empty at the start.
void appendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  const uint8_t* begin = static_cast<const uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

// Adding half of 255 rounds to the nearest value. Colour 200 on background 101 at alpha 128 sums
// to 38427, which plain division makes 150 and this makes 151. Alpha 255 gives the colour itself,
// alpha 0 the background.
uint8_t blend(uint8_t colour, uint8_t background, uint8_t alpha) {
  return static_cast<uint8_t>((colour * alpha + background * (opaque - alpha) + opaque / 2) / opaque);
}

}  // namespace

void shownSize(int width, int height, int boxSize, int& shownWidth, int& shownHeight) {
  fittedSize(width, height, boxSize, boxSize, shownWidth, shownHeight);
  // When the fit comes out larger on either side, both sides go back to the picture's own, which
  // keeps its proportions.
  if (shownWidth > width || shownHeight > height) {
    shownWidth = width;
    shownHeight = height;
  }
  // A picture far thinner than the box keeps a line of one pixel.
  if (width > 0 && height > 0) {
    shownWidth = std::max(shownWidth, 1);
    shownHeight = std::max(shownHeight, 1);
  }
}

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

bool decodeWithStb(const uint8_t* bytes, size_t size, Pixels& rgba, std::string& error) {
  int components = 0;
  // Asking for four channels makes stb expand grey and RGB pictures to RGBA, so later steps can
  // rely on four bytes a pixel. The cast to int needs a size of at most INT_MAX, which
  // decodePictureWithinBounds checks first.
  stbi_uc* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &rgba.width, &rgba.height, &components,
                                           rgbaChannels);
  if (decoded == nullptr) {
    const char* reason = stbi_failure_reason();
    error = reason != nullptr && *reason != '\0' ? std::string("damaged picture: ") + reason : "damaged picture";
    rgba = Pixels();
    return false;
  }
  rgba.channels = rgbaChannels;
  rgba.data.assign(decoded, decoded + static_cast<size_t>(rgba.width) * rgba.height * rgbaChannels);
  stbi_image_free(decoded);
  return true;
}

}  // namespace

// The reduced flag is dropped here, so a caller that must know whether a large picture came out
// smaller has to use decodePictureWithinBounds.
bool decodePicture(const uint8_t* bytes, size_t size, Pixels& rgba, std::string& error) {
  bool reduced = false;
  return decodePictureWithinBounds(bytes, size, rgba, reduced, error);
}

bool decodePictureWithinBounds(const uint8_t* bytes, size_t size, Pixels& rgba, bool& reduced, std::string& error) {
  rgba = Pixels();
  reduced = false;
  MediaType type = sniffMediaType(bytes, size);
  if (!mediaFitsLayout(type, mediaKindNumber(MediaKind::pictures))) {
    error = "not a BMP, GIF, JPEG or PNG picture";
    return false;
  }
  if (size > INT_MAX) {
    error = "too large a file";
    return false;
  }
  DeclaredPicture declared = declaredPicture(type, bytes, size);
  if (!declared.known) {
    error = "its header is damaged or cut short: it gives no size";
    return false;
  }
  if (declared.width <= 0 || declared.height <= 0) {
    error = "it declares a size of " + sizeText(declared.width, declared.height) + " pixels";
    return false;
  }
  if (declared.width > largestPictureSide || declared.height > largestPictureSide) {
    error = sizeText(declared.width, declared.height) + " pixels, larger than the " +
            sizeText(largestPictureSide, largestPictureSide) + " that quizpack takes";
    return false;
  }
  // The limit counts pixels, not sides: 8000 x 2000 is exactly 16,000,000 and is still decoded
  // whole, while 8000 x 2001 is large.
  bool large = static_cast<uint64_t>(declared.width) * declared.height > wholeDecodePixels;
  const std::string tooLarge = sizeText(declared.width, declared.height) +
                               " pixels: too large to reduce within memory; save it as JPEG or reduce it below " +
                               sizeText(wholeDecodeSide, wholeDecodeSide) + " pixels";
  if (type == MediaType::jpeg) {
    Pixels eighth;
    // Each JPEG is walked to its end before any pixels are returned. Only a large one gets a
    // buffer for the eighth; for a smaller one the walk just judges completeness and stb decodes
    // afterwards.
    JpegWalk walk = walkJpeg(bytes, size, large ? &eighth : nullptr);
    if (walk.result != JpegWalkResult::complete) {
      error = walk.reason;
      return false;
    }
    if (!large) return decodeWithStb(bytes, size, rgba, error);
    // This limit applies to large JPEGs alone, as smaller progressive or four-component ones have
    // already gone to stb.
    if (!walk.sequential || walk.components == 4) {
      error = tooLarge;
      return false;
    }
    rgba = std::move(eighth);
    reduced = true;
    return true;
  }
  // A file cut short, or a bomb, is said to be one before its size is.
  bool runLengths = type == MediaType::bmp && isRunLengthBmp(bytes, size);
  // A run-length BMP gets only the first check and a plain BMP only the second, while GIF and PNG
  // must pass both.
  if ((type != MediaType::bmp || runLengths) && !couldHoldDeclared(type, bytes, size, declared, error)) return false;
  if (!runLengths && !holdsWholePicture(type, bytes, size, error)) return false;
  if (large && type == MediaType::png) {
    // Read by rows and reduced on the way to no more than reducedPngSide a side.
    const int side = declared.width > declared.height ? declared.width : declared.height;
    // Rounded up so that the longer side stays within the limit: a side of 9000 gives factor 5 and
    // about 1800 pixels, where rounding down would give 4 and 2250.
    const int factor = (side + reducedPngSide - 1) / reducedPngSide;
    bool interlaced = false;
    if (!decodePngReduced(bytes, size, factor, rgba, interlaced, error)) {
      if (interlaced) error = tooLarge;
      return false;
    }
    reduced = true;
    return true;
  }
  // JPEG and PNG have returned by now when large, so this refuses large GIF and BMP pictures.
  if (large) {
    error = tooLarge;
    return false;
  }
  if (runLengths) return decodeRunLengthBmp(bytes, size, rgba, error);
  return decodeWithStb(bytes, size, rgba, error);
}

// The input must hold four bytes a pixel. The result is built in a second buffer and swapped in,
// and channels changes with it so that data and layout stay in step.
void layOnBackground(Pixels& rgba, Colour background) {
  const size_t count = static_cast<size_t>(rgba.width) * rgba.height;
  std::vector<uint8_t> rgb(count * rgbChannels);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* pixel = &rgba.data[i * rgbaChannels];
    uint8_t alpha = pixel[3];
    rgb[i * rgbChannels] = blend(pixel[0], background.red, alpha);
    rgb[i * rgbChannels + 1] = blend(pixel[1], background.green, alpha);
    rgb[i * rgbChannels + 2] = blend(pixel[2], background.blue, alpha);
  }
  rgba.data.swap(rgb);
  rgba.channels = rgbChannels;
}

// Colours are mixed in linear light (the sRGB variant), with stb's default
// filter for reduction (Mitchell), which keeps edges sharp without ringing.
bool resizePixels(const Pixels& rgb, int width, int height, Pixels& resized) {
  resized.width = width;
  resized.height = height;
  resized.channels = rgb.channels;
  resized.data.resize(static_cast<size_t>(width) * height * rgb.channels);
  // The zeros after the sizes are row strides and mean rows without padding, as Pixels stores
  // them. On false the contents of resized must not be used.
  return stbir_resize_uint8_srgb(rgb.data.data(), rgb.width, rgb.height, 0, resized.data.data(), width, height, 0,
                                 rgb.channels, STBIR_ALPHA_CHANNEL_NONE, 0) != 0;
}

// stb writes baseline JPEG (JFIF), which every picture loader reads.
bool encodeJpeg(const Pixels& rgb, int quality, std::vector<uint8_t>& bytes) {
  bytes.clear();
  return stbi_write_jpg_to_func(appendBytes, &bytes, rgb.width, rgb.height, rgb.channels, rgb.data.data(),
                                quality) != 0 &&
         !bytes.empty();
}

bool preparePicture(const uint8_t* bytes, size_t size, const PictureRequest& request, PreparedPicture& prepared,
                    std::string& error) {
  prepared = PreparedPicture();
  PictureFacts facts = inspectPicture(bytes, size);
  if (facts.form == PictureForm::notPicture) {
    error = "not a BMP, GIF, JPEG or PNG picture";
    return false;
  }
  Pixels pixels;
  bool reduced = false;
  // Decoding comes before the choice to keep the bytes, so a damaged picture is refused even under
  // keepAsGiven.
  if (!decodePictureWithinBounds(bytes, size, pixels, reduced, error)) return false;
  pixels = orientPixels(pixels, facts.orientation);
  // The size shown is the whole picture's, whatever scale it was decoded at.
  int fullWidth = facts.width, fullHeight = facts.height;
  // facts holds the stored sides, so a quarter turn swaps them to match the turned pixels. A 12000
  // x 8000 JPEG with orientation 6 counts as 8000 x 12000 here.
  if (swapsSides(facts.orientation)) std::swap(fullWidth, fullHeight);
  if (!reduced) {
    fullWidth = pixels.width;
    fullHeight = pixels.height;
  }
  int width = 0, height = 0;
  shownSize(fullWidth, fullHeight, request.boxSize, width, height);
  // Pixels decoded at reduced scale can be fewer than the shown size asks for; the smaller number
  // wins, so nothing is enlarged. A shown width of 2000 with 1500 decoded gives 1500.
  width = std::min(width, pixels.width);
  height = std::min(height, pixels.height);
  bool showable = facts.form == PictureForm::shownByWindows;
  bool asStored = !reduced && facts.orientation == uprightOrientation && width == pixels.width &&
                  height == pixels.height;
  // Without keepAsGiven the bytes are kept only if they are upright, decoded whole and already at
  // the shown size. With it, a turned or oversized picture stays too, and the width and height
  // reported are the stored ones.
  if (showable && (asStored || request.keepAsGiven)) {
    prepared.bytes.assign(bytes, bytes + size);
    prepared.kept = true;
    prepared.width = facts.width;
    prepared.height = facts.height;
    return true;
  }
  // A picture decoded at reduced scale no longer has its own size to return to, so the fitted size
  // stands for it even under keepAsGiven.
  if (request.keepAsGiven && !reduced) {  // converted, but at its own size
    width = pixels.width;
    height = pixels.height;
  }
  // Blending comes before resizing because the resize treats no channel as alpha; the colours
  // hidden under transparent pixels would otherwise mix into visible edges.
  layOnBackground(pixels, request.background);
  Pixels resized;
  const Pixels* stored = &pixels;
  if (width != pixels.width || height != pixels.height) {
    if (!resizePixels(pixels, width, height, resized)) {
      error = "cannot be resized";
      return false;
    }
    stored = &resized;
  }
  if (!encodeJpeg(*stored, preparedJpegQuality, prepared.bytes)) {
    error = "cannot be written as JPEG";
    return false;
  }
  prepared.width = stored->width;
  prepared.height = stored->height;
  return true;
}

bool PictureVerdicts::decodes(const std::vector<uint8_t>& bytes, std::string& error) {
  uint64_t hash = fnv1aStart;
  fnv1a(hash, bytes.data(), bytes.size());
  auto range = verdicts_.equal_range(hash);
  for (auto it = range.first; it != range.second; ++it) {
    // Different pictures can share a hash, so the bytes themselves decide; on a mismatch the
    // search goes on, and a new picture is added beside the old one.
    if (*it->second.bytes != bytes) continue;
    error = it->second.error;
    return it->second.decodes;
  }
  Pixels pixels;
  bool reduced = false;
  std::string reason;
  bool decoded = decodePictureWithinBounds(bytes.data(), bytes.size(), pixels, reduced, reason);
  // The address of the caller's vector is stored, not a copy, so the vector must neither move nor
  // change while this object is in use. Failures are remembered with their reason as well.
  verdicts_.insert({hash, {&bytes, decoded, reason}});
  error = reason;
  return decoded;
}
