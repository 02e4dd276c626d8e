// Helpers of the quizpack tests: files laid out for a source, resources as
// the Win32 reader would find them, and raw quiz texts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/quizpack/media_type.h"
#include "../../tools/quizpack/quiz_compiler.h"
#include "../../tools/quizpack/quiz_program_contents.h"
#include "picture_samples.h"

namespace fs = std::filesystem;

inline const fs::path fixtureFolder = fs::path(__FILE__).parent_path().parent_path() / "fixtures";

inline std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder for the files of the running test.
// Named after the checkout too: several checkouts on one machine run their
// tests at the same time, and would otherwise empty each other's folders.
inline fs::path testFolder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string checkout = std::to_string(std::hash<std::string>{}(__FILE__) % 1000000);
  fs::path folder = fs::path(testing::TempDir()) /
                    (std::string("quizpack-") + checkout + "-" + test->test_suite_name() + "-" + test->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

inline std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A small real picture of each kind, which build decodes; for sounds and
// videos the first bytes, enough for quizpack, which only recognises their kind.
inline std::string mediaBytes(const std::string& extension) {
  if (extension == ".bmp") return asText(samples::bmp(samples::gradient(4, 3, 3)));
  if (extension == ".gif") return asText(samples::transparentGif);
  if (extension == ".jpg" || extension == ".jpeg") return asText(samples::jpeg(samples::gradient(4, 3, 3)));
  if (extension == ".png") return asText(samples::png(samples::gradient(4, 3, 4)));
  if (extension == ".mp3") return "ID3\x03\x00\x00\x00\x00\x00\x00";
  if (extension == ".avi") return std::string("RIFF\x00\x10\x00\x00" "AVI LIST", 16);
  if (extension == ".mp4") return std::string("\x00\x00\x00\x20" "ftypisom", 12);
  // The first box of what phones and music programs make, with the brands they list.
  if (extension == ".m4v") return std::string("\x00\x00\x00\x20" "ftypM4V \x00\x00\x00\x01" "M4V M4A mp42isom", 32);
  if (extension == ".m4a") return std::string("\x00\x00\x00\x20" "ftypM4A \x00\x00\x00\x00" "M4A mp42isom\0\0\0\0", 32);
  if (extension == ".heic") return std::string("\x00\x00\x00\x18" "ftypheic\x00\x00\x00\x00" "mif1heic", 24);
  if (extension == ".avif") return std::string("\x00\x00\x00\x20" "ftypavif\x00\x00\x00\x00" "avifmif1miafMA1B", 32);
  if (extension == ".mov") return std::string("\x00\x00\x00\x14" "ftypqt  \x00\x00\x02\x00" "qt  ", 20);
  return "plain text";
}

// Puts a copy of the source in folder, with a small media file for every media
// and answer-picture line.
inline fs::path layOut(const fs::path& folder, const std::string& name, const std::string& source) {
  fs::path path = folder / name;
  writeText(path, source);
  std::istringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    for (const std::string key : {"media: ", "answer-picture: "}) {
      if (line.compare(0, key.size(), key) == 0) {
        fs::path media = folder / fs::u8path(line.substr(key.size()));
        writeText(media, mediaBytes(media.extension().string()));
      }
    }
  }
  return path;
}

inline UnpackedText unpacked(const std::vector<uint8_t>& packed) {
  UnpackedText text;
  unpackText(packed.data(), packed.size(), text);
  return text;
}

// What the Win32 reader would find in a program built from this compiled quiz.
inline QuizResources resourcesOf(const CompiledQuiz& quiz) {
  QuizResources resources;
  resources.quizText = unpacked(quiz.quizText);
  resources.codesText = unpacked(quiz.codesText);
  for (const ImageResource& image : quiz.media) {
    resources.media[image.id] = sniffMediaType(image.bytes.data(), image.bytes.size());
  }
  std::string names = writeMediaNames(quiz.mediaNames);
  resources.mediaNames = parseMediaNames(reinterpret_cast<const uint8_t*>(names.data()), names.size());
  return resources;
}

inline UnpackedText textOf(const std::string& bytes) {
  UnpackedText text;
  text.found = true;
  text.bytes.assign(bytes.begin(), bytes.end());
  return text;
}

inline QuizResources rawResources(const std::string& quizText, const std::string& codesText) {
  QuizResources resources;
  resources.quizText = textOf(quizText);
  resources.codesText = textOf(codesText);
  return resources;
}

inline std::string quizText(int kindByte, int count, int answers, const std::string& body) {
  std::string text(4, '\0');
  text[1] = static_cast<char>(kindByte);
  text[2] = static_cast<char>(count);
  text[3] = static_cast<char>(answers);
  return text + body;
}

inline std::string byte(int value) { return std::string(1, static_cast<char>(value)); }

inline const std::string colour = "\x5A\x5F\x96";

inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline bool compileFile(const fs::path& path, CompiledQuiz& quiz, std::vector<std::string>& errors) {
  std::vector<std::string> warnings;
  return compileQuiz(path.u8string(), quiz, errors, warnings);
}
