#include "sweep/resonance.h"

#include "elementary/logarithm.h"
#include "simulation/constants.h"

namespace rlc {

namespace {

using X = Extended;

// The C library's expl uses the x87 transcendental instructions, whose last bits are each
// processor's own. This uses only the basic operations, which the extended type rounds alike
// everywhere, so a log sweep has the same frequencies everywhere (with Log, from elementary).
// y = k ln 2 + r with |r| <= ln 2 / 2, whose Taylor series needs 18 terms for 64 bits.
X Exp(X y) {
  const X k = RoundToIntegral(y / (X{kLn2High} + kLn2Low));
  const X r = (y - k * kLn2High) - k * kLn2Low;
  X series{1};
  for (int n = 18; n >= 1; --n) series = 1.0 + series * r / X{n};
  return ScaleByPowerOfTwo(series, static_cast<int>(k.ToDouble()));
}

}  // namespace

double SweepFrequency(double from, double to, int count, int k, bool logarithmic) {
  if (k == 0) return from;
  if (k == count - 1) return to;
  // Each operation is monotone, so the points never decrease; the extended range holds the
  // products of the widest sweep.
  if (logarithmic) {
    const X low = Log(X{from});
    return Exp(low + X{k} * (Log(X{to}) - low) / X{count - 1}).ToDouble();
  }
  return (X{from} + X{k} * (X{to} - from) / X{count - 1}).ToDouble();
}

double SteadyAmplitude(const CircuitParams& params, double frequency) {
  const X omega = 2.0 * kPi * frequency;
  const X reactance = omega * params.L - X{1} / (omega * params.C);
  return (Abs(X{params.U0}) / Sqrt(X{params.R} * params.R + reactance * reactance)).ToDouble();
}

double ResonanceFrequency(const CircuitParams& params) {
  const X product = X{params.L} * params.C;
  if (!(product > 0.0)) return 0;
  return (X{1} / (2.0 * kPi * Sqrt(product))).ToDouble();
}

}  // namespace rlc
