// Times a whole run as BM_RunSimulation does (the start values over 30 s, into one canvas of the
// plot's size that every run reuses), with the standard clock alone, so that it builds for
// WebAssembly too, where Google Benchmark is not to be had. scripts/time_wasm_run.sh runs it
// natively and under node.
//   rlc-run-timing [RUNS]
// prints the median and the fastest of RUNS timed runs in microseconds, then the peak current.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/program_figures.h"
#include "plot/canvas.h"
#include "run/simulation_run.h"

namespace {

constexpr int kWarmUpRuns = 20;
constexpr int kDefaultRuns = 500;

constexpr rlc::CircuitParams kSpan30{.U0 = rlc::kStartValues.U0,
                                     .R = rlc::kStartValues.R,
                                     .L = rlc::kStartValues.L,
                                     .C = rlc::kStartValues.C,
                                     .Period = rlc::kStartValues.Period,
                                     .TimeSpan = 30,
                                     .Imax = rlc::kStartValues.Imax};

}  // namespace

int main(int argc, char** argv) {
  int runs = kDefaultRuns;
  if (argc > 2 || (argc == 2 && (runs = std::atoi(argv[1])) < 1)) {
    std::fprintf(stderr, "usage: rlc-run-timing [RUNS]\n");
    return 2;
  }
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  double peak = 0;
  for (int k = 0; k < kWarmUpRuns; ++k) peak = rlc::RunSimulation(canvas, kSpan30);
  std::vector<double> micros(static_cast<std::size_t>(runs));
  for (double& time : micros) {
    const auto start = std::chrono::steady_clock::now();
    peak = rlc::RunSimulation(canvas, kSpan30);
    time =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  std::sort(micros.begin(), micros.end());
  const std::size_t middle = micros.size() / 2;
  const double median =
      micros.size() % 2 == 1 ? micros[middle] : (micros[middle - 1] + micros[middle]) / 2;
  // The peak shows that both builds ran the same run.
  std::printf("%.1f %.1f %.17g\n", median, micros.front(), peak);
  return 0;
}
