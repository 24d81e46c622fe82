// One pass of the main menu on the headless host: frames, nests, the 23 texts
// and the two mosaics of 64 tiles each.
#include <benchmark/benchmark.h>

#include "support/headless_program.h"

namespace tharn {
namespace {

void BM_MenuPass(benchmark::State& state) {
  testing::HeadlessProgram run;
  run.program->StartUp();
  for (auto _ : state) {
    run.program->shell().DrawMenu();
    benchmark::DoNotOptimize(run.Screen().data());
  }
}
BENCHMARK(BM_MenuPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tharn
