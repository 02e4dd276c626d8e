/*
 * Keeps what loadMedium made of a file, so that asking again costs a lookup. load finds an entry
 * by path and request and trusts it only while the file's stamp matches; otherwise it makes the
 * medium anew and stores it. The entries and counters are shared between threads and used under
 * lock_, which keepWithinBounds expects its caller to hold.
 */
#include "prepared_media.h"

#include <filesystem>

#include "quiz_compiler.h"

namespace fs = std::filesystem;

namespace {

fs::path fullPathOf(const std::string& folder, const std::string& name) {
  fs::path path = fs::u8path(name);
  if (path.is_relative()) path = fs::u8path(folder) / path;
  std::error_code ignored;
  // Normalised so that a/../b.jpg and b.jpg share one entry.
  return fs::absolute(path, ignored).lexically_normal();
}

// Empty when the file cannot be seen: then nothing is kept for it.
std::string stampOf(const fs::path& path) {
  std::error_code error;
  auto size = fs::file_size(path, error);
  if (error) return "";
  auto time = fs::last_write_time(path, error).time_since_epoch().count();
  if (error) return "";
  return std::to_string(size) + "/" + std::to_string(time);
}

std::string keyOf(const fs::path& path, int mediaKind, const PictureRequest& pictures) {
  // Holds all that tells requests apart, but not the stamp: a changed file then replaces its entry
  // instead of adding a second.
  return path.u8string() + "|" + std::to_string(mediaKind) + "|" + std::to_string(pictures.background.red) + "," +
         std::to_string(pictures.background.green) + "," + std::to_string(pictures.background.blue) + "|" +
         std::to_string(pictures.boxSize) + "|" + (pictures.keepAsGiven ? "kept" : "made");
}

}  // namespace

bool PreparedMedia::load(const std::string& folder, const std::string& name, int mediaKind,
                         const PictureRequest& pictures, std::vector<uint8_t>& bytes, std::string& message) {
  const fs::path path = fullPathOf(folder, name);
  const std::string key = keyOf(path, mediaKind, pictures);
  const std::string stamp = stampOf(path);
  if (!stamp.empty()) {
    std::lock_guard<std::mutex> held(lock_);
    auto found = entries_.find(key);
    if (found != entries_.end() && found->second.fileStamp == stamp) {
      found->second.lastUse = ++uses_;
      bytes = found->second.bytes;
      message = found->second.message;
      // Failures are remembered too, with their message, until the file changes.
      return found->second.stored;
    }
  }
  // Made outside the lock: a photo takes a while, and other files may be asked for meanwhile.
  bool stored = loadMedium(folder, name, mediaKind, pictures, bytes, message);
  // A file changed while it was read is not kept: its next use reads it again.
  if (stamp.empty() || stampOf(path) != stamp) return stored;
  std::lock_guard<std::mutex> held(lock_);
  ++prepared_;
  Entry& entry = entries_[key];
  // The old size comes off first, 0 for a new entry, so two threads that made the same file at
  // once do not count it twice.
  heldBytes_ -= entry.bytes.size();
  entry.fileStamp = stamp;
  entry.stored = stored;
  entry.bytes = stored ? bytes : std::vector<uint8_t>();
  entry.message = message;
  entry.lastUse = ++uses_;
  heldBytes_ += entry.bytes.size();
  keepWithinBounds();
  return stored;
}

int PreparedMedia::preparedCount() const {
  std::lock_guard<std::mutex> held(lock_);
  return prepared_;
}

void PreparedMedia::keepWithinBounds() {
  // The newest entry goes last, yet one larger than the whole bound goes too; its caller already
  // has the bytes.
  while (heldBytes_ > keptBytes_ && !entries_.empty()) {
    auto oldest = entries_.begin();
    for (auto e = entries_.begin(); e != entries_.end(); ++e) {
      if (e->second.lastUse < oldest->second.lastUse) oldest = e;
    }
    heldBytes_ -= oldest->second.bytes.size();
    entries_.erase(oldest);
  }
}
