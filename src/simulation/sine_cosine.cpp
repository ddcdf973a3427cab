#include "simulation/sine_cosine.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/bit_cast.h"
#include "simulation/double_double.h"
#include "simulation/wide_fraction.h"

// x 2/pi = k + f with k whole and 0 <= f < 1 comes from a table of the bits of 2/pi in integer
// arithmetic, so every finite double reduces the same way and no cancellation is lost. A fast path
// carries f to 2^-126, splits it as j/256 + t and sums sin and cos of (j/256 + t) pi/2 from a table
// at the j/256 and short Taylor series in t, in double arithmetic arranged so that each rounding is
// small against the result. It keeps a result only where the error bound cannot reach a midpoint
// between doubles; otherwise, about once in 1700 calls, a slow path redoes the work in 256-bit
// fixed point.
//
// This file must be compiled without contraction (-ffp-contract=off, set in CMakeLists.txt): the
// bound of the fast path holds only where each product and sum is rounded as written.

namespace rlc {
namespace {

using wide::Fraction;

// The bits of 2/pi after the binary point, most significant first, behind two words of zeros
// that stand for the bits before it, so the window of the smallest argument starts inside the
// table. The largest double reads up to the last word.
constexpr std::array<std::uint64_t, 23> kTwoOverPi = {
    0x0000000000000000, 0x0000000000000000, 0xA2F9836E4E441529, 0xFC2757D1F534DDC0,
    0xDB6295993C439041, 0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0, 0x06492EEA09D1921C,
    0xFE1DEB1CB129A73E, 0xE88235F52EBB4484, 0xE99C7026B45F7E41, 0x3991D639835339F4,
    0x9C845F8BBDF9283B, 0x1FF897FFDE05980F, 0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7,
    0x4F463F669E5FEA2D, 0x7527BAC7EBE5F17B, 0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08,
    0x56033046FC7B6BAB, 0xF0CFBC209AF4361D, 0xA9E391615EE61B08};

// pi/4, truncated.
constexpr Fraction<4> kQuarterPi = {0x020BBEA63B139B22, 0x29024E088A67CC74, 0xC4C6628B80DC1CD1,
                                    0xC90FDAA22168C234};

// Below this sin x rounds to x, since x - sin x < |x|^3/6 stays under half the gap below |x|; and
// cos x rounds to 1, since 1 - cos x < 2^-55 stays under half the gap below 1.
constexpr double kTiny = 0x1p-27;

constexpr std::uint64_t kFractionBits = 0x000F'FFFF'FFFF'FFFF;
constexpr std::uint64_t kMantissaBits = 0x001F'FFFF'FFFF'FFFF;

constexpr double PowerOfTwo(int exponent) {
  return BitCast<double>(static_cast<std::uint64_t>(exponent + 1023) << 52);
}

// The 64 (N + 1) bits of kTwoOverPi from bit `first` on.
template <std::size_t N>
Fraction<N + 1> TwoOverPiWindow(unsigned first) {
  const unsigned word = first / 64;
  const unsigned offset = first % 64;
  Fraction<N + 1> window;
  for (std::size_t i = 0; i <= N; ++i)
    window[N - i] =
        (kTwoOverPi[word + i] << offset) | ((kTwoOverPi[word + i + 1] >> 1) >> (63 - offset));
  return window;
}

// x 2/pi modulo 4, as a fraction of 4 quadrants: the top two bits count whole quadrants.
// |x| = m 2^e with m < 2^53. Each bit of 2/pi before bit e - 1 of its fraction contributes a
// multiple of 4 to |x| 2/pi, so only the window of 64 (N + 1) bits from there on counts. The
// product keeps 64 N - 2 fraction bits of a quadrant and lies within 1.001 units of the last of
// them: the window's tail adds at most 2^-11 units, the dropped guard limb at most 1. A negative x
// takes the negated product. |x| is normal and at least kTiny.
template <std::size_t N>
Fraction<N> Quadrants(double x) {
  const std::uint64_t bits = BitCast<std::uint64_t>(x);
  const std::uint64_t mantissa = (bits & kFractionBits) | (kFractionBits + 1);
  const unsigned first = static_cast<unsigned>((bits >> 52) & 0x7FF) + 126 - 1075;
  const Fraction<N + 1> window = TwoOverPiWindow<N>(first);
  Fraction<N> quadrants;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i <= N; ++i) {
    const Uint128 limb = Uint128{mantissa} * window[i] + carry;
    if (i > 0) quadrants[i - 1] = static_cast<std::uint64_t>(limb);
    carry = static_cast<std::uint64_t>(limb >> 64);
  }
  return wide::NegatedIf(quadrants, bits >> 63);
}

// 1/n!, short of it by less than 2 units of the last place.
constexpr int kLastTerm = 57;
constexpr std::array<Fraction<4>, kLastTerm + 1> InverseFactorials() {
  std::array<Fraction<4>, kLastTerm + 1> inverse{};
  inverse[2][3] = std::uint64_t{1} << 63;
  for (int n = 3; n <= kLastTerm; ++n)
    inverse[n] = wide::Divide(inverse[n - 1], static_cast<std::uint64_t>(n));
  return inverse;
}
constexpr std::array<Fraction<4>, kLastTerm + 1> kInverseFactorials = InverseFactorials();

// offset quadrants in radians, within 10 units of the last place of the exact value, 6.3 of them
// from the reduction.
constexpr Fraction<4> Radians(const Fraction<4>& offset) {
  return wide::ShiftLeft(wide::Multiply(offset, kQuarterPi), 1);
}

struct WideSineVersine {
  Fraction<4> Sine;
  Fraction<4> Versine;  // 1 - cos
};

// The Taylor series of sin r and 1 - cos r for 0 < r <= pi/4 up to r^57/57!; the first term left
// out is below 2^-274. Every intermediate value lies in [0, 1), and each truncation is less than a
// unit of the last place; as r^2 < 0.62 damps the older ones, the sum stays within 2^-250.
constexpr WideSineVersine WideSeries(const Fraction<4>& r) {
  const Fraction<4> square = wide::Multiply(r, r);
  Fraction<4> odd = kInverseFactorials[kLastTerm];
  for (int n = kLastTerm - 2; n >= 3; n -= 2)
    odd = wide::Subtract(kInverseFactorials[n], wide::Multiply(square, odd));
  Fraction<4> even = kInverseFactorials[kLastTerm - 1];
  for (int n = kLastTerm - 3; n >= 2; n -= 2)
    even = wide::Subtract(kInverseFactorials[n], wide::Multiply(square, even));
  return {wide::Subtract(r, wide::Multiply(r, wide::Multiply(square, odd))),
          wide::Multiply(square, even)};
}

// The positive v rounded to nearest, ties to even.
constexpr double RoundedToNearest(const Fraction<4>& v) {
  const int last = wide::HighestBit(v) - 52;
  std::uint64_t mantissa = wide::BitsAt(v, last, 53);
  const bool up =
      wide::BitsAt(v, last - 1, 1) != 0 && (wide::AnyBitBelow(v, last - 1) || (mantissa & 1) != 0);
  if (up) ++mantissa;
  return static_cast<double>(static_cast<std::int64_t>(mantissa)) * PowerOfTwo(last - 256);
}

// v times scale as High + Low: High has 27 significant bits, so its product with a 26-bit offset
// is exact; together they are within 2^-79 of the value, relatively.
constexpr DoubleDouble HeadAndTail(const Fraction<4>& v, double scale) {
  const int top = wide::HighestBit(v);
  return {static_cast<double>(wide::BitsAt(v, top - 26, 27)) * PowerOfTwo(top - 26 - 256) * scale,
          static_cast<double>(wide::BitsAt(v, top - 79, 53)) * PowerOfTwo(top - 79 - 256) * scale};
}

// sin and cos at j/256 quadrants, each also times pi/2, as the series in t calls for radians.
// Rows[0] holds the sine, Rows[1] the cosine, so a whole quadrant more swaps the rows.
struct Scaled {
  DoubleDouble Value;
  DoubleDouble TimesHalfPi;
};

struct alignas(64) TableEntry {
  std::array<Scaled, 2> Rows;
};

constexpr Scaled ScaledRow(const Fraction<4>& value) {
  return {HeadAndTail(value, 1), HeadAndTail(wide::Multiply(value, kQuarterPi), 2)};
}

// Each step turns the angle on by 1/256 quadrant in 256-bit arithmetic; 256 steps of a few units
// of the last place leave the entries far inside their 2^-79.
constexpr int kTableSize = 257;
constexpr std::array<TableEntry, kTableSize> SineCosineTable() {
  const WideSineVersine step = WideSeries(Radians(wide::PlacedAt<4>(1, 256 - 8)));
  const Scaled one = {{1, 0}, HeadAndTail(kQuarterPi, 2)};
  std::array<TableEntry, kTableSize> table{};
  table[0].Rows[1] = one;
  table[kTableSize - 1].Rows[0] = one;
  Fraction<4> sine = step.Sine;
  Fraction<4> cosine = wide::Subtract(Fraction<4>{}, step.Versine);
  for (int j = 1; j < kTableSize - 1; ++j) {
    table[j].Rows = {ScaledRow(sine), ScaledRow(cosine)};
    // sin(a + b) = sin a - sin a (1 - cos b) + cos a sin b, and likewise for cos
    const Fraction<4> nextSine = wide::Subtract(
        sine,
        wide::Subtract(wide::Multiply(sine, step.Versine), wide::Multiply(cosine, step.Sine)));
    cosine = wide::Subtract(
        cosine, wide::Add(wide::Multiply(cosine, step.Versine), wide::Multiply(sine, step.Sine)));
    sine = nextSine;
  }
  return table;
}
constexpr std::array<TableEntry, kTableSize> kTable = SineCosineTable();

// (pi/2)^n / m!, rounded to nearest.
constexpr double TaylorCoefficient(int n, int m) {
  Fraction<4> value = kInverseFactorials[m];
  for (int i = 0; i < n; ++i) value = wide::Multiply(value, kQuarterPi);
  return RoundedToNearest(value) * PowerOfTwo(n);
}

// sin(t pi/2) = t pi/2 (1 + p(t^2)) and cos(t pi/2) = 1 + q(t^2) for |t| <= 1/512; the terms
// left out are below 2^-82 of the result.
constexpr double kSine2 = -TaylorCoefficient(2, 3);
constexpr double kSine4 = TaylorCoefficient(4, 5);
constexpr double kSine6 = -TaylorCoefficient(6, 7);
constexpr double kCosine2 = -TaylorCoefficient(2, 2);
constexpr double kCosine4 = TaylorCoefficient(4, 4);
constexpr double kCosine6 = -TaylorCoefficient(6, 6);

double FlipSign(double value, std::uint64_t flip) {
  return BitCast<double>(BitCast<std::uint64_t>(value) ^ (flip << 63));
}

// An offset below 2^-52 quadrants has too few accurate bits for the bound.
constexpr Uint128 kFastSmallest = Uint128{1} << 76;

// An offset of at most 2^-9 quadrants from a whole one, in units of 2^-128 and two's complement,
// as High + Low: High with 26 significant bits and Low with the next 53, so the sum is within
// 2^-78 of it, relatively. False where the offset is too small for the bound.
bool SplitSmall(Uint128 offset, DoubleDouble& t) {
  const auto negative = static_cast<std::uint64_t>(offset >> 127);
  const Uint128 distance = negative != 0 ? 0 - offset : offset;
  if (distance < kFastSmallest) return false;
  const auto high = static_cast<std::uint64_t>(distance >> 64);
  const int leadingZeros = high != 0 ? std::countl_zero(high)
                                     : 64 + std::countl_zero(static_cast<std::uint64_t>(distance));
  const Uint128 normal = distance << leadingZeros;
  const auto head = static_cast<std::int64_t>(normal >> 102);
  const auto tail =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(normal >> 49) & kMantissaBits);
  t = {FlipSign(static_cast<double>(head) * PowerOfTwo(-26 - leadingZeros), negative),
       FlipSign(static_cast<double>(tail) * PowerOfTwo(-79 - leadingZeros), negative)};
  return true;
}

// An offset of at most 2^-9 quadrants, in units of 2^-128 and two's complement, cut at fixed
// places: High = floor(offset / 2^-34) 2^-34, with at most 26 significant bits, and Low the next 53
// bits, so the sum lies within 2^-87 below the offset. Beside any table entry but the two ends
// both results are at least 2^-8.4, where that is as good as a normalized split, and cheaper.
DoubleDouble SplitFixed(Uint128 offset) {
  // The top word read as signed, so the shift carries the sign.
  const auto head = static_cast<std::int64_t>(offset >> 64) >> 30;
  const auto tail =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(offset >> 41) & kMantissaBits);
  return {static_cast<double>(head) * 0x1p-34, static_cast<double>(tail) * 0x1p-87};
}

constexpr std::array<double, 2> kSigns = {1, -1};

Scaled WithSign(const Scaled& row, unsigned negate) {
  const double sign = kSigns[negate];
  return {{row.Value.High * sign, row.Value.Low * sign},
          {row.TimesHalfPi.High * sign, row.TimesHalfPi.Low * sign}};
}

// sin x and cos x, each as High + Low within 2^-66.4 of the exact value.
struct FastEstimate {
  DoubleDouble Sine;
  DoubleDouble Cosine;
};

// x = (k + j/256 + t) pi/2 with |t| <= 1/512. False where t is too small for the bound.
bool EstimateFast(double x, FastEstimate& estimate) {
  const Fraction<2> quadrants = Quadrants<2>(x);
  const Uint128 f = ((Uint128{quadrants[1]} << 64) | quadrants[0]) << 2;
  const std::size_t j = (static_cast<std::size_t>(f >> 119) + 1) >> 1;
  const Uint128 offset = f - (Uint128{j} << 120);
  DoubleDouble t;
  if (j == 0 || j == kTableSize - 1) {
    if (!SplitSmall(offset, t)) return false;
  } else {
    t = SplitFixed(offset);
  }
  // A = sin (k + j/256) and B = cos (k + j/256), in quadrants: the rows swap and change sign
  // with k. Sign factors stand in for branches, which would mispredict on as good as random k.
  const auto k = static_cast<unsigned>(quadrants[1] >> 62);
  const std::array<Scaled, 2>& rows = kTable[j].Rows;
  const Scaled a = WithSign(rows[k & 1], k >> 1);
  const Scaled b = WithSign(rows[(k & 1) ^ 1], ((k + 1) >> 1) & 1);
  const double aValue = a.Value.High + a.Value.Low;
  const double bValue = b.Value.High + b.Value.Low;
  const double aScaled = a.TimesHalfPi.High + a.TimesHalfPi.Low;
  const double bScaled = b.TimesHalfPi.High + b.TimesHalfPi.Low;
  const double square = t.High * t.High + t.Low * (2 * t.High + t.Low);
  const double fourth = square * square;
  const double p = square * kSine2 + fourth * (kSine4 + square * kSine6);
  const double q = square * kCosine2 + fourth * (kCosine4 + square * kCosine6);
  const double td = t.High + t.Low;
  // With K = pi/2: sin = A + KB t + A q + KB t p and cos = B - KA t + B q - KA t p, where the first
  // two terms of each are exact as a head and its rounding error. The terms with p and q come
  // last, as they are ready last.
  const DoubleDouble sinHead = QuickTwoSum(a.Value.High, b.TimesHalfPi.High * t.High);
  const double sinTail = sinHead.Low + a.Value.Low + b.TimesHalfPi.Low * t.High + bScaled * t.Low +
                         ((bScaled * td) * p + aValue * q);
  const DoubleDouble cosHead = QuickTwoSum(b.Value.High, -(a.TimesHalfPi.High * t.High));
  const double cosTail = cosHead.Low + b.Value.Low - a.TimesHalfPi.Low * t.High - aScaled * t.Low +
                         (bValue * q - (aScaled * td) * p);
  estimate = {{sinHead.High, sinTail}, {cosHead.High, cosTail}};
  return true;
}

// A fast estimate's High + Low lies within 2^-66.4 of the exact value, relatively, by the count of
// its roundings, of which the product of the table value with q weighs most. The margin adds the
// rounding of Low plus or minus itself, below 2^-69.4 of High, and room to spare.
constexpr double kFastMargin = 0x1.8p-66;

// The exact value lies within the margin of High + Low. Where both ends of that interval round to
// the same double, so does the exact value, rounding being monotonic.
bool Settled(DoubleDouble v, double& rounded) {
  const double margin = std::fabs(v.High) * kFastMargin;
  rounded = v.High + (v.Low + margin);
  return rounded == v.High + (v.Low - margin);
}

// sin and cos of quadrant * pi/2 + r from those of r.
SineCosine InQuadrant(double sine, double cosine, unsigned quadrant) {
  switch (quadrant) {
    case 0:
      return {sine, cosine};
    case 1:
      return {cosine, -sine};
    case 2:
      return {-sine, -cosine};
    default:
      return {-cosine, sine};
  }
}

// No double lies within 2^-61.5 quadrants of a whole one but those below pi/4, whose offset is
// |x| 2/pi >= 2^-27.7. Against such an offset the reduction's error of 10 units of 2^-256 is below
// 2^-191 of it and the series' error below 2^-189, where the hardest known cases of sin and cos
// need about 2^-120.
SineCosine SlowSinCos(double x) {
  Fraction<4> quadrants = Quadrants<4>(x);
  // Half a quadrant more makes the top two bits the nearest quadrant; the rest, less that half,
  // is the offset from it.
  quadrants[3] += std::uint64_t{1} << 61;
  const auto quadrant = static_cast<unsigned>(quadrants[3] >> 62);
  Fraction<4> offset = wide::ShiftLeft(quadrants, 2);
  offset[3] ^= std::uint64_t{1} << 63;
  const std::uint64_t negative = offset[3] >> 63;
  const WideSineVersine series = WideSeries(Radians(wide::NegatedIf(offset, negative)));
  const double sine = RoundedToNearest(series.Sine);
  const double cosine = RoundedToNearest(wide::Subtract(Fraction<4>{}, series.Versine));
  return InQuadrant(FlipSign(sine, negative), cosine, quadrant);
}

}  // namespace

SineCosine CorrectlyRoundedSinCos(double x) {
  if (!std::isfinite(x)) return {x - x, x - x};
  if (std::fabs(x) < kTiny) return {x, 1};
  FastEstimate estimate;
  double sine = 0;
  double cosine = 0;
  if (EstimateFast(x, estimate) && Settled(estimate.Sine, sine) && Settled(estimate.Cosine, cosine))
    return {sine, cosine};
  return SlowSinCos(x);
}

}  // namespace rlc
