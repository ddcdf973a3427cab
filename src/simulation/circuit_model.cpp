/*
 * Offers the kernel's arithmetic as plain functions of the circuit's values, for single
 * evaluations: each call works out the generator's phase afresh from omega and t.
 */
#include "simulation/circuit_model.h"

namespace rlc {

double CurrentSecondDerivative(double R, double L, double C, double U0, double t, double i,
                               double didt, double omega) {
  return SlopeOfSlope(QuotientsByLine{U0, R, L, C, omega}, PhaseAt(omega, t).Cosine, i, didt);
}

HeunResult HeunStep(CircuitParams params, double omega, double i, double didt, double t, double h) {
  return HeunStepWith(QuotientsByLine{params.U0, params.R, params.L, params.C, omega}, omega, i,
                      didt, t, h, PhaseAt(omega, t))
      .State;
}

}  // namespace rlc
