// What quizpack dump and check take from a quiz program: the two packed texts,
// unpacked, and the kind and bytes of each `IMG` resource. Filled by the Win32 resource
// reader; everything that looks at it is portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "media_type.h"
#include "vocabulary/ids.h"

struct UnpackedText {
  bool found = false;  // the resource exists
  int32_t result = 0;  // lzwDecode's result; 0 when the text unpacked
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> packed;  // the resource's own bytes, as the quiz carries them
};

struct QuizResources {
  UnpackedText quizText;   // `PATCH` 104
  UnpackedText codesText;  // `PATCH` 105
  std::map<int, MediaType> media;  // `IMG` id -> kind of its bytes, for the ids present
  std::map<int, std::vector<uint8_t>> mediaBytes;  // `IMG` id -> its bytes, for the ids present
  std::map<int, std::string> mediaNames;  // `IMG` id -> file name in the source, when recorded
};

// quizpack also records the file names of the media, in resource "QUIZPACK" 1,
// so that dump can give them back; the player never reads it. Its bytes are
// UTF-8 lines "ID NAME", NAME without its folders.
constexpr int mediaNamesId = 1;

std::string writeMediaNames(const std::map<int, std::string>& names);

// Lines that are not "ID NAME" with a known id and a name of printable UTF-8
// are left out, so that a damaged record only loses names.
std::map<int, std::string> parseMediaNames(const uint8_t* bytes, size_t size);

// Unpacks a resource's bytes into text (found becomes true).
void unpackText(const uint8_t* packed, size_t size, UnpackedText& text);

// `IMG` ids of question n (1-based): its media and its answer picture.
constexpr int mediaResourceId(int question) { return mediaResourceBase + question; }
constexpr int answerPictureResourceId(int question) { return answerPictureResourceBase + question; }

// The kind of an `IMG` resource, none when it is absent.
MediaType mediaAt(const QuizResources& resources, int id);
