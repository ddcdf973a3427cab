#pragma once

#include "simulation/circuit_params.h"

namespace rlc {

// Point k of a sweep of count points (k = 0 .. count - 1) from from to to: evenly spaced, or
// evenly on a log scale. Worked out in extended precision and rounded once; the first point is
// from and the last is to, exactly, and the points never decrease.
double SweepFrequency(double from, double to, int count, int k, bool logarithmic);

// The closed form of the current's amplitude once the generator's frequency f has taken over:
// |U0| / sqrt(R^2 + (2 pi f L - 1/(2 pi f C))^2), in extended precision, rounded once.
double SteadyAmplitude(const CircuitParams& params, double frequency);

// 1/(2 pi sqrt(LC)), where the current peaks; 0 when L·C is not positive.
double ResonanceFrequency(const CircuitParams& params);

}  // namespace rlc
