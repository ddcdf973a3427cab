#pragma once

#include "simulation/circuit_params.h"
#include "simulation/heun_kernel.h"

namespace rlc {

// d2i/dt2 of the series circuit driven by U0*sin(omega*t + pi).
double CurrentSecondDerivative(double R, double L, double C, double U0, double t, double i,
                               double didt, double omega);

// One predictor-corrector step of Heun's type on (i, di/dt). Reads only U0, R, L and C.
HeunResult HeunStep(CircuitParams params, double omega, double i, double didt, double t, double h);

}  // namespace rlc
