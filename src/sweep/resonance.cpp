#include "sweep/resonance.h"

#include <cmath>

#include "simulation/constants.h"

namespace rlc {

namespace {

using X = long double;

// The C library's logl and expl use the x87 transcendental instructions, whose last bits are each
// processor's own. These use only the basic operations, which every x86-64 rounds alike, so a log
// sweep has the same frequencies everywhere.
// ln 2 split so that k * kLn2High is exact for any exponent k of the double range.
constexpr X kLn2High = 0.69314718036912381649017333984375L;
constexpr X kLn2Low = 1.9082149292705878161442656807550013e-10L;

// x positive and finite: x = m * 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh(s).
X Log(X x) {
  int e = 0;
  X m = std::frexp(x, &e);
  if (m < 0.70710678118654752440084436210484904L) {
    m *= 2;
    --e;
  }
  const X s = (m - 1) / (m + 1);
  const X s2 = s * s;
  X series = 0;  // sum of s2^j / (2j + 1); s2 < 0.03, so 15 terms reach beyond 64 bits
  for (int n = 29; n >= 1; n -= 2) series = series * s2 + X{1} / n;
  return (e * kLn2High) + (e * kLn2Low + 2 * s * series);
}

// y = k ln 2 + r with |r| <= ln 2 / 2, whose Taylor series needs 18 terms for 64 bits.
X Exp(X y) {
  const X k = std::nearbyint(y / (kLn2High + kLn2Low));
  const X r = (y - k * kLn2High) - k * kLn2Low;
  X series = 1;
  for (int n = 18; n >= 1; --n) series = 1 + series * r / n;
  return std::ldexp(series, static_cast<int>(k));
}

}  // namespace

double SweepFrequency(double from, double to, int count, int k, bool logarithmic) {
  if (k == 0) return from;
  if (k == count - 1) return to;
  // Each operation is monotone, so the points never decrease; the extended range holds the
  // products of the widest sweep.
  if (logarithmic) {
    const X low = Log(from);
    return static_cast<double>(Exp(low + static_cast<X>(k) * (Log(to) - low) / (count - 1)));
  }
  return static_cast<double>(X{from} + static_cast<X>(k) * (X{to} - X{from}) / (count - 1));
}

double SteadyAmplitude(const CircuitParams& params, double frequency) {
  const X omega = 2 * kPi * frequency;
  const X reactance = omega * params.L - 1 / (omega * params.C);
  return static_cast<double>(std::fabs(X{params.U0}) /
                             std::sqrt(X{params.R} * params.R + reactance * reactance));
}

double ResonanceFrequency(const CircuitParams& params) {
  const long double product = static_cast<long double>(params.L) * params.C;
  if (!(product > 0)) return 0;
  return static_cast<double>(1 / (2 * kPi * std::sqrt(product)));
}

}  // namespace rlc
