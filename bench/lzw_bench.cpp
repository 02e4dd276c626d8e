// Packing and unpacking a quiz text of about 60 KB: question and answer fields
// of French words separated by '|', the size of a large quiz.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "codec/lzw.h"

namespace {

// Both benchmarks work on the same text, made from a fixed seed, so their figures can be compared
// from run to run. The encoding one times packing and release together in each pass. The decoding
// one packs once before its loop, then times unpacking and release of that single stream. Both
// give their rate in bytes of plain text.
constexpr size_t quizTextLength = 60000;

std::string quizLikeText() {
  // Some words are split into two literals because a hex escape takes in every hex digit after it:
  // "\xE9e" would read as one escape, not as a letter and an e.
  const char* words[] = {"Quelle",      "est",          "la",        "capitale",  "de",          "du",
                         "le",          "pays",         "fleuve",    "qui",       "traverse",    "Paris",
                         "Seine",       "Loire",        "ann\xE9" "e", "r\xE9volution", "roi", "fran\xE7" "ais",
                         "combien",     "d'habitants",  "\xE0",      "premi\xE8re", "guerre",   "mondiale",
                         "auteur",      "des",          "Mis\xE9rables", "Victor", "Hugo",       "peintre",
                         "ch\xE2teau",  "o\xF9",        "se",        "trouve",    "montagne",    "plus",
                         "haute",       "Europe",       "c\xE9l\xE8" "bre", "tableau", "mus\xE9" "e", "Louvre"};
  uint32_t seed = 2024;
  // The unsigned product wraps modulo 2^32, and the upper 16 bits are taken because the low bits
  // of such a generator repeat after short cycles.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  std::string text;
  while (text.size() < quizTextLength) {
    int fieldWords = 1 + static_cast<int>(next() % 8);
    for (int i = 0; i < fieldWords; ++i) {
      if (i > 0) text += ' ';
      text += words[next() % (sizeof words / sizeof words[0])];
    }
    text += next() % 3 == 0 ? " ?|" : "|";
  }
  // The loop stops only after a whole field, so the surplus is cut to exactly 60000 bytes; the
  // last field may end mid-word, without its '|'.
  text.resize(quizTextLength);
  return text;
}

const uint8_t* bytesOf(const std::string& text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

void BM_LzwEncodeQuizText(benchmark::State& state) {
  std::string text = quizLikeText();
  int32_t streamLength = 0;
  for (auto _ : state) {
    uint8_t* stream = nullptr;
    if (lzwEncode(bytesOf(text), static_cast<int32_t>(text.size()), &stream, &streamLength) != lzwSuccess) {
      state.SkipWithError("the quiz text did not encode");
    }
    lzwRelease(stream);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  // Set beside the 60000 bytes of text, this shows how well it packs.
  state.counters["stream_bytes"] = streamLength;
}

void BM_LzwDecodeQuizText(benchmark::State& state) {
  std::string text = quizLikeText();
  uint8_t* stream = nullptr;
  int32_t streamLength = 0;
  if (lzwEncode(bytesOf(text), static_cast<int32_t>(text.size()), &stream, &streamLength) != lzwSuccess) {
    state.SkipWithError("the quiz text did not encode");
  }
  for (auto _ : state) {
    uint8_t* decoded = nullptr;
    if (lzwDecode(stream, streamLength, &decoded) != lzwSuccess) state.SkipWithError("the stream did not decode");
    benchmark::DoNotOptimize(decoded);
    lzwRelease(decoded);
  }
  // Every pass reads this stream, so it is released only after the loop.
  lzwRelease(stream);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_LzwEncodeQuizText);
BENCHMARK(BM_LzwDecodeQuizText);
