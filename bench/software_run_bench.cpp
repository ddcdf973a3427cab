// A whole run with the software extended type and its quick steps, as aarch64 and WebAssembly
// take it, beside BM_RunSimulation's x87 run in the same program.

#include <benchmark/benchmark.h>

#include "support/arithmetic_side.h"

namespace {

void BM_RunSimulationSoftware(benchmark::State& state) {
  const auto runner = rlc_software::NewArithmeticRunner();
  const arithmetic_side::Circuit span30{2, 1, 1, 1, 5, 30, 10};
  for (auto _ : state) benchmark::DoNotOptimize(runner->Plot(span30));
}
BENCHMARK(BM_RunSimulationSoftware)->Unit(benchmark::kMicrosecond);

}  // namespace
