#include "elementary/exponential.h"

#include "elementary/elementary_constants.h"
#include "elementary/inverse_factorials.h"

namespace rlc {
namespace {

using namespace elementary;
using X = Extended;

// e^r for |r| <= ln(2)/2 by Taylor's series: the terms left out are below 2^-72.
X ExpReduced(X r) {
  constexpr int kHighestPower = 19;
  X sum = kInverseFactorials[kHighestPower];
  for (int n = kHighestPower - 1; n >= 0; --n) sum = sum * r + kInverseFactorials[n];
  return sum;
}

// ln(m) for m in [sqrt(1/2), sqrt(2)): 2 atanh(s) with s = (m - 1)/(m + 1), |s| < 0.172, whose
// series' 14th term is below 2^-72.
X LogReduced(X m) {
  constexpr int kTerms = 14;
  const X s = (m - X{1}) / (m + X{1});
  const X w = s * s;
  X sum{};
  for (int n = kTerms; n >= 0; --n) sum = X{1} / X{2 * n + 1} + w * sum;
  return X{2} * s * sum;
}

}  // namespace

Extended Exp(Extended x) {
  // Beyond these e^x overflows or underflows the extended range.
  constexpr double kHighest = 11357;
  constexpr double kLowest = -11400;
  if (IsNaN(x)) return x;
  if (x > X{kHighest}) return X{1} / X{};
  if (x < X{kLowest}) return X{};
  const X k = RoundToIntegral(x * kInverseLn2);
  const X r = (x - k * kLn2High) - k * kLn2Low;
  return ScaleByPowerOfTwo(ExpReduced(r), static_cast<int>(k.ToDouble()));
}

Extended Log(Extended x) {
  if (IsNaN(x) || x < X{}) return X{0} / X{0};
  if (x == X{}) return X{-1} / X{};
  if (!IsFinite(x)) return x;
  int exponent = 0;
  X m = SplitExponent(x, exponent);
  // sqrt(1/2) to 20 digits; which side a value this close falls on does not matter.
  if (m < X{0.70710678118654752}) {
    m = m * X{2};
    --exponent;
  }
  const X e{exponent};
  return e * kLn2High + (LogReduced(m) + e * kLn2Low);
}

Extended Log10(Extended x) {
  return Log(x) * kInverseLn10;
}

Extended Pow10(Extended x) {
  return Exp(x * kLn10);
}

}  // namespace rlc
