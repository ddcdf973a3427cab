#pragma once

#include "simulation/circuit_params.h"

namespace rlc {

struct HeunResult {
  double I = 0;
  double DIDt = 0;
  double T = 0;
};

// Sine and cosine in radians that give 0 from a magnitude of 2^63 on.
double BoundedSin(long double x);
double BoundedCos(long double x);

// d2i/dt2 of the series circuit driven by U0*sin(omega*t + pi).
double CurrentSecondDerivative(double R, double L, double C, double U0, double t, double i,
                               double didt, double omega);

// One predictor-corrector step of Heun's type on (i, di/dt). Reads only U0, R, L and C.
HeunResult HeunStep(CircuitParams params, double omega, double i, double didt, double t, double h);

}  // namespace rlc
