// The file names that dump --media gives a quiz's media in the folder it
// writes: the recorded name's last part where it makes a plain file name that
// no other medium of different bytes has taken, else a name made from the
// question (q01.jpg, q01-answer.gif); either way with the extension of the
// kind its bytes are, never one the quiz chose. Only plain names
// within the folder come out: a recorded "../x" or "C:\x" never leaves it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "media_type.h"

// A recorded name's part after its last "/" or "\", or "" when that part is no
// plain, safe file name (".", "..", a reserved device name such as "con.jpg",
// a character other than letters, digits, spaces and - _ . ( ) ' , +, a dot or
// space at either end, a leading "-", more than 120 bytes).
std::string plainFileName(const std::string& recorded);

// The name a medium of that detected type is written under: the plain
// recorded name's stem with the type's own extension ("son.bat" holding an
// MP3 sound is "son.mp3", a picture recorded as "chat.png" and stored as JPEG
// "chat.jpg"); "" when the recorded name gives no plain stem.
std::string mediaNameOfType(const std::string& recorded, MediaType type);

// Hands out names one medium at a time. The same name given again for the same
// bytes is the same file (a picture that several questions share).
class MediaFileNamer {
 public:
  // preferred may be empty; fallback is the name made from the question.
  std::string nameFor(const std::string& preferred, const std::string& fallback, const std::vector<uint8_t>& bytes);

  // A name that no medium may take (the source file's).
  void reserve(const std::string& name);

 private:
  bool canTake(const std::string& name, const std::vector<uint8_t>& bytes) const;
  std::map<std::string, const std::vector<uint8_t>*> taken_;  // by the name folded to lower case; null: reserved
};
