// Judgements per second: the worst case (two full-length texts that differ, so
// the whole distance table is filled and every rule is tried), a typical
// short answer with one letter exchanged, and the same under every judging
// option of a quiz: a full-length answer of two spellings, each judged whole,
// and a short one folded. The counter heap_allocations shows
// how many times the judgements called operator new: it must stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "judging/answer_verdict.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Replaced globally to count; g++ takes the free() of these for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

std::string fullLengthText(unsigned seed) {
  std::string text;
  for (int i = 0; i < 259; ++i) {
    seed = seed * 1103515245u + 12345u;
    text += static_cast<char>('a' + (seed >> 16) % 26);
  }
  return text;
}

void judge(benchmark::State& state, const std::string& expected, const std::string& typed,
           JudgingOptions options = {}) {
  long before = 0, during = 0;
  for (auto _ : state) {
    before = allocations.load();
    benchmark::DoNotOptimize(verdictFor(expected.c_str(), typed.c_str(), options));
    during += allocations.load() - before;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["heap_allocations"] = static_cast<double>(during);
}

void BM_VerdictFullLengthDifferent(benchmark::State& state) {
  judge(state, fullLengthText(1), fullLengthText(2));
}

void BM_VerdictShortAnswer(benchmark::State& state) {
  judge(state, "Constantinople", "constantinopel");
}

JudgingOptions everyOption() {
  JudgingOptions options = judgingOptionsFromBits((1 << judgingOptionBitCount) - 1);
  return options;
}

void BM_VerdictTwoSpellingsEveryOption(benchmark::State& state) {
  judge(state, fullLengthText(1).substr(0, 129) + '\x1F' + fullLengthText(3).substr(0, 129), fullLengthText(2),
        everyOption());
}

void BM_VerdictShortAnswerEveryOption(benchmark::State& state) {
  judge(state, "L'\xC9" "COLE\x1F\xC9" "COLE\x1F\x8CUVRE", "l\x92" "ecoel", everyOption());
}

}  // namespace

BENCHMARK(BM_VerdictFullLengthDifferent);
BENCHMARK(BM_VerdictShortAnswer);
BENCHMARK(BM_VerdictTwoSpellingsEveryOption);
BENCHMARK(BM_VerdictShortAnswerEveryOption);
