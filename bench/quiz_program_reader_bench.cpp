// Crafted quiz programs as check, dump, grade and the editor's Ouvrir read
// them: a resource directory of thousands of entries that all name one name
// of 65,535 characters. Each case reports its time and, as peak_MB, how much
// memory one read takes beyond what the program already held (measured in a
// child process). The goal: refused or read under a second and under 100 MB.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "../tests/support/name_bomb.h"
#include "peak_memory.h"
#include "quiz_program_reader.h"

namespace {

bool readProgram(const std::string& bytes) {
  QuizResources resources;
  std::string error;
  return readQuizProgramBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), resources, error);
}

// range(0): the entries, every one naming the same name of 65,535 characters.
void NameBomb(benchmark::State& state) {
  const std::string bytes = nameBombProgram(static_cast<size_t>(state.range(0)), 65535);
  for (auto _ : state) benchmark::DoNotOptimize(readProgram(bytes));
  state.counters["peak_MB"] = peakMegabytes([&] { readProgram(bytes); });
  state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(NameBomb)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
