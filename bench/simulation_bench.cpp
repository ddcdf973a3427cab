#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

#include "common/program_figures.h"
#include "plot/canvas.h"
#include "run/simulation_run.h"
#include "simulation/heun_kernel.h"
#include "simulation/integration.h"
#include "simulation/quick_step.h"
#include "simulation/sine_cosine.h"

namespace {

constexpr rlc::CircuitParams kSpan30{
    .U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 30, .Imax = 10};

// The step as a run takes it line by line in extended precision.
void BM_HeunStep(benchmark::State& state) {
  const double omega = 2 * std::numbers::pi / 5;
  const double h = 30.0 / 12000;
  const rlc::QuotientsOfRun quotients(
      rlc::QuotientsByLine{kSpan30.U0, kSpan30.R, kSpan30.L, kSpan30.C, omega});
  const rlc::GeneratorSineCosine atStart = rlc::SineCosineAt(omega, 1);
  const rlc::GeneratorSineCosine atEnd = rlc::SineCosineAt(omega, 1 + h);
  double i = 0.5;
  for (auto _ : state) {
    const rlc::HeunResult next = rlc::HeunStep(quotients, i, -2, h, atStart, atEnd);
    benchmark::DoNotOptimize(next);
    benchmark::DoNotOptimize(i);
  }
}
BENCHMARK(BM_HeunStep);

// The same step as a run takes it where every line is proven in double arithmetic.
void BM_QuickStep(benchmark::State& state) {
  const double omega = 2 * std::numbers::pi / 5;
  const double h = 30.0 / 12000;
  const rlc::QuotientsOfRun quotients(
      rlc::QuotientsByLine{kSpan30.U0, kSpan30.R, kSpan30.L, kSpan30.C, omega});
  rlc::QuickStepSetup setup;
  if (!rlc::PrepareQuickSteps(quotients, kSpan30, omega, h, setup)) {
    state.SkipWithError("a quotient needs more than two doubles");
    return;
  }
  const rlc::GeneratorSineCosine atStart = rlc::SineCosineAt(omega, 1);
  const rlc::GeneratorSineCosine atEnd = rlc::SineCosineAt(omega, 1 + h);
  double i = 0.5;
  rlc::StepLines lines;
  for (auto _ : state) {
    const bool settled = rlc::QuickStep(setup, i, -2, atStart, atEnd, lines);
    benchmark::DoNotOptimize(settled);
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(i);
  }
}
BENCHMARK(BM_QuickStep);

// Phases omega t + pi spread evenly over [0, range]: a run's phases stay below 1.3e6, most runs'
// below 300. A power-of-two count lets the loop wrap with a mask.
std::vector<double> SpreadPhases(double range) {
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> phase(0, range);
  std::vector<double> phases(4096);
  for (double& p : phases) p = phase(generator);
  return phases;
}

void BM_CorrectlyRoundedSinCos(benchmark::State& state) {
  const std::vector<double> phases = SpreadPhases(static_cast<double>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    const rlc::SineCosine result = rlc::CorrectlyRoundedSinCos(phases[i]);
    benchmark::DoNotOptimize(result);
    i = (i + 1) & (phases.size() - 1);
  }
}
BENCHMARK(BM_CorrectlyRoundedSinCos)->Arg(300)->Arg(1'300'000);

void BM_GlibcSinCos(benchmark::State& state) {
  const std::vector<double> phases = SpreadPhases(static_cast<double>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    double sine = 0;
    double cosine = 0;
    ::sincos(phases[i], &sine, &cosine);
    benchmark::DoNotOptimize(sine);
    benchmark::DoNotOptimize(cosine);
    i = (i + 1) & (phases.size() - 1);
  }
}
BENCHMARK(BM_GlibcSinCos)->Arg(300)->Arg(1'300'000);

void BM_RunSimulation(benchmark::State& state) {
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  for (auto _ : state) {
    const double peak = rlc::RunSimulation(canvas, kSpan30);
    benchmark::DoNotOptimize(peak);
  }
}
BENCHMARK(BM_RunSimulation)->Unit(benchmark::kMicrosecond);

// A run's arithmetic alone, with quick steps where they settle and line by line throughout: the
// figures that decide where runs take quick steps (kQuickStepsServeRuns).
class NoListener final : public rlc::RunListener {
 public:
  void Started() override {}
  void CurrentReached(double, double) override {}
  void StateReached(const rlc::PlottedState&) override {}
};

void BM_Integrate(benchmark::State& state) {
  const auto arithmetic = static_cast<rlc::StepArithmetic>(state.range(0));
  NoListener listener;
  for (auto _ : state) benchmark::DoNotOptimize(rlc::Integrate(kSpan30, listener, arithmetic));
}
BENCHMARK(BM_Integrate)
    ->ArgName("line_by_line")
    ->Arg(static_cast<int>(rlc::StepArithmetic::Quick))
    ->Arg(static_cast<int>(rlc::StepArithmetic::LineByLine))
    ->Unit(benchmark::kMicrosecond);

// A line from a billion pixels above the plot to a billion below: the walk starts where the line
// enters the canvas, so it costs the 500 rows it crosses, not two billion steps.
void BM_LineToFarOutside(benchmark::State& state) {
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  for (auto _ : state) {
    canvas.MoveTo(100, -1'000'000'000);
    canvas.LineTo(500, 1'000'000'000);
    benchmark::DoNotOptimize(canvas.Pixels().data());
  }
}
BENCHMARK(BM_LineToFarOutside);

// The floor a run is measured against: the same 12000 steps and the same three trigonometric
// calls per step in plain double, with no checks and no drawing.
double BareSlope(const rlc::CircuitParams& p, double t, double i, double v, double omega) {
  return (p.U0 * omega / p.L) * std::cos(omega * t + std::numbers::pi) - i / (p.L * p.C) -
         (p.R / p.L) * v;
}

void BM_BareHeunLoop(benchmark::State& state) {
  rlc::CircuitParams p = kSpan30;
  benchmark::DoNotOptimize(p);  // a run's inputs are not known to the compiler either
  const double omega = 2 * std::numbers::pi / p.Period;
  const double h = p.TimeSpan / 12000.0;
  for (auto _ : state) {
    double i = 0;
    double v = -p.U0 / p.L;
    double t = 0;
    double peak = 0;
    for (int step = 0; step < rlc::kStepCount; ++step) {
      const double u = p.U0 * std::sin(omega * t + std::numbers::pi);
      benchmark::DoNotOptimize(u);
      const double a1 = BareSlope(p, t, i, v, omega);
      const double vp = v + h * a1;
      const double ip = i + h * (v + vp) / 2;
      const double tn = t + h;
      const double a2 = BareSlope(p, tn, ip, vp, omega);
      const double vn = v + h * (a1 + a2) / 2;
      i = i + h * (v + vn) / 2;
      v = vn;
      t = tn;
      if (std::fabs(i) > peak && t > 4 * p.Period) peak = std::fabs(i);
    }
    benchmark::DoNotOptimize(peak);
  }
}
BENCHMARK(BM_BareHeunLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
