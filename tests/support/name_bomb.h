// A crafted quiz program for the tests of the tools that read programs: its
// resource directory holds `entries` named entries that all point at one name
// of `nameLength` characters, then the IMG type with one picture, IMG 401. A
// reader that copied every name before comparing any took gigabytes for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string nameBombProgram(size_t entries, size_t nameLength) {
  std::string rsrc;
  auto grow = [&rsrc](size_t n) {
    size_t at = rsrc.size();
    rsrc.append(n, '\0');
    return at;
  };
  auto put16 = [](std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&put16](std::string& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
  };
  const uint32_t sectionRva = 0x1000, named = 0x80000000u;
  size_t root = grow(16 + 8 * entries), names = grow(24), languages = grow(24), data = grow(16);
  size_t longName = grow(2 + 2 * nameLength), shortName = grow(8), picture = grow(304);
  put16(rsrc, root + 12, static_cast<uint32_t>(entries));
  for (size_t i = 0; i < entries; ++i) {
    put32(rsrc, root + 16 + 8 * i, named | static_cast<uint32_t>(i + 1 < entries ? longName : shortName));
    put32(rsrc, root + 20 + 8 * i, named | static_cast<uint32_t>(names));
  }
  put16(rsrc, longName, static_cast<uint32_t>(nameLength));
  for (size_t c = 0; c < nameLength; ++c) put16(rsrc, longName + 2 + 2 * c, 'I');
  put16(rsrc, shortName, 3);
  for (size_t c = 0; c < 3; ++c) put16(rsrc, shortName + 2 + 2 * c, static_cast<uint8_t>("IMG"[c]));
  put16(rsrc, names + 14, 1);
  put32(rsrc, names + 16, 401);
  put32(rsrc, names + 20, named | static_cast<uint32_t>(languages));
  put16(rsrc, languages + 14, 1);
  put32(rsrc, languages + 20, static_cast<uint32_t>(data));
  put32(rsrc, data, sectionRva + static_cast<uint32_t>(picture));
  put32(rsrc, data + 4, 300);
  rsrc.replace(picture, 6, "GIF89a");
  rsrc.append((512 - rsrc.size() % 512) % 512, '\0');

  std::string file(0x200, '\0');
  const size_t pe = 0x80, optional = pe + 24, section = optional + 224;
  file[0] = 'M';
  file[1] = 'Z';
  put32(file, 0x3C, pe);
  file.replace(pe, 2, "PE");
  put16(file, pe + 4, 0x14C);
  put16(file, pe + 6, 1);
  put16(file, pe + 20, 224);
  put16(file, optional, 0x10B);
  put32(file, optional + 92, 16);
  put32(file, optional + 96 + 16, sectionRva);
  put32(file, optional + 96 + 20, static_cast<uint32_t>(rsrc.size()));
  file.replace(section, 5, ".rsrc");
  put32(file, section + 8, static_cast<uint32_t>(rsrc.size()));
  put32(file, section + 12, sectionRva);
  put32(file, section + 16, static_cast<uint32_t>(rsrc.size()));
  put32(file, section + 20, 0x200);
  return file + rsrc;
}
