/*
 * Sorts a picture by whether Windows' loader shows it and gathers its declared size and
 * orientation, working from headers without decoding pixels. inspectPicture sniffs the type first,
 * because the form, the size lookup and the orientation step all depend on it. JPEG and BMP need a
 * closer look at their headers, while for GIF and PNG the type alone settles the form. Facts that
 * cannot be found keep the defaults of PictureFacts.
 */
#include "picture_form.h"

#include <climits>

#include "exif_orientation.h"
#include "jpeg_markers.h"
#include "picture_structure.h"

namespace {

constexpr size_t bmpFileHeaderSize = 14;
constexpr uint32_t bmpInfoHeaderSize = 40;
constexpr int greyComponents = 1;
constexpr int colourComponents = 3;
constexpr int cmykComponents = 4;
constexpr int baselinePrecision = 8;

uint32_t littleEndian32(const uint8_t* bytes) {
  // The top byte is widened before its shift, because a value of 0x80 or more shifted by 24 would
  // not fit a signed int. The bytes 28 00 00 00 read as 40.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

PictureForm jpegForm(const uint8_t* bytes, size_t size) {
  JpegMarkers markers = scanJpegMarkers(bytes, size);
  // Four components are tested before the frame kind, so a progressive JPEG with four components
  // is reported as cmykJpeg.
  if (markers.components == cmykComponents) return PictureForm::cmykJpeg;
  if (markers.frameMarker == progressiveFrameMarker) return PictureForm::progressiveJpeg;
  // Three components at 8 bits in a baseline frame count as shown by Windows; the same frame with
  // two components becomes otherJpeg.
  bool baseline = markers.frameMarker == baselineFrameMarker && markers.precision == baselinePrecision &&
                  (markers.components == greyComponents || markers.components == colourComponents);
  return baseline ? PictureForm::shownByWindows : PictureForm::otherJpeg;
}

PictureForm bmpForm(const uint8_t* bytes, size_t size) {
  // The header's length field takes bytes 14 to 17, so a file under 18 bytes has none to read and
  // counts as unusual.
  if (size < bmpFileHeaderSize + 4) return PictureForm::unusualBmp;
  bool common = littleEndian32(bytes + bmpFileHeaderSize) == bmpInfoHeaderSize;
  return common ? PictureForm::shownByWindows : PictureForm::unusualBmp;
}

PictureForm formOf(MediaType type, const uint8_t* bytes, size_t size) {
  switch (type) {
    case MediaType::jpeg: return jpegForm(bytes, size);
    case MediaType::bmp: return bmpForm(bytes, size);
    case MediaType::gif: return PictureForm::shownByWindows;
    case MediaType::png: return PictureForm::png;
    default: return PictureForm::notPicture;
  }
}

}  // namespace

PictureFacts inspectPicture(const uint8_t* bytes, size_t size) {
  PictureFacts facts;
  facts.type = sniffMediaType(bytes, size);
  facts.form = formOf(facts.type, bytes, size);
  // A file above INT_MAX bytes keeps its type and form but leaves with sizeKnown false and
  // orientation 1, so callers must check sizeKnown before using width and height.
  if (facts.form == PictureForm::notPicture || size > INT_MAX) return facts;
  DeclaredPicture declared = declaredPicture(facts.type, bytes, size);
  facts.sizeKnown = declared.known && declared.width > 0 && declared.height > 0;
  if (facts.sizeKnown) {
    facts.width = declared.width;
    facts.height = declared.height;
  }
  if (facts.type == MediaType::jpeg) facts.orientation = jpegOrientation(bytes, size);
  return facts;
}

const char* describePictureForm(PictureForm form) {
  switch (form) {
    case PictureForm::shownByWindows: return "a picture that Windows shows";
    case PictureForm::png: return "a PNG picture";
    case PictureForm::progressiveJpeg: return "a progressive JPEG";
    case PictureForm::cmykJpeg: return "a CMYK JPEG";
    case PictureForm::otherJpeg: return "a JPEG of a kind other than baseline";
    case PictureForm::unusualBmp: return "a BMP with an unusual header";
    case PictureForm::notPicture: break;
  }
  return "not a picture";
}
