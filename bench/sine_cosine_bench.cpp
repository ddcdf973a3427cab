// Our correctly rounded sine and cosine against MPFR's, the library that also rounds correctly, on
// the phases of one run: what the run would pay for taking them from MPFR.

#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <vector>

#include "common/fp_checks.h"
#include "simulation/constants.h"
#include "simulation/heun_kernel.h"
#include "simulation/integration.h"
#include "simulation/sine_cosine.h"

namespace {

// The phases omega t + pi of a run at span 30 with the generator's period of 5 s, worked out as the
// run works them out. The run's loop takes each time a step ahead, so it evaluates kStepCount + 2
// of them, t = 0 included.
std::vector<double> PhasesOfRun() {
  using X = rlc::Extended;
  const double h = rlc::StoreDouble(X{30} / X{rlc::kStepCount});
  const double omega = rlc::StoreDouble(2.0 * rlc::kPi / 5.0);
  std::vector<double> phases;
  double t = 0;
  for (int k = 0; k < rlc::kStepCount + 2; ++k, t = rlc::NextTime(t, h))
    phases.push_back((X{omega} * t + rlc::kPi).ToDouble());
  return phases;
}

// Each iteration is one run's worth of calls; per_call is the time of one.
void CountCalls(benchmark::State& state, const std::vector<double>& phases) {
  state.counters["per_call"] = benchmark::Counter(
      static_cast<double>(phases.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CorrectlyRoundedSinCosOfRun(benchmark::State& state) {
  const std::vector<double> phases = PhasesOfRun();
  for (auto _ : state)
    for (const double phase : phases) benchmark::DoNotOptimize(rlc::CorrectlyRoundedSinCos(phase));
  CountCalls(state, phases);
}
BENCHMARK(BM_CorrectlyRoundedSinCosOfRun)->Unit(benchmark::kMicrosecond);

// Rounded to 53 bits, to nearest, MPFR's results are the correctly rounded doubles: the values
// here lie far from the subnormal range, where 53 bits would be too many.
void BM_MpfrSinCosOfRun(benchmark::State& state) {
  const std::vector<double> phases = PhasesOfRun();
  mpfr_t x;
  mpfr_t sine;
  mpfr_t cosine;
  mpfr_inits2(53, x, sine, cosine, static_cast<mpfr_ptr>(nullptr));
  for (auto _ : state)
    for (const double phase : phases) {
      mpfr_set_d(x, phase, MPFR_RNDN);
      mpfr_sin_cos(sine, cosine, x, MPFR_RNDN);
      benchmark::DoNotOptimize(
          rlc::SineCosine{mpfr_get_d(sine, MPFR_RNDN), mpfr_get_d(cosine, MPFR_RNDN)});
    }
  mpfr_clears(x, sine, cosine, static_cast<mpfr_ptr>(nullptr));
  CountCalls(state, phases);
}
BENCHMARK(BM_MpfrSinCosOfRun)->Unit(benchmark::kMicrosecond);

}  // namespace
