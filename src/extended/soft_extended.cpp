#include "extended/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rlc {

namespace {

// Beyond these powers of two every Compose or ScaleByPowerOfTwo result is zero or infinite; they
// keep the exponent arithmetic within int.
constexpr int kExponentLimit = 40000;

}  // namespace

struct SoftExtended::Parts {
  bool Negative;
  int E;
  std::uint64_t M;
};

// A finite nonzero a as m * 2^(e - kUnit); a subnormal is normalised to e < 1.
SoftExtended::Parts SoftExtended::Unpack(SoftExtended a) {
  const std::uint64_t m = a.significand_;
  if (a.field_ != 0) return {a.negative_, a.field_, m};
  const int shift = std::countl_zero(m);
  return {a.negative_, 1 - shift, m << shift};
}

SoftExtended SoftExtended::Infinity(bool negative) {
  return SoftExtended(negative, kMaxField, kIntegerBit);
}

// The x87's answer to an invalid operation on numbers: the "real indefinite" NaN.
SoftExtended SoftExtended::Indefinite() {
  return SoftExtended(true, kMaxField, kIntegerBit | kQuietBit);
}

SoftExtended SoftExtended::Quiet(SoftExtended a) {
  a.significand_ |= kQuietBit;
  return a;
}

// Of two NaNs the x87 returns a quiet one before a signaling one, then the larger significand, then
// the positive one; the result is quiet.
SoftExtended SoftExtended::PropagateNaN(SoftExtended a, SoftExtended b) {
  if (!IsNaN(b)) return Quiet(a);
  if (!IsNaN(a)) return Quiet(b);
  const bool aQuiet = (a.significand_ & kQuietBit) != 0;
  const bool bQuiet = (b.significand_ & kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  a = Quiet(a);
  b = Quiet(b);
  if (a.significand_ != b.significand_) return a.significand_ > b.significand_ ? a : b;
  return a.negative_ ? b : a;
}

SoftExtended SoftExtended::RoundOutside(bool negative, int e, std::uint64_t m, std::uint64_t rest) {
  if (e >= static_cast<int>(kMaxField)) return Infinity(negative);
  // Among the subnormals the grid is 2^(1 - kUnit): the value moves down onto it, and below half
  // its step it rounds to zero.
  const int shift = 1 - e;
  if (shift > 64) return SoftExtended(negative, 0, 0);
  const Uint128 exact = Uint128{m} << 64 | rest;
  const Uint128 kept = exact >> shift;
  const std::uint64_t below =
      static_cast<std::uint64_t>(kept) | std::uint64_t{(exact << (128 - shift)) != 0};
  std::uint64_t significand = static_cast<std::uint64_t>(kept >> 64);
  significand += RoundsUp(significand, below);
  // Rounding up to 2^63 reaches the smallest normal value.
  return SoftExtended(negative, static_cast<unsigned>(significand >> 63), significand);
}

SoftExtended SoftExtended::SumOutside(SoftExtended a, SoftExtended b, bool subtract) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool negB = b.negative_ != subtract;
  if (!IsFinite(a)) return !IsFinite(b) && a.negative_ != negB ? Indefinite() : a;
  if (!IsFinite(b)) return Infinity(negB);
  if (IsZero(b)) return IsZero(a) ? SoftExtended(a.negative_ && negB, 0, 0) : a;
  if (IsZero(a)) return SoftExtended(negB, b.field_, b.significand_);
  const Parts pa = Unpack(a);
  const Parts pb = Unpack(b);
  return Add(pa.Negative, pa.E, pa.M, negB, pb.E, pb.M);
}

SoftExtended SoftExtended::ProductOutside(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool negative = a.negative_ != b.negative_;
  if (!IsFinite(a) || !IsFinite(b))
    return IsZero(a) || IsZero(b) ? Indefinite() : Infinity(negative);
  if (IsZero(a) || IsZero(b)) return SoftExtended(negative, 0, 0);
  const Parts pa = Unpack(a);
  const Parts pb = Unpack(b);
  return Product(negative, pa.E, pa.M, pb.E, pb.M);
}

SoftExtended SoftExtended::QuotientOutside(SoftExtended a, SoftExtended b) {
  if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
  const bool negative = a.negative_ != b.negative_;
  if (!IsFinite(a)) return IsFinite(b) ? Infinity(negative) : Indefinite();
  if (!IsFinite(b)) return SoftExtended(negative, 0, 0);
  if (IsZero(b)) return IsZero(a) ? Indefinite() : Infinity(negative);
  if (IsZero(a)) return SoftExtended(negative, 0, 0);
  const Parts pa = Unpack(a);
  const Parts pb = Unpack(b);
  return Quotient(negative, pa.E, pa.M, pb.E, pb.M);
}

double SoftExtended::ToDoubleOutside() const {
  const std::uint64_t sign = std::uint64_t{negative_} << 63;
  constexpr std::uint64_t kInfinity = 0x7ff0'0000'0000'0000;
  if (field_ == kMaxField) {
    // A NaN keeps the top of its payload, quieted, as the x87 stores it.
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    const std::uint64_t payload =
        IsNaN(*this) ? (significand_ >> 11 | std::uint64_t{1} << 51) & kFraction : 0;
    return __builtin_bit_cast(double, sign | kInfinity | payload);
  }
  if (IsZero(*this)) return __builtin_bit_cast(double, sign);
  const Parts p = Unpack(*this);
  const int exponent = p.E - (kBias - 1023);
  if (exponent >= 2047) return __builtin_bit_cast(double, sign | kInfinity);
  // Below the normal doubles the grid is 2^-1074; rounding up to 2^52 reaches the smallest normal.
  const int shift = 12 - exponent;
  if (shift > 64) return __builtin_bit_cast(double, sign);
  const Uint128 kept = Uint128{p.M} << 64 >> shift;
  std::uint64_t significand = static_cast<std::uint64_t>(kept >> 64);
  const auto below = static_cast<std::uint64_t>(kept);
  significand += RoundsUp(significand, below);
  return __builtin_bit_cast(double, sign | significand);
}

SoftExtended SoftExtended::Compose(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return SoftExtended(negative, 0, 0);
  const int shift = std::countl_zero(significand);
  exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
  return Round(negative, exponent + kUnit - shift, significand << shift, 0);
}

namespace {

// The root of n in [2^126, 2^128), rounded down. The double estimate is within about 2^12 of it;
// one Newton step, which never falls below the root, brings it within 1 above.
std::uint64_t IntegerSquareRoot(Uint128 n) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const double estimate = std::sqrt(static_cast<double>(n));
  Uint128 root = estimate >= 0x1p64 ? kMax : static_cast<std::uint64_t>(estimate);
  root = std::min<Uint128>((root + n / root) >> 1, kMax);
  while (root * root > n) --root;
  return static_cast<std::uint64_t>(root);
}

}  // namespace

SoftExtended Sqrt(SoftExtended a) {
  using S = SoftExtended;
  if (IsNaN(a)) return S::Quiet(a);
  if (S::IsZero(a)) return a;
  if (a.negative_) return S::Indefinite();
  if (!IsFinite(a)) return a;
  // m * 2^k with k made even by moving a bit into the radicand.
  const S::Parts p = S::Unpack(a);
  const int k = p.E - S::kUnit;
  const int odd = k & 1;
  const Uint128 radicand = Uint128{p.M} << (64 - odd);
  const std::uint64_t root = IntegerSquareRoot(radicand);
  const Uint128 remainder = radicand - Uint128{root} * root;
  // (root + 1/2)^2 = root^2 + root + 1/4, so the root rounds up when the remainder exceeds root;
  // a square root of a 64-bit significand is never a tie.
  const std::uint64_t rest = remainder > root ? S::kHalf | 1 : std::uint64_t{remainder != 0};
  return S::Round(false, (k - 64 + odd) / 2 + S::kUnit, root, rest);
}

SoftExtended RoundToIntegral(SoftExtended a) {
  using S = SoftExtended;
  if (IsNaN(a)) return S::Quiet(a);
  // The bits below the units: none from 2^63 up (and in infinities), all of a value below 1/2.
  const int fraction = S::kUnit - a.field_;
  if (fraction <= 0 || S::IsZero(a)) return a;
  if (fraction > 64) return S(a.negative_, 0, 0);
  const Uint128 shifted = Uint128{a.significand_} << 64 >> fraction;
  std::uint64_t integer = static_cast<std::uint64_t>(shifted >> 64);
  const auto below = static_cast<std::uint64_t>(shifted);
  integer += S::RoundsUp(integer, below);
  return S::Compose(a.negative_, integer, 0);
}

SoftExtended ScaleByPowerOfTwo(SoftExtended a, int exponent) {
  using S = SoftExtended;
  if (IsNaN(a)) return S::Quiet(a);
  if (!IsFinite(a) || S::IsZero(a)) return a;
  const S::Parts p = S::Unpack(a);
  return S::Round(p.Negative, p.E + std::clamp(exponent, -kExponentLimit, kExponentLimit), p.M, 0);
}

SoftExtended SplitExponent(SoftExtended a, int& exponent) {
  using S = SoftExtended;
  exponent = 0;
  if (IsNaN(a)) return S::Quiet(a);
  if (!IsFinite(a) || S::IsZero(a)) return a;
  const S::Parts p = S::Unpack(a);
  exponent = p.E - (S::kBias - 1);
  return S(p.Negative, S::kBias - 1, p.M);
}

}  // namespace rlc
