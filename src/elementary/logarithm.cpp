#include "elementary/logarithm.h"

#include <algorithm>

namespace rlc {

namespace {

using X = Extended;

constexpr X kSqrtHalf = X::FromBits({0xB504'F333'F9DE'6484, 0x3FFE});
constexpr X kLn10 = X::FromBits({0x935D'8DDD'AAA8'AC17, 0x4000});
// The x87's answer to an invalid operation, which both extended types give.
constexpr X kIndefinite = X::FromBits({0xC000'0000'0000'0000, 0xFFFF});
// The largest power of ten below the largest finite value, 1.19 · 10^4932.
constexpr int kLargestPower = 4932;

// 10^exponent for 0 <= exponent by squaring: 10^1 to 10^16 are exact, and so is every partial
// product up to 10^27, as 5^27 < 2^64.
X PositivePower(int exponent) {
  X power{1};
  X square{10};
  for (; exponent != 0; exponent >>= 1) {
    if ((exponent & 1) != 0) power = power * square;
    if (exponent > 1) square = square * square;
  }
  return power;
}

// x · 10^exponent, in two steps where 10^exponent itself would overflow.
X TimesPowerOfTen(X x, int exponent) {
  if (exponent < 0) return x / PositivePower(-exponent);
  if (exponent > kLargestPower)
    return x * PositivePower(kLargestPower) * PositivePower(exponent - kLargestPower);
  return x * PositivePower(exponent);
}

}  // namespace

// x = m · 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh(s) for s = (m - 1) / (m + 1).
X Log(X x) {
  if (IsNaN(x)) return x + x;  // quieted
  if (!(x > X{})) return x == X{} ? X::Compose(true, 1, 16384) : kIndefinite;
  if (!IsFinite(x)) return x;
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

// x = r · 10^n with n the nearest integer to log10 x, so that |log10 r| <= 1/2 and the sum
// n + log10 r cancels nothing; at x = 10^n, r = 1 exactly and its logarithm is 0.
X Log10(X x) {
  if (!(x > X{}) || !IsFinite(x)) return Log(x);
  const int n = static_cast<int>(RoundToIntegral(Log(x) / kLn10).ToDouble());
  return X{n} + Log(TimesPowerOfTen(x, -n)) / kLn10;
}

X Pow10(int exponent) {
  // Beyond these the result is an infinity or a zero anyway.
  exponent = std::clamp(exponent, -2 * kLargestPower, 2 * kLargestPower);
  if (exponent >= 0) return PositivePower(exponent);
  if (-exponent <= kLargestPower) return X{1} / PositivePower(-exponent);
  return X{1} / PositivePower(kLargestPower) / PositivePower(-exponent - kLargestPower);
}

}  // namespace rlc
