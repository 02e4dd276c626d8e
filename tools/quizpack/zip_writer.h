// A zip archive of whole files, stored as they are (no compression): what a
// learning platform unpacks when a teacher uploads a package. Every platform's
// unzip reads stored entries; the page inside is mostly base64 already, which
// compression would shrink by a quarter at most.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
  std::string name;  // a path inside the archive, '/' between folders
  std::string bytes;
};

// The CRC-32 of bytes (ISO 3309, as zip and PNG use it).
uint32_t crc32Of(const char* bytes, size_t size);

// The archive of entries, in their order. Names that are not ASCII are marked
// as UTF-8. Every entry carries the same fixed date, so that one quiz always
// gives the same archive. Returns false, with error, when the archive would
// pass the 4 GB that a zip without its 64-bit extension can describe.
bool makeZip(const std::vector<ZipEntry>& entries, std::string& archive, std::string& error);
