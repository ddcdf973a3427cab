#pragma once

// What the two ways of proving quick steps share. Each line is guessed in double arithmetic, and
// the exact value of its expression is formed as g + r with error-free sums and products. Each
// rounding of the extended line moves it by at most 2^-64 of the value rounded; the bound is twice
// the sum of these plus the error of forming r. When g + r lies closer to g than half the gap to
// g's neighbours, by more than the bound, the extended result rounds to g as well.
//
// The files that include this must be compiled without contraction (-ffp-contract=off, set in
// CMakeLists.txt): the proofs hold only where each product and sum is rounded as written. The
// functions are always inlined, so they take the instruction set of the code that calls them.

#include <cmath>
#include <cstdint>

#include "common/bit_cast.h"
#include "simulation/double_double.h"

namespace rlc::quick_proof {

inline constexpr std::int64_t kExponentBits = 0x7FF0'0000'0000'0000;
inline constexpr double kExtendedError = 0x1p-63;
inline constexpr double kResidualError = 0x1p-51;
// Between these the results of the lines carry exact error terms as two doubles, halving is exact,
// and nothing has overflowed. A partial product inside a line may still underflow; its error, at
// most 2^-1075, lies far inside the bound of a result of this size.
inline constexpr double kSmallest = 0x1p-900;
inline constexpr double kLargest = 0x1p1000;

// A line's guess and what proves it.
struct LineProof {
  double Guess;
  double Residual;
  double Bound;
  bool TieExact;
};

// value + error has at most 64 significant bits, so an extended line holds it without rounding.
// Below kSmallest the scale 2^(63 - e) would leave the double range, so only an exact value counts.
[[gnu::always_inline]] inline bool FitsExtended(double value, double error) {
  constexpr std::uint64_t kUnitsBits = std::uint64_t{2109} << 52;  // 2^(63 - e) from 2^e
  const auto exponent = BitCast<std::uint64_t>(value) & std::uint64_t{kExponentBits};
  const double units = error * BitCast<double>(kUnitsBits - exponent);
  return (error == 0) |
         ((std::fabs(value) >= kSmallest) & (units != 0) & (units == std::rint(units)));
}

// (u - p) - q, where the extended line rounds u - p on its own, and p and q are the exact values
// p.High + p.Low and q.High + q.Low that it rounds before it subtracts them.
[[gnu::always_inline]] inline LineProof DifferenceLine(double u, DoubleDouble p, DoubleDouble q) {
  const DoubleDouble d1 = TwoSum(u, -p.High);
  const DoubleDouble d2 = TwoSum(d1.High, -q.High);
  const DoubleDouble c1 = TwoSum(d1.Low, d2.Low);
  const double c = c1.High - (p.Low + q.Low);
  const DoubleDouble x = TwoSum(d2.High, c);
  const double r = x.Low + c1.Low;
  const double bound =
      (std::fabs(p.High) + std::fabs(d1.High) + std::fabs(q.High) + std::fabs(x.High)) *
          kExtendedError +
      (std::fabs(c) + std::fabs(p.Low) + std::fabs(q.Low) + std::fabs(r)) * kResidualError;
  const bool exact = (p.Low == 0) & (q.Low == 0) & (c1.Low == 0) & FitsExtended(d1.High, d1.Low);
  return {x.High, r, bound, exact};
}

// omega * t + pi from the exact product omega * t = product.High + product.Low, where the extended
// line rounds the product on its own.
[[gnu::always_inline]] inline LineProof PhaseLine(DoubleDouble product, DoubleDouble pi) {
  const DoubleDouble sum = TwoSum(product.High, pi.High);
  const double c = (sum.Low + product.Low) + pi.Low;
  const double g = sum.High + c;
  const double r = (sum.High - g) + c;
  const double bound =
      (std::fabs(product.High) + std::fabs(g)) * kExtendedError +
      (std::fabs(sum.Low) + std::fabs(product.Low) + std::fabs(pi.Low) + std::fabs(r)) *
          kResidualError;
  return {g, r, bound, false};
}

}  // namespace rlc::quick_proof
