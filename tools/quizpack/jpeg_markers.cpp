#include "jpeg_markers.h"

#include <cstring>

namespace {

constexpr uint8_t markerLead = 0xFF;
constexpr uint8_t startOfImage = 0xD8;
constexpr uint8_t endOfImage = 0xD9;
constexpr uint8_t startOfScan = 0xDA;
constexpr uint8_t app1 = 0xE1;
constexpr uint8_t temporary = 0x01;
constexpr uint8_t firstRestart = 0xD0;
constexpr uint8_t lastRestart = 0xD7;
constexpr char exifSignature[] = "Exif\0";  // with its terminator: "Exif" and two zero bytes
constexpr size_t exifSignatureSize = 6;

int bigEndian16(const uint8_t* bytes) { return (bytes[0] << 8) | bytes[1]; }

// Start-of-frame markers are C0 to CF, except C4 (Huffman tables), C8
// (reserved) and CC (arithmetic conditioning).
bool isFrameMarker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length.
bool standsAlone(uint8_t marker) {
  return marker == temporary || (marker >= firstRestart && marker <= lastRestart);
}

void readFrame(const uint8_t* payload, size_t length, uint8_t marker, JpegMarkers& markers) {
  if (markers.frameMarker != 0 || length < 6) return;
  markers.frameMarker = marker;
  markers.precision = payload[0];
  markers.height = bigEndian16(payload + 1);
  markers.width = bigEndian16(payload + 3);
  markers.components = payload[5];
}

void readApp1(const uint8_t* bytes, size_t payloadOffset, size_t length, JpegMarkers& markers) {
  if (markers.exifSize != 0 || length <= exifSignatureSize) return;
  if (std::memcmp(bytes + payloadOffset, exifSignature, exifSignatureSize) != 0) return;
  markers.exifOffset = payloadOffset + exifSignatureSize;
  markers.exifSize = length - exifSignatureSize;
}

}  // namespace

JpegMarkers scanJpegMarkers(const uint8_t* bytes, size_t size) {
  JpegMarkers markers;
  if (size < 2 || bytes[0] != markerLead || bytes[1] != startOfImage) return markers;
  markers.startsAsJpeg = true;
  size_t position = 2;
  // Each turn moves past at least one byte, so the walk ends within size turns.
  while (position + 1 < size) {
    if (bytes[position] != markerLead) return markers;  // not at a marker: the head is damaged
    uint8_t marker = bytes[position + 1];
    if (marker == markerLead) {  // a fill byte before the marker
      ++position;
      continue;
    }
    position += 2;
    if (standsAlone(marker)) continue;
    if (marker == endOfImage || marker == startOfImage || position + 2 > size) return markers;
    size_t length = static_cast<size_t>(bigEndian16(bytes + position));
    if (length < 2 || length > size - position) return markers;
    size_t payloadOffset = position + 2;
    size_t payloadLength = length - 2;
    if (isFrameMarker(marker)) readFrame(bytes + payloadOffset, payloadLength, marker, markers);
    if (marker == app1) readApp1(bytes, payloadOffset, payloadLength, markers);
    if (marker == startOfScan) return markers;
    position += length;
  }
  return markers;
}
