#include "sweep/resonance.h"

#include "elementary/exponential.h"
#include "elementary/logarithm.h"
#include "simulation/constants.h"

namespace rlc {

namespace {

using X = Extended;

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
