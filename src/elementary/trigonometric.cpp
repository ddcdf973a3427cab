#include "elementary/trigonometric.h"

#include <cstdint>

#include "elementary/elementary_constants.h"
#include "elementary/inverse_factorials.h"

namespace rlc {
namespace {

using namespace elementary;
using X = Extended;

constexpr double kReductionLimit = 0x1p62;

// sin(r) and cos(r) for |r| <= pi/4 by Taylor's series: the terms left out are below 2^-72.
ExtendedSineCosine SinCosReduced(X r) {
  constexpr int kHighestPower = 24;
  const X w = r * r;
  X sine = kInverseFactorials[kHighestPower + 1];
  X cosine = kInverseFactorials[kHighestPower];
  for (int n = kHighestPower - 2; n >= 0; n -= 2) {
    sine = kInverseFactorials[n + 1] - w * sine;
    cosine = kInverseFactorials[n] - w * cosine;
  }
  return {r * sine, cosine};
}

// atan(x) for |x| <= tan(pi/16) < 0.2: the series' terms left out are below 2^-70.
X AtanReduced(X x) {
  constexpr int kTerms = 16;
  const X w = x * x;
  X sum{};
  for (int n = kTerms; n >= 0; --n) sum = X{1} / X{2 * n + 1} - w * sum;
  return x * sum;
}

// tan(a/2) from x = tan(a), for a in [0, pi/2].
X HalfAngleTangent(X x) {
  return x / (X{1} + Sqrt(X{1} + x * x));
}

}  // namespace

ExtendedSineCosine SinCos(Extended x) {
  if (!(Abs(x) < X{kReductionLimit})) return {X{0} / X{0}, X{0} / X{0}};
  const X k = RoundToIntegral(x * kTwoOverPi);
  const X r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  const ExtendedSineCosine reduced = SinCosReduced(r);
  // The quadrant, from the low bits of k: its double is exact below 2^53, and from there on only
  // its parity and the one above it matter, which its low bits still carry.
  const X quarter = k - RoundToIntegral(k / X{4}) * X{4};
  switch (static_cast<std::int64_t>(quarter.ToDouble()) & 3) {
    case 0:
      return reduced;
    case 1:
      return {reduced.Cosine, -reduced.Sine};
    case 2:
      return {-reduced.Sine, -reduced.Cosine};
    default:
      return {-reduced.Cosine, reduced.Sine};
  }
}

Extended Atan(Extended x) {
  if (IsNaN(x)) return x;
  const bool negative = SignBit(x);
  X a = Abs(x);
  const bool inverted = a > X{1};
  if (inverted) a = X{1} / a;
  X angle = X{4} * AtanReduced(HalfAngleTangent(HalfAngleTangent(a)));
  if (inverted) angle = kHalfPi - angle;
  return negative ? -angle : angle;
}

Extended Atan2(Extended y, Extended x) {
  if (IsNaN(x) || IsNaN(y)) return x + y;
  const bool below = SignBit(y);
  const X ay = Abs(y);
  const X ax = Abs(x);
  X angle;
  if (!IsFinite(ax) && !IsFinite(ay)) {
    angle = kPi / X{4};
    if (SignBit(x)) angle = X{3} * kPi / X{4};
  } else if (ay <= ax) {
    angle = ax == X{} ? X{} : Atan(ay / ax);
    if (SignBit(x)) angle = kPi - angle;
  } else {
    angle = kHalfPi - Atan(ax / ay);
    if (SignBit(x)) angle = kPi - angle;
  }
  return below ? -angle : angle;
}

}  // namespace rlc
