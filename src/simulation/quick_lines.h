#pragma once

// The quick lines: each shape of step_lines.h guessed in double arithmetic, with the exact value of
// its expression formed as g + r by error-free sums and products. Each rounding of the extended
// line moves it by at most 2^-64 of the value rounded; the bound is twice the sum of these plus the
// error of forming r. When g + r lies closer to g than half the gap to g's neighbours, by more than
// the bound, the extended result rounds to g as well.
//
// The files that include this must be compiled without contraction (-ffp-contract=off, set in
// CMakeLists.txt): the proofs hold only where each product and sum is rounded as written. The
// functions are always inlined, so a step's lines and proofs compile into one function.

#include <cmath>
#include <cstdint>

#include "simulation/double_double.h"
#include "simulation/quick_step.h"
#include "simulation/step_lines.h"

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

// Whether the extended line, whose exact value is g + r within the bound, rounds to g. A power of
// two has a nearer neighbour below; the exponent of |g| * (1 - 2^-53) gives that smaller half gap
// for it and the ordinary one otherwise. A tie is proven where r is exact and the extended line
// rounded nothing before it: g + r is then a midpoint, which 64 bits hold, and both arithmetics
// round it to even. NaN proves nothing.
[[gnu::always_inline]] inline bool Proves(double g, double r, double bound, bool tieExact) {
  const double magnitude = std::fabs(g);
  const auto scale = __builtin_bit_cast(std::int64_t, magnitude * (1 - 0x1p-53)) & kExponentBits;
  const double halfGap = __builtin_bit_cast(double, scale) * 0x1p-53;
  const double residual = std::fabs(r);
  return (magnitude >= kSmallest) & (magnitude <= kLargest) &
         ((residual + bound < halfGap) | (tieExact & (residual == halfGap)));
}

// a * b - product exactly, for product = a * b rounded. Veltkamp's split gives each factor halves
// whose products are exact, without the fused multiply-add that WebAssembly lacks. A partial
// product that underflows errs by at most 2^-1075, far inside the bound of any line that is proven;
// beyond 2^995 the split overflows into NaN, which proves nothing.
[[gnu::always_inline]] inline double ProductError(double a, double b, double product) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double aScaled = a * kSplitter;
  const double aHigh = aScaled - (aScaled - a);
  const double aLow = a - aHigh;
  const double bScaled = b * kSplitter;
  const double bHigh = bScaled - (bScaled - b);
  const double bLow = b - bHigh;
  return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

[[gnu::always_inline]] inline DoubleDouble TwoProduct(double a, double b) {
  const double product = a * b;
  return {product, ProductError(a, b, product)};
}

// value + error has at most 64 significant bits, so an extended line holds it without rounding.
// Below kSmallest the scale 2^(63 - e) would leave the double range, so only an exact value counts.
[[gnu::always_inline]] inline bool FitsExtended(double value, double error) {
  constexpr std::uint64_t kUnitsBits = std::uint64_t{2109} << 52;  // 2^(63 - e) from 2^e
  const auto exponent = __builtin_bit_cast(std::uint64_t, value) & std::uint64_t{kExponentBits};
  const double units = error * __builtin_bit_cast(double, kUnitsBits - exponent);
  return (error == 0) |
         ((std::fabs(value) >= kSmallest) & (units != 0) & (units == std::rint(units)));
}

// a * b, rounded once by the extended line; r is exact.
[[gnu::always_inline]] inline LineProof ProductLine(double a, double b) {
  const DoubleDouble product = TwoProduct(a, b);
  return {product.High, product.Low, std::fabs(product.High) * kExtendedError, true};
}

// k * y for a constant held exactly as k.High + k.Low, rounded once by the extended line; r is
// exact where the constant is a double. g lies within a few units of p = k.High * y, so p - g is
// exact.
[[gnu::always_inline]] inline LineProof ConstantProductLine(DoubleDouble k, double y) {
  const DoubleDouble p = TwoProduct(k.High, y);
  const double lowProduct = k.Low * y;
  const double g = p.High + (p.Low + lowProduct);
  const double r = ((p.High - g) + p.Low) + lowProduct;
  return {g, r, std::fabs(g) * kExtendedError + std::fabs(r) * kResidualError, k.Low == 0};
}

// x + h * y, the product rounded on its own in the extended line; s - g is exact, as g lies within
// a unit of s.
[[gnu::always_inline]] inline LineProof ScaledSumLine(double x, double h, double y) {
  const DoubleDouble p = TwoProduct(h, y);
  const double s = x + p.High;
  double sError;
  TwoSumError(x, p.High, s, sError);
  const double c = sError + p.Low;
  const double g = s + c;
  const double r = (s - g) + c;
  const double bound = (std::fabs(p.High) + std::fabs(g)) * kExtendedError +
                       (std::fabs(c) + std::fabs(r)) * kResidualError;
  return {g, r, bound, false};
}

// x + y, rounded once by the extended line; r is exact.
[[gnu::always_inline]] inline LineProof SumLine(double x, double y) {
  const DoubleDouble sum = TwoSum(x, y);
  return {sum.High, sum.Low, std::fabs(sum.High) * kExtendedError, true};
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

// omega * t + pi, where the extended line rounds the product on its own.
[[gnu::always_inline]] inline LineProof PhaseLine(double omega, double t, DoubleDouble pi) {
  const DoubleDouble product = TwoProduct(omega, t);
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

// The terms of a difference as exact pairs: a stored double, or a product the line rounds.
[[gnu::always_inline]] inline DoubleDouble Exact(double value) {
  return {value, 0};
}
[[gnu::always_inline]] inline DoubleDouble Exact(Factors product) {
  return TwoProduct(product.A, product.B);
}

// The proofs of a step's lines, decided one at a time.
struct Proofs {
  bool proven = true;
  [[gnu::always_inline]] void Add(const LineProof& line, bool settled = false) {
    proven &= Proves(line.Guess, line.Residual, line.Bound, line.TieExact) | settled;
  }
  [[gnu::always_inline]] bool AllProven() const { return proven; }
};

// The shapes of step_lines.h as quick lines: each gives its guess and hands its proof to proofs.
struct QuickLines {
  const QuickStepSetup& k;
  Proofs& proofs;

  // A line whose value is settled without its proof passes whatever its proof says.
  [[gnu::always_inline]] double Keep(const LineProof& line, bool settled = false) {
    proofs.Add(line, settled);
    return line.Guess;
  }
  // A zero factor gives the zero of the extended product's sign.
  [[gnu::always_inline]] double Product(double a, double b) {
    return Keep(ProductLine(a, b), a == 0);
  }
  // A zero constant gives the zero of the extended product's sign: Split gives its low part the
  // high part's sign, and y is finite.
  [[gnu::always_inline]] double ByConstant(DoubleDouble c, double y) {
    LineProof line = ConstantProductLine(c, y);
    const bool zero = c.High == 0;
    if (zero) line.Guess = c.High * y + c.Low * y;
    return Keep(line, zero);
  }
  [[gnu::always_inline]] double Drive(double c) { return ByConstant(k.Drive, c); }
  [[gnu::always_inline]] double Stiffness(double i) { return ByConstant(k.Stiffness, i); }
  [[gnu::always_inline]] double Damping(double didt) { return ByConstant(k.Damping, didt); }
  template <class P, class Q>
  [[gnu::always_inline]] double Difference(double u, P p, Q q) {
    return Keep(DifferenceLine(u, Exact(p), Exact(q)));
  }
  [[gnu::always_inline]] double ScaledSum(double x, double h, double y) {
    return Keep(ScaledSumLine(x, h, y));
  }
  // Halving is exact for a proven sum, so proving the sum proves the mean.
  [[gnu::always_inline]] double Mean(double x, double y) { return Keep(SumLine(x, y)) * 0.5; }
};

}  // namespace rlc::quick_proof
