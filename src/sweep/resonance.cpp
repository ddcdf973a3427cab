#include "sweep/resonance.h"

#include "simulation/constants.h"

namespace rlc {

namespace {

using X = Extended;

// The C library's logl and expl use the x87 transcendental instructions, whose last bits are each
// processor's own. These use only the basic operations, which the extended type rounds alike
// everywhere, so a log sweep has the same frequencies everywhere.
// ln 2 split so that k * kLn2High is exact for any exponent k of the double range.
constexpr double kLn2High = 0.69314718036912381649017333984375;
constexpr X kLn2Low = X::FromBits({0xD1CF'79AB'C9E3'B398, 0x3FDE});
constexpr X kSqrtHalf = X::FromBits({0xB504'F333'F9DE'6484, 0x3FFE});

// x positive and finite: x = m * 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh(s).
X Log(X x) {
  int e = 0;
  X m = SplitExponent(x, e);
  if (m < kSqrtHalf) {
    m = m * 2.0;
    --e;
  }
  const X s = (m - 1.0) / (m + 1.0);
  const X s2 = s * s;
  X series{};  // sum of s2^j / (2j + 1); s2 < 0.03, so 15 terms reach beyond 64 bits
  for (int n = 29; n >= 1; n -= 2) series = series * s2 + X{1} / X{n};
  return (X{e} * kLn2High) + (X{e} * kLn2Low + 2.0 * s * series);
}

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
