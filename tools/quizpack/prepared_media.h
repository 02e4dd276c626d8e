// What build made of each media file, kept while the file stays as it was: a
// program that builds the same quiz again and again (the editor's Essayer)
// decodes and reduces each photo once, when it is chosen, not at every build.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "picture_preparation.h"

class PreparedMedia {
 public:
  // At most this many bytes of prepared media are kept; the least recently
  // used go first.
  explicit PreparedMedia(size_t keptBytes = 64u << 20) : keptBytes_(keptBytes) {}

  // loadMedium's answer (quiz_compiler.h), remembered for the file as it is
  // now (its size and time) and the request. Safe to call from several threads.
  bool load(const std::string& folder, const std::string& name, int mediaKind, const PictureRequest& pictures,
            std::vector<uint8_t>& bytes, std::string& message);

  // How many files were prepared (not found kept), for the tests.
  int preparedCount() const;

 private:
  struct Entry {
    std::string fileStamp;  // size and time of the file it was made from
    bool stored = false;
    std::vector<uint8_t> bytes;
    std::string message;
    uint64_t lastUse = 0;
  };
  void keepWithinBounds();

  mutable std::mutex lock_;
  std::map<std::string, Entry> entries_;
  size_t keptBytes_;
  size_t heldBytes_ = 0;
  uint64_t uses_ = 0;
  int prepared_ = 0;
};
