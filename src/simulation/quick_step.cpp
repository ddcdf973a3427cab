#include "simulation/quick_step.h"

#include <cmath>

#include "simulation/constants.h"

namespace rlc {
namespace {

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
  return QuickArithmeticAvailable() && Split(quotients.Drive(), setup.Drive) &&
         Split(quotients.Stiffness(), setup.Stiffness) &&
         Split(quotients.Damping(), setup.Damping) && Split(kPi, setup.Pi);
}

}  // namespace rlc
