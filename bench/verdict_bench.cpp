// Judgements per second: the worst case (two full-length texts that differ, so
// the whole distance table is filled and every rule is tried) and a typical
// short answer with one letter exchanged.
#include <benchmark/benchmark.h>

#include <string>

#include "checking/answer_comparison.h"

namespace {

std::string fullLengthText(unsigned seed) {
  std::string text;
  for (int i = 0; i < 259; ++i) {
    seed = seed * 1103515245u + 12345u;
    text += static_cast<char>('a' + (seed >> 16) % 26);
  }
  return text;
}

void judge(benchmark::State& state, const std::string& expected, const std::string& typed) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(verdictFor(expected.c_str(), typed.c_str()));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VerdictFullLengthDifferent(benchmark::State& state) {
  judge(state, fullLengthText(1), fullLengthText(2));
}

void BM_VerdictShortAnswer(benchmark::State& state) {
  judge(state, "Constantinople", "constantinopel");
}

}  // namespace

BENCHMARK(BM_VerdictFullLengthDifferent);
BENCHMARK(BM_VerdictShortAnswer);
