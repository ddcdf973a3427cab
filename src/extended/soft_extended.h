#pragma once

// The extended type on integers, for processors without the x87: the same values, bits and
// rounding as the x87 at 64-bit precision, round to nearest even, underflow masked. A value is kept
// as the x87's sign, exponent field and significand, apart. The operations see a 64-bit
// significand m with its integer bit set and an exponent e, the value being m * 2^(e - 16446) (for
// a normal value e is the exponent field; a subnormal is normalised to e < 1), work out the exact
// result or enough of it (the bits below m, with a sticky bit), and round it once. Normal operands
// of + - * / and ToDouble take the inline paths; zeros, subnormals, infinities and NaNs go out of
// line.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

#include "extended/extended_bits.h"
#include "extended/uint128.h"

namespace rlc {

class SoftExtended {
 public:
  // Positive zero.
  constexpr SoftExtended() = default;
  // Exact: every double and every 64-bit integer has a 64-bit significand.
  constexpr explicit SoftExtended(double value) : SoftExtended(FromDouble(value)) {}
  constexpr explicit SoftExtended(std::int64_t value) : SoftExtended(FromInteger(value)) {}
  constexpr explicit SoftExtended(int value) : SoftExtended(std::int64_t{value}) {}

  // (-1)^negative * significand * 2^exponent, which the format holds exactly, or an infinity of
  // that sign when its magnitude reaches 2^16384.
  static SoftExtended Compose(bool negative, std::uint64_t significand, int exponent);

  static constexpr SoftExtended FromBits(ExtendedBits bits) {
    return {(bits.SignExponent & kSignBit) != 0, bits.SignExponent & kMaxField, bits.Significand};
  }

  constexpr ExtendedBits Bits() const {
    return {significand_, static_cast<std::uint16_t>(field_ | (negative_ ? kSignBit : 0))};
  }

  // The nearest double, ties to even: an infinity beyond the double range, a NaN from a NaN.
  double ToDouble() const {
    // The double's biased exponent; a normal double takes the inline path.
    const int exponent = static_cast<int>(field_) - (kBias - 1023);
    if (static_cast<unsigned>(exponent - 1) < 2046) [[likely]] {
      const std::uint64_t kept = significand_ >> 11;
      const std::uint64_t up = RoundsUp(kept, significand_ << 53);
      // kept's integer bit adds the 1 missing from the exponent; a carry out of the significand
      // moves on into the exponent, up to the infinity's encoding.
      const std::uint64_t magnitude = (static_cast<std::uint64_t>(exponent - 1) << 52) + kept + up;
      return __builtin_bit_cast(double, magnitude | std::uint64_t{negative_} << 63);
    }
    return ToDoubleOutside();
  }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Sum(a, b, false); }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Sum(a, b, true); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (Ordinary(a) && Ordinary(b)) [[likely]]
      return Product(a.negative_ != b.negative_, a.field_, a.significand_, b.field_,
                     b.significand_);
    return ProductOutside(a, b);
  }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (Ordinary(a) && Ordinary(b)) [[likely]]
      return Quotient(a.negative_ != b.negative_, a.field_, a.significand_, b.field_,
                      b.significand_);
    return QuotientOutside(a, b);
  }
  friend SoftExtended operator-(SoftExtended a) {
    a.negative_ = !a.negative_;
    return a;
  }
  friend bool operator==(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return false;
    return a.Bits() == b.Bits() || (IsZero(a) && IsZero(b));
  }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return std::partial_ordering::unordered;
    if (IsZero(a) && IsZero(b)) return std::partial_ordering::equivalent;
    if (a.negative_ != b.negative_)
      return a.negative_ ? std::partial_ordering::less : std::partial_ordering::greater;
    // Canonical encodings order as (exponent field, significand) by magnitude.
    const auto magnitude = [](SoftExtended x) { return Uint128{x.field_} << 64 | x.significand_; };
    return a.negative_ ? magnitude(b) <=> magnitude(a) : magnitude(a) <=> magnitude(b);
  }

  // A double operand is converted exactly; any other type must be converted on purpose.
  template <std::same_as<double> D>
  friend SoftExtended operator+(SoftExtended a, D b) {
    return a + SoftExtended(b);
  }
  template <std::same_as<double> D>
  friend SoftExtended operator+(D a, SoftExtended b) {
    return SoftExtended(a) + b;
  }
  template <std::same_as<double> D>
  friend SoftExtended operator-(SoftExtended a, D b) {
    return a - SoftExtended(b);
  }
  template <std::same_as<double> D>
  friend SoftExtended operator-(D a, SoftExtended b) {
    return SoftExtended(a) - b;
  }
  template <std::same_as<double> D>
  friend SoftExtended operator*(SoftExtended a, D b) {
    return a * SoftExtended(b);
  }
  template <std::same_as<double> D>
  friend SoftExtended operator*(D a, SoftExtended b) {
    return SoftExtended(a) * b;
  }
  template <std::same_as<double> D>
  friend SoftExtended operator/(SoftExtended a, D b) {
    return a / SoftExtended(b);
  }
  template <std::same_as<double> D>
  friend SoftExtended operator/(D a, SoftExtended b) {
    return SoftExtended(a) / b;
  }
  template <std::same_as<double> D>
  friend bool operator==(SoftExtended a, D b) {
    return a == SoftExtended(b);
  }
  template <std::same_as<double> D>
  friend auto operator<=>(SoftExtended a, D b) {
    return a <=> SoftExtended(b);
  }

  friend bool IsNaN(SoftExtended a) {
    return a.field_ == kMaxField && a.significand_ != kIntegerBit;
  }
  friend bool IsFinite(SoftExtended a) { return a.field_ != kMaxField; }
  friend bool SignBit(SoftExtended a) { return a.negative_; }
  friend SoftExtended Abs(SoftExtended a) {
    a.negative_ = false;
    return a;
  }
  // Correctly rounded, as the x87's square root instruction is.
  friend SoftExtended Sqrt(SoftExtended a);
  // The nearest integer, ties to even.
  friend SoftExtended RoundToIntegral(SoftExtended a);
  // a * 2^exponent, rounded once where it falls among the subnormals.
  friend SoftExtended ScaleByPowerOfTwo(SoftExtended a, int exponent);
  // The fraction in [1/2, 1) and the power of two of a finite nonzero a, as frexp gives them.
  friend SoftExtended SplitExponent(SoftExtended a, int& exponent);

 private:
  static constexpr int kBias = 16383;
  // m * 2^(e - kUnit) is the value of a significand m with its integer bit at bit 63.
  static constexpr int kUnit = kBias + 63;
  static constexpr unsigned kMaxField = 0x7fff;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  static constexpr std::uint64_t kHalf = kIntegerBit;

  constexpr SoftExtended(bool negative, unsigned field, std::uint64_t significand)
      : significand_(significand), field_(static_cast<std::uint16_t>(field)), negative_(negative) {}

  static bool IsZero(SoftExtended a) { return a.field_ == 0 && a.significand_ == 0; }
  // Normal: neither zero, subnormal, infinite nor NaN.
  static bool Ordinary(SoftExtended a) { return a.field_ - 1u < kMaxField - 1; }

  static constexpr SoftExtended FromDouble(double value) {
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    const auto field = static_cast<unsigned>(bits >> 52 & 0x7ff);
    // A normal double's fraction moves under the integer bit, which overwrites its exponent's
    // lowest bit.
    if (field - 1 < 0x7fe) [[likely]]
      return {bits >> 63 != 0, field + kBias - 1023, bits << 11 | kIntegerBit};
    return FromSpecialDouble(bits);
  }

  static constexpr SoftExtended FromSpecialDouble(std::uint64_t bits) {
    const bool negative = bits >> 63 != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if ((bits >> 52 & 0x7ff) != 0)  // a NaN loads quieted, as the x87 loads it
      return {negative, kMaxField, kIntegerBit | (fraction == 0 ? 0 : kQuietBit | fraction << 11)};
    if (fraction == 0) return {negative, 0, 0};
    // A subnormal double, fraction * 2^-1074, is a normal extended value.
    const int shift = std::countl_zero(fraction);
    return {negative, static_cast<unsigned>(kUnit - 1074 - shift), fraction << shift};
  }

  static constexpr SoftExtended FromInteger(std::int64_t value) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return {value < 0, static_cast<unsigned>(kUnit - shift), magnitude << shift};
  }

  // 1 when the bits below a kept significand, a fraction of its last place from the top bit down,
  // round it up: above a half, or a half with kept odd. One comparison, no branch, which the
  // random bits would mispredict half the time.
  static constexpr std::uint64_t RoundsUp(std::uint64_t kept, std::uint64_t below) {
    return below > kHalf - (kept & 1);
  }

  // Rounds (m + rest / 2^64) * 2^(e - kUnit) to the format, m with its integer bit set.
  static SoftExtended Round(bool negative, int e, std::uint64_t m, std::uint64_t rest) {
    if (static_cast<unsigned>(e - 1) < kMaxField - 1) [[likely]] {
      m += RoundsUp(m, rest);
      // A carry out of the significand gives 2^64 = 2^63 * 2: up to the infinity's encoding.
      const bool carried = m == 0;
      return {negative, static_cast<unsigned>(e) + carried, m | std::uint64_t{carried} << 63};
    }
    return RoundOutside(negative, e, m, rest);
  }

  // The sum of finite nonzero normalised operands (e from -62 up).
  static SoftExtended Add(bool negA, int ea, std::uint64_t ma, bool negB, int eb,
                          std::uint64_t mb) {
    // The larger magnitude first, chosen without a branch: which one it is is as random as the
    // operands.
    const auto magnitude = [](int e, std::uint64_t m) {
      return Uint128{static_cast<unsigned>(e + 64)} << 64 | m;
    };
    const bool swap = magnitude(ea, ma) < magnitude(eb, mb);
    const bool negative = swap ? negB : negA;
    const bool sameSigns = negA == negB;
    const int e = swap ? eb : ea;
    const int distance = swap ? eb - ea : ea - eb;
    const std::uint64_t large = swap ? mb : ma;
    const std::uint64_t small = swap ? ma : mb;
    // Both significands start at bit 126 of 128, with room for a carry above and 63 bits below.
    std::uint64_t smallHigh = 0;
    std::uint64_t smallLow = 1;
    if (distance < 64) {
      smallHigh = small >> 1 >> distance;
      smallLow = small << (63 - distance);
    } else if (distance < 127) {
      // Bits shifted out leave a sticky 1: an odd difference cannot land on a rounding boundary.
      smallLow = (small >> (distance - 63)) | std::uint64_t{(small << (127 - distance)) != 0};
    }
    const Uint128 wideLarge = Uint128{large >> 1} << 64 | large << 63;
    const Uint128 wideSmall = Uint128{smallHigh} << 64 | smallLow;
    const Uint128 sum = sameSigns ? wideLarge + wideSmall : wideLarge - wideSmall;
    const auto high = static_cast<std::uint64_t>(sum >> 64);
    const auto low = static_cast<std::uint64_t>(sum);
    if (high != 0) [[likely]] {
      const int shift = std::countl_zero(high);
      return Round(negative, e + 1 - shift, high << shift | low >> 1 >> (63 - shift), low << shift);
    }
    // Only operands at most one binade apart cancel this far, and then exactly.
    if (low == 0) return SoftExtended();  // x - x is +0 when rounding to nearest
    const int shift = std::countl_zero(low);
    return Round(negative, e - 63 - shift, low << shift, 0);
  }

  static SoftExtended Sum(SoftExtended a, SoftExtended b, bool subtract) {
    if (Ordinary(a) && Ordinary(b)) [[likely]]
      return Add(a.negative_, a.field_, a.significand_, b.negative_ != subtract, b.field_,
                 b.significand_);
    return SumOutside(a, b, subtract);
  }

  static SoftExtended Product(bool negative, int ea, std::uint64_t ma, int eb, std::uint64_t mb) {
    const Uint128 product = Uint128{ma} * mb;  // in [2^126, 2^128)
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    // Below 2^127 the product moves up a bit.
    const bool top = high >> 63 != 0;
    return Round(negative, ea + eb - kBias + top, top ? high : high << 1 | low >> 63,
                 top ? low : low << 1);
  }

  // 65 bits of the quotient: ma / mb, or 2 ma / mb when ma < mb, lies in [1, 2), so the division
  // yields the bits after its leading 1, and the remainder tells whether anything is left below.
  static SoftExtended Quotient(bool negative, int ea, std::uint64_t ma, int eb, std::uint64_t mb) {
    const bool doubled = ma < mb;
    // Taken modulo 2^64: the excess over mb is below mb whatever the overflow of 2 ma.
    const std::uint64_t excess = (ma << doubled) - mb;
    // The remainder, below mb, is excess * 2^64 - q * mb taken modulo 2^64, where the first term
    // vanishes.
    const auto q = static_cast<std::uint64_t>((Uint128{excess} << 64) / mb);
    const std::uint64_t r = 0 - q * mb;
    return Round(negative, ea - eb + kBias - doubled, kIntegerBit | q >> 1,
                 q << 63 | std::uint64_t{r != 0});
  }

  // Zeros, subnormals, infinities, NaNs and results out of the normal range.
  struct Parts;
  static Parts Unpack(SoftExtended a);
  static SoftExtended Infinity(bool negative);
  static SoftExtended Indefinite();
  static SoftExtended Quiet(SoftExtended a);
  static SoftExtended PropagateNaN(SoftExtended a, SoftExtended b);
  static SoftExtended RoundOutside(bool negative, int e, std::uint64_t m, std::uint64_t rest);
  static SoftExtended SumOutside(SoftExtended a, SoftExtended b, bool subtract);
  static SoftExtended ProductOutside(SoftExtended a, SoftExtended b);
  static SoftExtended QuotientOutside(SoftExtended a, SoftExtended b);
  double ToDoubleOutside() const;

  std::uint64_t significand_ = 0;
  std::uint16_t field_ = 0;
  bool negative_ = false;
};

}  // namespace rlc
