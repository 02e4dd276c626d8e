// Feeds arbitrary bytes to the JPEG marker walk and the EXIF orientation
// reader, both as a whole file and as bare TIFF data: every read stays within
// the bytes (the sanitizers see any other), the orientation is always 1 to 8,
// and the EXIF data found lies inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "exif_orientation.h"
#include "jpeg_markers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly size bytes, so that a read past the end is caught.
  std::vector<uint8_t> bytes(data, data + size);
  int tiffOrientation = readExifOrientation(bytes.data(), bytes.size());
  if (tiffOrientation < 1 || tiffOrientation > 8) std::abort();
  JpegMarkers markers = scanJpegMarkers(bytes.data(), bytes.size());
  if (markers.exifSize != 0 && (markers.exifOffset > size || markers.exifSize > size - markers.exifOffset)) {
    std::abort();
  }
  int orientation = jpegOrientation(bytes.data(), bytes.size());
  if (orientation < 1 || orientation > 8) std::abort();
  return 0;
}
