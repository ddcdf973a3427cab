#include "simulation/quick_step.h"

#include <cmath>
#include <cstdint>

#include "simulation/constants.h"
#include "simulation/quick_lines.h"
#include "simulation/step_lines.h"

// The quick steps: the lines of step_lines.h as quick lines (simulation/quick_lines.h says how a
// line is proven). On x86-64 with the x87 type only the functions marked QUICK_ARITHMETIC use AVX2
// and FMA, and they decide the proofs four lines at a time; the processor check runs on any x86-64,
// so a processor without them never executes an instruction it lacks. Every other build decides
// the proofs one at a time in plain double arithmetic.
#if RLC_QUICK_FMA
#define QUICK_ARITHMETIC __attribute__((target("avx2,fma")))
#else
#define QUICK_ARITHMETIC
#endif

namespace rlc {
namespace {

using namespace quick_proof;

bool Split(Extended value, DoubleDouble& split) {
  split.High = value.ToDouble();
  split.Low = (value - split.High).ToDouble();
  // The low part of a zero carries its sign, so k * y keeps the sign of the extended product.
  if (split.Low == 0) split.Low = std::copysign(0.0, split.High);
  return std::isfinite(split.High) && Extended{split.High} + split.Low == value;
}

#if RLC_QUICK_FMA

using Lanes = double __attribute__((vector_size(32)));
using LaneBits = std::int64_t __attribute__((vector_size(32)));

// Proofs gathered four at a time, each group decided at once. The lines' count is known where the
// step is compiled, so each line's place is too, and a group's lanes are formed from its four lines
// in registers.
struct Proofs {
  LineProof lines[4];
  bool settled[4];
  int filled = 0;
  LaneBits proven = ~LaneBits{};

  [[gnu::always_inline]] void Add(const LineProof& line, bool settledLine = false) {
    lines[filled] = line;
    settled[filled] = settledLine;
    if (++filled < 4) return;
    filled = 0;
    const auto& [a, b, c, d] = lines;
    const Lanes guess{a.Guess, b.Guess, c.Guess, d.Guess};
    const Lanes residual{a.Residual, b.Residual, c.Residual, d.Residual};
    const Lanes bound{a.Bound, b.Bound, c.Bound, d.Bound};
    const auto mask = [](bool value) { return -std::int64_t{value}; };
    const LaneBits tieExact{mask(a.TieExact), mask(b.TieExact), mask(c.TieExact), mask(d.TieExact)};
    LaneBits group = ~LaneBits{};
    Prove<LaneBits>(guess, residual, bound, tieExact, group);
    proven &=
        group | LaneBits{mask(settled[0]), mask(settled[1]), mask(settled[2]), mask(settled[3])};
  }
  [[gnu::always_inline]] bool AllProven() {
    while (filled != 0) Add(kIdleLine);
    return (proven[0] & proven[1] & proven[2] & proven[3]) != 0;
  }
};

#else

using Proofs = ScalarProofs;

#endif

}  // namespace

bool QuickArithmeticAvailable() {
#if RLC_QUICK_FMA
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return true;
#endif
}

bool PrepareQuickSteps(const QuotientsOfRun& quotients, const CircuitParams& params, double omega,
                       double h, QuickStepSetup& setup) {
  setup.U0 = params.U0;
  setup.R = params.R;
  setup.L = params.L;
  setup.Omega = omega;
  setup.H = h;
  return QuickArithmeticAvailable() && Split(quotients.Drive(), setup.Drive) &&
         Split(quotients.Stiffness(), setup.Stiffness) &&
         Split(quotients.Damping(), setup.Damping) && Split(kPi, setup.Pi);
}

QUICK_ARITHMETIC bool QuickTime(const QuickStepSetup& k, double t, double& next,
                                GeneratorSineCosine& atNext) {
  Proofs proofs;
  const LineProof time = SumLine(t, k.H);
  const LineProof phase = PhaseLine(k.Omega, time.Guess, k.Pi);
  proofs.Add(time);
  proofs.Add(phase);
  if (!proofs.AllProven() || !(std::fabs(phase.Guess) < kTrigLimit)) return false;
  next = time.Guess;
  atNext = CorrectlyRoundedSinCos(phase.Guess);
  return true;
}

QUICK_ARITHMETIC bool QuickStep(const QuickStepSetup& k, double i, double didt,
                                GeneratorSineCosine atStart, GeneratorSineCosine atEnd,
                                StepLines& out) {
  Proofs proofs;
  QuickLines<Proofs> lines{k, proofs};
  const PlottedVoltages voltages = step::Voltages(lines, k.U0, k.R, k.L, i, didt, atStart.Sine);
  const HeunResult next = step::Heun(lines, i, didt, k.H, atStart.Cosine, atEnd.Cosine);
  out = {voltages.U, voltages.Uc, next.I, next.DIDt};
  return proofs.AllProven();
}

}  // namespace rlc

#undef QUICK_ARITHMETIC
