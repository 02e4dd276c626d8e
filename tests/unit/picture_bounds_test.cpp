// A scenario across quizpack's picture readers (bmp_rle, jpeg_walk,
// picture_structure, picture_preparation), not one source: pictures from
// anywhere, decoded to their end or refused with the reason, their declared
// size checked before anything is allocated, large JPEGs decoded at an eighth,
// run-length BMPs decoded, thin pictures kept at one pixel at least, and a
// picture that several questions use read once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../tools/quizpack/bmp_rle.h"
#include "../../tools/quizpack/jpeg_markers.h"
#include "../../tools/quizpack/jpeg_walk.h"
#include "../../tools/quizpack/picture_preparation.h"
#include "../../tools/quizpack/quiz_check.h"
#include "picture_samples.h"
#include "quiz/quiz_rules.h"
#include "quizpack_test_support.h"
#include "stb/stb_image.h"

namespace {

const PictureRequest request{{10, 120, 230}, pictureBoxSize};

std::string refusal(const std::vector<uint8_t>& bytes) {
  Pixels pixels;
  std::string error;
  EXPECT_FALSE(decodePicture(bytes.data(), bytes.size(), pixels, error));
  EXPECT_TRUE(pixels.data.empty());
  return error;
}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(PictureBounds, PicturesCutShortAreRefusedWhereverTheyAreCut) {
  const std::string ends = "the file ends before the picture does";
  const struct {
    const char* name;
    std::vector<uint8_t> whole;
    size_t headerBytes;  // cuts inside the header may say that the header is damaged
    size_t optionalEnd;  // bytes at the end without which the picture is still whole
  } cases[] = {
      {"GIF", samples::gradientGif, 13, 0},
      {"BMP", samples::bmp(samples::gradient(20, 12, 3)), 54, 0},
      {"JPEG", samples::jpeg(samples::gradient(40, 24, 3)), 3, 0},
      {"PNG", samples::png(samples::gradient(20, 12, 3)), 24, 0},
      // Every row is there once the last line has ended: the end-of-bitmap mark adds nothing.
      {"RLE8 BMP", samples::runLengthBmp(4, 2, 8, {4, 1, 0, 0, 2, 3, 2, 4, 0, 0, 0, 1}), 54, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pixels pixels;
    std::string error;
    ASSERT_TRUE(decodePicture(c.whole.data(), c.whole.size(), pixels, error)) << error;
    // A third, as in an interrupted download; then every cut after the header.
    EXPECT_EQ(refusal(cut(c.whole, c.whole.size() / 3)), ends);
    for (size_t keep = c.headerBytes; keep < c.whole.size() - c.optionalEnd; ++keep) {
      std::string reason = refusal(cut(c.whole, keep));
      bool said = reason == ends || reason.rfind("its header is damaged", 0) == 0 ||
                  reason.rfind("damaged JPEG", 0) == 0;
      EXPECT_TRUE(said) << keep << ": " << reason;
    }
  }
}

TEST(PictureBounds, DeclaredSizesAreCheckedBeforeDecoding) {
  std::vector<uint8_t> wideBmp = samples::bmp(samples::gradient(8, 8, 3));
  put32(wideBmp, 18, 2949184);
  std::vector<uint8_t> hugeBmp = samples::bmp(samples::gradient(8, 8, 3));
  put32(hugeBmp, 18, 11000);
  put32(hugeBmp, 22, 11000);
  std::vector<uint8_t> jpegBomb = samples::flatJpeg(64, 64, 3);
  // The frame header says 20000 x 20000; the data holds 64 blocks.
  for (size_t i = 0; i + 1 < jpegBomb.size(); ++i) {
    if (jpegBomb[i] == 0xFF && jpegBomb[i + 1] == 0xC0) {
      jpegBomb[i + 5] = jpegBomb[i + 7] = 20000 >> 8;
      jpegBomb[i + 6] = jpegBomb[i + 8] = 20000 & 0xFF;
    }
  }
  std::vector<uint8_t> pngBomb = samples::png(samples::gradient(8, 8, 3));
  pngBomb[16] = pngBomb[20] = 0;  // 3840 x 3840 from 100 bytes
  pngBomb[17] = pngBomb[21] = 0;
  pngBomb[18] = pngBomb[22] = 0x0F;
  pngBomb[19] = pngBomb[23] = 0;
  std::vector<uint8_t> rleBomb = samples::runLengthBmp(4000, 4000, 8, {0, 1});
  // A compression field that no BMP uses: stb_image took the rows as stored
  // and made 1792 x 7937 pixels from 325 bytes (found by the fuzz target).
  std::vector<uint8_t> oddCompression = samples::bmp(samples::gradient(8, 8, 3));
  put32(oddCompression, 30, 0xE0FFD8FF);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"a BMP 2949184 wide", wideBmp, "2949184 x 8 pixels, larger than the 24000 x 24000 that quizpack takes"},
      {"a BMP of 11000 x 11000 in 246 bytes", hugeBmp, "the file ends before the picture does"},
      {"a JPEG declaring 20000 x 20000", jpegBomb, "declares 20000 x 20000 pixels, more than its"},
      {"a PNG declaring 3840 x 3840", pngBomb, "declares 3840 x 3840 pixels, more than its"},
      {"a run-length BMP of 4000 x 4000 in 1100 bytes", rleBomb, "declares 4000 x 4000 pixels, more than its"},
      {"a picture of no size", samples::flatJpeg(0, 8, 1), "it declares a size of 0 x 8 pixels"},
      {"a BMP of an unknown compression", oddCompression, "damaged BMP: its rows are compressed in a way"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusal(c.bytes).rfind(c.reason, 0), 0u) << c.name << ": " << refusal(c.bytes);
  }
}

// Debian's stb_image 2.27 writes past its 257-entry size table on such a
// table; the walk refuses it before stb sees the file.
TEST(PictureBounds, HuffmanTablesOfMoreThan256CodesNeverReachStb) {
  std::vector<uint8_t> bytes = samples::flatJpeg(16, 16, 1);
  // The first table's 16 counts: 17 codes of each length is 272.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC4) {
      std::vector<uint8_t> table = {0xFF, 0xC4, 0x01, 0x23, 0x00};
      table.insert(table.end(), 16, 17);
      table.insert(table.end(), 272, 0);
      bytes.insert(bytes.begin() + static_cast<long>(i), table.begin(), table.end());
      break;
    }
  }
  EXPECT_EQ(refusal(bytes), "damaged JPEG: a Huffman table of 272 codes (at most 256)");
}

// stb_image leaves its Huffman tables uninitialised and decodes a scan that
// names a table never defined with what its memory held (found by the
// picture fuzz target: an index of -16250146 into a 256-byte table).
TEST(PictureBounds, ScansThatCodeWithUndefinedTablesNeverReachStb) {
  std::vector<uint8_t> bytes = samples::progressiveJpegSample;
  for (size_t i = 0; i + 6 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
      bytes[i + 6] = 0x30;  // the first component's DC table: 3, which no segment defines
      break;
    }
  }
  EXPECT_EQ(refusal(bytes), "damaged JPEG: a scan uses a Huffman table that is not defined");
  Pixels pixels;
  std::string error;
  EXPECT_TRUE(decodePicture(samples::progressiveJpegSample.data(), samples::progressiveJpegSample.size(), pixels,
                            error))
      << error;
}

// The eighth is the mean of each 8 x 8 block, which a box reduction of stb's
// full decode gives within rounding.
TEST(PictureBounds, AnEighthOfAJpegIsTheMeanOfItsBlocks) {
  for (int sampling : {1, 2}) {
    SCOPED_TRACE(sampling);
    Pixels source{64, 48, 3, {}};  // smooth: red and green grow slowly, blue falls
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        source.data.insert(source.data.end(), {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 4),
                                               static_cast<uint8_t>(250 - x - y)});
      }
    }
    std::vector<uint8_t> bytes;
    stbi_write_jpg_to_func(samples::appendTo, &bytes, 64, 48, 3, source.data.data(), sampling == 1 ? 100 : 90);
    Pixels eighth;
    JpegWalk walk = walkJpeg(bytes.data(), bytes.size(), &eighth);
    ASSERT_EQ(walk.result, JpegWalkResult::complete) << walk.reason;
    ASSERT_EQ(eighth.width, 8);
    ASSERT_EQ(eighth.height, 6);
    Pixels whole;
    std::string error;
    ASSERT_TRUE(decodePicture(bytes.data(), bytes.size(), whole, error)) << error;
    int worst = 0;
    for (int by = 0; by < 6; ++by) {
      for (int bx = 0; bx < 8; ++bx) {
        for (int c = 0; c < 3; ++c) {
          int sum = 0;
          for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) sum += whole.data[((by * 8 + y) * 64 + bx * 8 + x) * 4 + c];
          }
          worst = std::max(worst, std::abs(sum / 64 - eighth.data[(by * 8 + bx) * 4 + c]));
        }
      }
    }
    // Subsampled colour is the mean over 16 x 16 pixels, not 8 x 8.
    EXPECT_LE(worst, sampling == 1 ? 12 : 24);
  }
}

TEST(PictureBounds, PhotosOfUpTo24000PixelsAreReducedWithinMemory) {
  const std::vector<uint8_t> panorama = samples::flatJpeg(24000, 700, 1, 200);
  for (const std::vector<uint8_t>& bytes : {samples::flatJpeg(16000, 12000, 1, 200), panorama}) {
    JpegMarkers frame = scanJpegMarkers(bytes.data(), bytes.size());
    PreparedPicture prepared;
    std::string error;
    ASSERT_TRUE(preparePicture(bytes.data(), bytes.size(), request, prepared, error)) << frame.width << ": " << error;
    int shownWidth = 0, shownHeight = 0;
    shownSize(frame.width, frame.height, pictureBoxSize, shownWidth, shownHeight);
    EXPECT_EQ(prepared.width, shownWidth) << frame.width;
    EXPECT_EQ(prepared.height, shownHeight) << frame.width;
    EXPECT_FALSE(prepared.kept);
  }
  // Kept as given when asked, even this large: the teacher chose it.
  PictureRequest keep = request;
  keep.keepAsGiven = true;
  PreparedPicture kept;
  std::string error;
  ASSERT_TRUE(preparePicture(panorama.data(), panorama.size(), keep, kept, error)) << error;
  EXPECT_TRUE(kept.kept);
  // Larger than that, or a large picture that cannot be decoded at a reduced scale: refused, the size said.
  EXPECT_EQ(refusal(samples::flatJpeg(24001, 100, 1)),
            "24001 x 100 pixels, larger than the 24000 x 24000 that quizpack takes");
  // An interlaced PNG of 5000 x 4000 grey pixels, its header changed and a chunk of
  // 20 KB added, as much as deflate would need for them.
  std::vector<uint8_t> png = samples::png(samples::gradient(8, 8, 1));
  png[18] = 5000 >> 8;
  png[19] = 5000 & 0xFF;
  png[22] = 4000 >> 8;
  png[23] = 4000 & 0xFF;
  png[25] = 0;  // grey
  png[28] = 1;  // interlaced: a large PNG is read by rows only when it is not
  std::vector<uint8_t> chunk = {0, 0, 0x50, 0, 'p', 'r', 'V', 't'};
  chunk.resize(chunk.size() + 0x5000 + 4, 0);
  png.insert(png.end() - 12, chunk.begin(), chunk.end());
  EXPECT_EQ(refusal(png), "5000 x 4000 pixels: too large to reduce within memory; save it as JPEG or reduce it "
                          "below 4000 x 4000 pixels");
}

TEST(PictureBounds, ThinPicturesKeepOnePixelOnTheirShortSide) {
  for (auto [width, height] : {std::pair{1, 600}, std::pair{2000, 3}, std::pair{8000, 2}}) {
    std::vector<uint8_t> bytes = samples::png(samples::gradient(width, height, 3));
    PreparedPicture prepared;
    std::string error;
    ASSERT_TRUE(preparePicture(bytes.data(), bytes.size(), request, prepared, error)) << width << ": " << error;
    EXPECT_GE(prepared.width, 1);
    EXPECT_GE(prepared.height, 1);
    EXPECT_EQ(std::max(prepared.width, prepared.height), std::min(pictureBoxSize, std::max(width, height)));
  }
}

// Runs, absolute pixels, a delta and line ends, in 8 and 4 bits: the skipped
// pixels are transparent and show the quiz's background.
TEST(PictureBounds, RunLengthBmpsAreDecoded) {
  // 4 x 3, bottom row first: row 0 "1 1 1 1"; row 1 absolute "5 6 7" then the
  // line's end; a delta of (1, 0) then "9" on row 2.
  std::vector<uint8_t> rle8 = samples::runLengthBmp(4, 3, 8, {4, 1, 0, 0, 0, 3, 5, 6, 7, 0, 0, 0, 0, 2, 1, 0, 1, 9, 0, 1});
  Pixels pixels;
  std::string error;
  ASSERT_TRUE(decodePicture(rle8.data(), rle8.size(), pixels, error)) << error;
  ASSERT_EQ(pixels.width, 4);
  ASSERT_EQ(pixels.height, 3);
  auto grey = [&pixels](int x, int y) { return pixels.data[(y * 4 + x) * 4]; };
  auto alpha = [&pixels](int x, int y) { return pixels.data[(y * 4 + x) * 4 + 3]; };
  EXPECT_EQ(grey(0, 2), 16);  // the bottom row, stored first
  EXPECT_EQ(grey(3, 2), 16);
  EXPECT_EQ(grey(0, 1), 80);
  EXPECT_EQ(grey(2, 1), 112);
  EXPECT_EQ(alpha(3, 1), 0);  // the line ended before it
  EXPECT_EQ(alpha(0, 0), 0);  // skipped by the delta
  EXPECT_EQ(grey(1, 0), 144);
  EXPECT_EQ(alpha(1, 0), 255);

  // 4 bits: a run alternates its two indexes; absolute nibbles are padded to 16 bits.
  std::vector<uint8_t> rle4 = samples::runLengthBmp(5, 2, 4, {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1});
  ASSERT_TRUE(decodePicture(rle4.data(), rle4.size(), pixels, error)) << error;
  std::vector<int> bottom, top;
  for (int x = 0; x < 5; ++x) {
    bottom.push_back(pixels.data[(5 + x) * 4]);
    top.push_back(pixels.data[x * 4 + 3] == 0 ? -1 : pixels.data[x * 4]);
  }
  EXPECT_EQ(bottom, (std::vector<int>{16, 32, 16, 32, 16}));
  EXPECT_EQ(top, (std::vector<int>{48, 64, 80, -1, -1}));

  // Kept as it is when it fits the box: Windows shows it.
  PreparedPicture prepared;
  ASSERT_TRUE(preparePicture(rle8.data(), rle8.size(), request, prepared, error)) << error;
  EXPECT_TRUE(prepared.kept);
}

TEST(PictureBounds, CheckNamesAPictureCutShort) {
  std::vector<uint8_t> whole = samples::gradientGif;
  QuizResources resources;
  std::string text = std::string("\0\x02\x02\x01", 4) + "T|||||A|q|B|r|" + std::string("\0\x5A\x5F\x96", 4);
  resources.quizText = {true, 0, std::vector<uint8_t>(text.begin(), text.end())};
  std::string codes = "c\r\nd\r\n";
  resources.codesText = {true, 0, std::vector<uint8_t>(codes.begin(), codes.end())};
  resources.media = {{401, MediaType::gif}, {402, MediaType::gif}};
  resources.mediaBytes = {{401, whole}, {402, cut(whole, whole.size() / 3)}};
  std::vector<std::string> problems = checkQuiz(resources);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "question 2: IMG 402 cannot be read as a picture: the file ends before the picture does");
}

// One file for 96 questions: read and decoded once. The file is taken away
// once the first question has it; the 95 others still get it.
TEST(PictureBounds, AFileUsedByEveryQuestionIsReadOnce) {
  fs::path folder = testFolder();
  std::string source = "title: T\nlayout: pictures\n\n";
  for (int i = 1; i <= 96; ++i) source += "question: Q" + std::to_string(i) + "\nanswer: A\nmedia: same.gif\n\n";
  writeText(folder / "q.quiz", source);
  writeText(folder / "same.gif", asText(samples::gradientGif));
  CompileOptions options;
  options.progress = [&folder](int done, int) {
    if (done == 1) fs::remove(folder / "same.gif");
  };
  CompiledQuiz quiz;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(compileQuiz((folder / "q.quiz").u8string(), quiz, errors, warnings, options))
      << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(quiz.media.size(), 96u);
  for (const ImageResource& image : quiz.media) EXPECT_EQ(image.bytes, samples::gradientGif);
}

}  // namespace
