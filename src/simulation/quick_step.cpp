#include "simulation/quick_step.h"

#include <cmath>

#include "simulation/constants.h"
#include "simulation/quick_lines.h"
#include "simulation/step_lines.h"

// The quick steps: the lines of step_lines.h as quick lines (simulation/quick_lines.h says how a
// line is proven), each proof decided as the line is formed, in plain double arithmetic on every
// build.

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

}  // namespace

bool PrepareQuickSteps(const QuotientsOfRun& quotients, const CircuitParams& params, double omega,
                       double h, QuickStepSetup& setup) {
  setup.U0 = params.U0;
  setup.R = params.R;
  setup.L = params.L;
  setup.Omega = omega;
  setup.H = h;
  return Split(quotients.Drive(), setup.Drive) && Split(quotients.Stiffness(), setup.Stiffness) &&
         Split(quotients.Damping(), setup.Damping) && Split(kPi, setup.Pi);
}

bool QuickTime(const QuickStepSetup& k, double t, double& next, GeneratorSineCosine& atNext) {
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

bool QuickStep(const QuickStepSetup& k, double i, double didt, GeneratorSineCosine atStart,
               GeneratorSineCosine atEnd, StepLines& out) {
  Proofs proofs;
  QuickLines lines{k, proofs};
  const PlottedVoltages voltages = step::Voltages(lines, k.U0, k.R, k.L, i, didt, atStart.Sine);
  const HeunResult next = step::Heun(lines, i, didt, k.H, atStart.Cosine, atEnd.Cosine);
  out = {voltages.U, voltages.Uc, next.I, next.DIDt};
  return proofs.AllProven();
}

}  // namespace rlc
