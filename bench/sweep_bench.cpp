#include <benchmark/benchmark.h>

#include <vector>

#include "sweep/sweep_run.h"

namespace {

constexpr int kSweepPoints = 200;

// The start values' circuit over periods of 2 to 10 s, so that each point is an ordinary run of the
// span BM_RunSimulation takes, peak included.
constexpr rlc::CircuitParams kCircuit{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 0, .TimeSpan = 30, .Imax = 10};

// The argument is the number of workers; the items are points, so the rate is points per second
// and one point's time is its inverse with one worker.
void BM_Sweep(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<rlc::SweepPoint> points = rlc::SweepPoints(kCircuit, 0.1, 0.5, kSweepPoints, false);
    rlc::RunSweep(kCircuit, points, threads);
    benchmark::DoNotOptimize(points.data());
    benchmark::DoNotOptimize(points.data());
  }
  state.SetItemsProcessed(state.iterations() * kSweepPoints);
}
BENCHMARK(BM_Sweep)->ArgName("threads")->Arg(1)->Arg(2)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
