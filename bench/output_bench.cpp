/*
 * Times the two ways a run's results are written out: its states as 17-digit decimal text and its
 * plot as a PNG. Each benchmark first runs the simulation once, outside the timed loop, so only
 * the writing or the encoding is measured. Both text benchmarks take the same numbers, so their
 * rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <vector>

#include "common/program_figures.h"
#include "numbers/seventeen_digits.h"
#include "output/png_encoding.h"
#include "run/simulation_run.h"

namespace {

constexpr rlc::CircuitParams kSpan30{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 10};

class StateValues : public rlc::RunObserver {
 public:
  std::vector<double> values;
  void OnState(const rlc::PlottedState& state) override {
    // Four numbers a state, in this order, so 12000 states give 48,000.
    values.insert(values.end(), {state.T, state.I, state.Uc, state.U});
  }
};

// The 48,000 numbers of a CSV trace with span 30.
std::vector<double> TraceValues() {
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  StateValues states;
  // The run needs a canvas to draw on, though only the observer's values are kept.
  rlc::RunSimulation(canvas, kSpan30, {.Observer = &states});
  return states.values;
}

void BM_WriteSeventeenDigits(benchmark::State& state) {
  const std::vector<double> values = TraceValues();
  char text[rlc::kSeventeenDigitsMaxLength];
  for (auto _ : state)
    for (double value : values) benchmark::DoNotOptimize(rlc::WriteSeventeenDigits(text, value));
  // Items are single numbers: 10 iterations over 48,000 values count as 480,000.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_WriteSeventeenDigits)->Unit(benchmark::kMicrosecond);

// The same texts by the standard library, for comparison.
void BM_ToCharsSeventeenDigits(benchmark::State& state) {
  const std::vector<double> values = TraceValues();
  char text[rlc::kSeventeenDigitsMaxLength];
  for (auto _ : state)
    for (double value : values)
      benchmark::DoNotOptimize(
          std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_ToCharsSeventeenDigits)->Unit(benchmark::kMicrosecond);

void BM_EncodePng(benchmark::State& state) {
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  // Gives the encoder a drawn plot instead of a blank white canvas.
  rlc::RunSimulation(canvas, kSpan30);
  for (auto _ : state) benchmark::DoNotOptimize(rlc::EncodePng(canvas));
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

}  // namespace
