#include "elementary/exponential.h"

#include "elementary/logarithm.h"

namespace rlc {

// x = k ln 2 + r with |r| <= ln 2 / 2, whose Taylor series needs 18 terms for 64 bits. The sweep's
// log-spaced frequencies come from these very bits, so the steps stay as they are.
Extended Exp(Extended x) {
  using X = Extended;
  // Beyond these e^x overflows or underflows the extended range.
  constexpr double kHighest = 11357;
  constexpr double kLowest = -11400;
  if (IsNaN(x)) return x;
  if (x > X{kHighest}) return X{1} / X{};
  if (x < X{kLowest}) return X{};
  const X k = RoundToIntegral(x / (X{kLn2High} + kLn2Low));
  const X r = (x - k * kLn2High) - k * kLn2Low;
  X series{1};
  for (int n = 18; n >= 1; --n) series = 1.0 + series * r / X{n};
  return ScaleByPowerOfTwo(series, static_cast<int>(k.ToDouble()));
}

}  // namespace rlc
