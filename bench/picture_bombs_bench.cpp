// Pictures from anywhere, as quizpack build takes them: bombs (a few bytes
// that declare an enormous picture) are refused at once, large photos are
// reduced within memory. Each case reports its time and, as peak_MB, how
// much memory one run takes beyond what the program already held (measured
// in a child process, whose peak resident size the system reports). The goal:
// every bomb under a second and under 100 MB; a scanned page of 35 megapixels
// within the tools' bound of 300 MB.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/support/png_writer.h"
#include "../tests/unit/picture_samples.h"
#include "peak_memory.h"
#include "picture_preparation.h"
#include "quiz_compiler.h"
#include "quiz/quiz_rules.h"

namespace {

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// 2 KB of JPEG whose frame declares 20000 x 20000.
std::vector<uint8_t> jpegBomb() {
  std::vector<uint8_t> b = samples::flatJpeg(512, 256, 3);
  for (size_t i = 0; i + 8 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = b[i + 7] = 20000 >> 8;
      b[i + 6] = b[i + 8] = 20000 & 0xFF;
      break;
    }
  }
  return b;
}

// 8 KB of BMP declaring 2949184 x 48.
std::vector<uint8_t> wideBmp() {
  std::vector<uint8_t> b = samples::bmp(samples::gradient(48, 48, 3));
  b.resize(8192, 0);
  put32(b, 18, 2949184);
  return b;
}

// 249 bytes of BMP declaring 11000 x 11000, 24 bits a pixel.
std::vector<uint8_t> tinyBmp() {
  std::vector<uint8_t> b = samples::bmp(samples::gradient(8, 8, 3));
  b.resize(249, 0);
  put32(b, 18, 11000);
  put32(b, 22, 11000);
  return b;
}

// A GIF whose screen is 4000 x 4000, from 140 bytes.
std::vector<uint8_t> gifBomb() {
  std::vector<uint8_t> b = samples::gradientGif;
  b[6] = b[8] = 4000 & 0xFF;
  b[7] = b[9] = 4000 >> 8;
  return b;
}

// A run-length BMP of 20000 x 20000 that ends at once.
std::vector<uint8_t> runLengthBomb() { return samples::runLengthBmp(20000, 20000, 8, {0, 1}); }

// A photo of 16000 x 12000 in colour, as a phone of 200 megapixels takes it.
std::vector<uint8_t> largePhoto() { return samples::flatJpeg(16000, 12000, 3, 180); }

// A page of A4 scanned at 600 dpi, in colour: 4960 x 7016 pixels (35
// megapixels, 104 MB of RGB), read by rows. Its grain keeps it from packing
// better than a real scan.
std::vector<uint8_t> scannedPage() {
  pngs::Form form;
  form.width = 4960;
  form.height = 7016;
  uint32_t seed = 7;
  return pngs::write(form, [&](uint32_t y, std::vector<uint8_t>& row) {
    for (uint32_t x = 0; x < form.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint8_t grain = static_cast<uint8_t>((seed >> 16) & 15);
      row[x * 3] = static_cast<uint8_t>(230 + grain);
      row[x * 3 + 1] = static_cast<uint8_t>((y / 40) % 2 ? 40 + grain : 225 + grain);
      row[x * 3 + 2] = static_cast<uint8_t>(200 + grain);
    }
  });
}

bool prepare(const std::vector<uint8_t>& bytes) {
  PictureRequest request{{90, 95, 150}, pictureBoxSize};
  PreparedPicture prepared;
  std::string error;
  return preparePicture(bytes.data(), bytes.size(), request, prepared, error);
}

void run(benchmark::State& state, std::vector<uint8_t> (*make)(), bool accepted) {
  std::vector<uint8_t> bytes = make();
  for (auto _ : state) {
    bool prepared = prepare(bytes);
    if (prepared != accepted) state.SkipWithError(accepted ? "refused" : "accepted");
  }
  state.counters["peak_MB"] = peakMegabytes([&] { prepare(bytes); });
  state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024.0;
}

BENCHMARK_CAPTURE(run, jpeg_20000x20000_in_2KB, jpegBomb, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, bmp_2949184x48_in_8KB, wideBmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, bmp_11000x11000_in_249B, tinyBmp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, gif_4000x4000_in_140B, gifBomb, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, rle_bmp_20000x20000, runLengthBomb, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, jpeg_photo_16000x12000, largePhoto, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, png_scan_4960x7016, scannedPage, true)->Unit(benchmark::kMillisecond);

// One 4000 x 3000 photo shown by all 96 questions of a quiz: build reads and
// decodes it once.
void oneFileForEveryQuestion(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / "fobba-bench-96";
  fs::create_directories(folder);
  Pixels photo = samples::gradient(4000, 3000, 3);
  std::vector<uint8_t> jpeg = samples::jpeg(photo, 90);
  std::ofstream(folder / "photo.jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  std::string source = "title: T\nlayout: pictures\n\n";
  for (int i = 1; i <= 96; ++i) source += "question: Q" + std::to_string(i) + "\nanswer: A\nmedia: photo.jpg\n\n";
  std::ofstream(folder / "q.quiz", std::ios::binary) << source;
  for (auto _ : state) {
    CompiledQuiz quiz;
    std::vector<std::string> errors, warnings;
    if (!compileQuiz((folder / "q.quiz").u8string(), quiz, errors, warnings)) state.SkipWithError("refused");
  }
  fs::remove_all(folder);
}
BENCHMARK(oneFileForEveryQuestion)->Unit(benchmark::kMillisecond);

}  // namespace
