#include <benchmark/benchmark.h>

#include <vector>

#include "extended/extended.h"
#include "lab/exact_solution.h"
#include "lab/lab.h"

namespace {

// One whole update as the lab's page asks for it after a change: 12000 steps, the exact solution
// at each state, the readouts.
void BM_LabUpdate(benchmark::State& state) {
  rlc::Lab lab;
  lab.SetInput("R", "10");
  lab.SetInput("L", "10m");
  lab.SetInput("C", "1u");
  lab.SetInput("f", "1.6k");
  for (auto _ : state) benchmark::DoNotOptimize(lab.Update());
}
BENCHMARK(BM_LabUpdate)->Unit(benchmark::kMillisecond);

// The exact solution alone over a run's 12000 times: fresh values every 128 states, rotations
// between them.
void BM_LabExactCurrents(benchmark::State& state) {
  const rlc::ExactSolution solution({2, 10, 0.01, 1e-6, 10053.125, -200});
  std::vector<double> times(12000);
  double t = 0;
  for (double& each : times) {
    each = t;
    t = (rlc::Extended{t} + rlc::Extended{0.01 / 12000}).ToDouble();
  }
  std::vector<double> currents(times.size());
  for (auto _ : state) {
    solution.Currents(times, currents);
    benchmark::DoNotOptimize(currents.data());
  }
}
BENCHMARK(BM_LabExactCurrents)->Unit(benchmark::kMicrosecond);

// The same values each worked out afresh, which the rotations save.
void BM_LabExactCurrentsAfresh(benchmark::State& state) {
  const rlc::ExactSolution solution({2, 10, 0.01, 1e-6, 10053.125, -200});
  const double h = 0.01 / 12000;
  for (auto _ : state) {
    double t = 0;
    for (int k = 0; k < 12000; ++k) {
      benchmark::DoNotOptimize(solution.CurrentAt(rlc::Extended{t}));
      t += h;
    }
  }
}
BENCHMARK(BM_LabExactCurrentsAfresh)->Unit(benchmark::kMicrosecond);

}  // namespace
