/*
 * Gives closed-form answers for the series circuit: the spacing of sweep points, the current
 * amplitude |U0| / sqrt(R² + X²) at one frequency, and the frequency where X vanishes. The work is
 * done in long double and narrowed at the end.
 */
#include "headless/resonance.h"

#include <cmath>

#include "simulation/constants.h"

namespace rlc {

double SweepFrequency(double from, double to, int count, int k, bool logarithmic) {
  using X = long double;
  // The ends come back exactly as given, and a count of 1 never reaches the division by count - 1.
  if (k == 0) return from;
  if (k == count - 1) return to;
  // Each operation is monotone, so the points never decrease; the extended range holds the
  // products of the widest sweep.
  if (logarithmic) {
    // From 1 to 100 with count 3, k = 1 gives 10 here and 50.5 on the linear scale.
    const X low = std::log(X{from});
    return static_cast<double>(
        std::exp(low + static_cast<X>(k) * (std::log(X{to}) - low) / (count - 1)));
  }
  return static_cast<double>(X{from} + static_cast<X>(k) * (X{to} - X{from}) / (count - 1));
}

double SteadyAmplitude(const CircuitParams& params, double frequency) {
  using X = long double;
  const X omega = 2 * kPi * frequency;
  const X reactance = omega * params.L - 1 / (omega * params.C);
  return static_cast<double>(std::fabs(X{params.U0}) /
                             std::sqrt(X{params.R} * params.R + reactance * reactance));
}

double ResonanceFrequency(const CircuitParams& params) {
  const long double product = static_cast<long double>(params.L) * params.C;
  // Written as a negation so that a NaN product also gives 0, like a zero or negative one.
  if (!(product > 0)) return 0;
  return static_cast<double>(1 / (2 * kPi * std::sqrt(product)));
}

}  // namespace rlc
