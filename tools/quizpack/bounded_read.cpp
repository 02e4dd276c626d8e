/*
 * Loads whole files into memory under a size limit and words the refusals. One bounded read does
 * the work and reports one of three outcomes; a shared wrapper turns the two failures into a
 * message that starts with the file's name. The functions for each kind of file only supply the
 * limit and the text that goes with it, so the two must be changed together.
 */
#include "bounded_read.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

BoundedRead readFileWithin(const std::string& utf8Path, uint64_t limit, std::vector<uint8_t>& bytes, uint64_t& size) {
  bytes.clear();
  size = 0;
  // Opened at its end, so that tellg gives the size before a byte is read.
  std::ifstream file(fs::u8path(utf8Path), std::ios::binary | std::ios::ate);
  if (!file) return BoundedRead::cannotRead;
  std::streamoff end = file.tellg();
  if (end < 0) return BoundedRead::cannotRead;
  size = static_cast<uint64_t>(end);
  // size is already set here, because the caller's message quotes it.
  if (size > limit) return BoundedRead::tooLarge;
  file.seekg(0);
  // Read in steps and never past limit: a file that grows while it is read is refused too.
  constexpr size_t step = 1 << 16;
  while (file) {
    size_t at = bytes.size();
    // One byte more than the limit is asked for, which is how growth shows: with a limit of 100, a
    // 100-byte file yields 100 of the 101 wanted and passes. at never exceeds limit here, so
    // wanted is at least 1.
    size_t wanted = static_cast<size_t>(std::min<uint64_t>(step, limit + 1 - at));
    bytes.resize(at + wanted);
    file.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<std::streamsize>(wanted));
    // The last read usually comes up short; cutting to gcount removes the unused zeros. That short
    // read also ends the loop.
    bytes.resize(at + static_cast<size_t>(file.gcount()));
    if (bytes.size() > limit) {
      // This is the number of bytes read before stopping, limit + 1, not the full size of the
      // grown file.
      size = bytes.size();
      bytes.clear();
      return BoundedRead::tooLarge;
    }
  }
  // Reaching the end sets eof and fail but not bad, so only a real read error is refused here.
  if (file.bad()) {
    bytes.clear();
    return BoundedRead::cannotRead;
  }
  // The file may have shrunk or grown within the limit since tellg, so the count really read
  // replaces the first size.
  size = bytes.size();
  return BoundedRead::read;
}

std::string tooLargeText(uint64_t size, uint64_t limit, const std::string& kind) {
  return std::to_string(size) + " bytes, more than " + kind + " may be (at most " + std::to_string(limit) +
         " bytes, " + std::to_string(limit >> 20) + " MB)";
}

uint64_t largestAnswersFile(int answerFields) {
  // With 192 as the least number of lines, 10 fields still allow 192 * 261 = 50112 bytes, while
  // 200 fields allow 52200.
  return static_cast<uint64_t>(std::max(answerFields, largestAnswersLines)) * answersLineBytes;
}

std::string answersTooLargeText(uint64_t size, int answerFields) {
  const int lines = std::max(answerFields, largestAnswersLines);
  // The 259 in the text leaves out the CR LF that the byte limit counts.
  return std::to_string(size) + " bytes, more than an answers file holds (at most " +
         std::to_string(largestAnswersFile(answerFields)) + " bytes: " + std::to_string(lines) + " lines of 259 bytes)";
}

namespace {

// tooLarge makes what follows the name when the file holds size bytes.
template <typename TooLarge>
bool readNamedFile(const std::string& utf8Path, uint64_t limit, std::vector<uint8_t>& bytes, std::string& error,
                   TooLarge tooLarge) {
  uint64_t size = 0;
  switch (readFileWithin(utf8Path, limit, bytes, size)) {
    case BoundedRead::read: return true;
    case BoundedRead::cannotRead: error = utf8Path + ": cannot be read"; return false;
    case BoundedRead::tooLarge: error = utf8Path + ": " + tooLarge(size); return false;
  }
  // All three outcomes return above; this only gives the function a result on every path.
  return false;
}

}  // namespace

bool readQuizSourceFile(const std::string& utf8Path, std::vector<uint8_t>& bytes, std::string& error) {
  return readNamedFile(utf8Path, largestSourceFile, bytes, error,
                       [](uint64_t size) { return tooLargeText(size, largestSourceFile, "a quiz source"); });
}

bool readTableFile(const std::string& utf8Path, std::vector<uint8_t>& bytes, std::string& error) {
  return readNamedFile(utf8Path, largestTableFile, bytes, error,
                       [](uint64_t size) { return tooLargeText(size, largestTableFile, "a table"); });
}

bool readPlayerPageFile(const std::string& utf8Path, std::vector<uint8_t>& bytes, std::string& error) {
  return readNamedFile(utf8Path, largestPlayerPage, bytes, error,
                       [](uint64_t size) { return tooLargeText(size, largestPlayerPage, "a page of the player"); });
}

bool readAnswersFile(const std::string& utf8Path, int answerFields, std::vector<uint8_t>& bytes, std::string& error) {
  // The lambda captures answerFields so that the message states the same limit as the read
  // applied.
  return readNamedFile(utf8Path, largestAnswersFile(answerFields), bytes, error,
                       [answerFields](uint64_t size) { return answersTooLargeText(size, answerFields); });
}
