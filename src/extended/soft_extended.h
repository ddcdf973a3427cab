#pragma once

// The extended type on integers, for processors without the x87: the same values, bits and
// rounding as the x87 at 64-bit precision, round to nearest even, underflow masked. A value is kept
// in the x87's 80-bit encoding. The operations unpack it to a 64-bit significand m with its integer
// bit set and an exponent e, the value being m * 2^(e - 16446) (for a normal value e is the biased
// exponent; a subnormal is normalised to e < 1), work out the exact result or enough of it (the
// bits below m, with a sticky bit), and round it once. Normal operands of + - * / and ToDouble take
// the inline paths; zeros, subnormals, infinities and NaNs go out of line.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>

#include "extended/extended_bits.h"

namespace rlc {

class SoftExtended {
 public:
  // Positive zero.
  constexpr SoftExtended() = default;
  // Exact: every double and every 64-bit integer has a 64-bit significand.
  constexpr explicit SoftExtended(double value) : bits_(DoubleBits(value)) {}
  constexpr explicit SoftExtended(std::int64_t value) : bits_(IntegerBits(value)) {}
  constexpr explicit SoftExtended(int value) : SoftExtended(std::int64_t{value}) {}

  // (-1)^negative * significand * 2^exponent, which the format holds exactly, or an infinity of
  // that sign when its magnitude reaches 2^16384.
  static SoftExtended Compose(bool negative, std::uint64_t significand, int exponent);

  static constexpr SoftExtended FromBits(ExtendedBits bits) {
    SoftExtended result;
    result.bits_ = bits;
    return result;
  }

  constexpr ExtendedBits Bits() const { return bits_; }

  // The nearest double, ties to even: an infinity beyond the double range, a NaN from a NaN.
  double ToDouble() const {
    // The double's biased exponent; a normal double takes the inline path.
    const int exponent = static_cast<int>(Field()) - (kBias - 1023);
    if (static_cast<unsigned>(exponent - 1) < 2046) [[likely]] {
      const std::uint64_t kept = bits_.Significand >> 11;
      const std::uint64_t rest = bits_.Significand & 0x7ff;
      const std::uint64_t up = rest > 0x400 || (rest == 0x400 && (kept & 1) != 0);
      // kept's integer bit adds the 1 missing from the exponent; a carry out of the significand
      // moves on into the exponent, up to the infinity's encoding.
      const std::uint64_t magnitude = (static_cast<std::uint64_t>(exponent - 1) << 52) + kept + up;
      return __builtin_bit_cast(double, magnitude | std::uint64_t{Negative()} << 63);
    }
    return ToDoubleOutside();
  }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Sum(a, b, false); }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Sum(a, b, true); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (Ordinary(a) && Ordinary(b)) [[likely]]
      return Product(a.Negative() != b.Negative(), a.Field(), a.bits_.Significand, b.Field(),
                     b.bits_.Significand);
    return ProductOutside(a, b);
  }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (Ordinary(a) && Ordinary(b)) [[likely]]
      return Quotient(a.Negative() != b.Negative(), a.Field(), a.bits_.Significand, b.Field(),
                      b.bits_.Significand);
    return QuotientOutside(a, b);
  }
  friend SoftExtended operator-(SoftExtended a) {
    a.bits_.SignExponent ^= kSignBit;
    return a;
  }
  friend bool operator==(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return false;
    return a.bits_ == b.bits_ || (IsZero(a) && IsZero(b));
  }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) return std::partial_ordering::unordered;
    if (IsZero(a) && IsZero(b)) return std::partial_ordering::equivalent;
    if (a.Negative() != b.Negative())
      return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Canonical encodings order as (exponent field, significand) by magnitude.
    const auto magnitude = [](SoftExtended x) {
      return static_cast<Wide>(x.Field()) << 64 | x.bits_.Significand;
    };
    return a.Negative() ? magnitude(b) <=> magnitude(a) : magnitude(a) <=> magnitude(b);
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
    return a.Field() == kMaxField && a.bits_.Significand != kIntegerBit;
  }
  friend bool IsFinite(SoftExtended a) { return a.Field() != kMaxField; }
  friend bool SignBit(SoftExtended a) { return a.Negative(); }
  friend SoftExtended Abs(SoftExtended a) {
    a.bits_.SignExponent &= kMaxField;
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
  __extension__ using Wide = unsigned __int128;
  static constexpr int kBias = 16383;
  // m * 2^(e - kUnit) is the value of a significand m with its integer bit at bit 63.
  static constexpr int kUnit = kBias + 63;
  static constexpr unsigned kMaxField = 0x7fff;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  static constexpr std::uint64_t kHalf = kIntegerBit;

  constexpr unsigned Field() const { return bits_.SignExponent & kMaxField; }
  constexpr bool Negative() const { return (bits_.SignExponent & kSignBit) != 0; }
  static bool IsZero(SoftExtended a) { return a.Field() == 0 && a.bits_.Significand == 0; }
  // Normal: neither zero, subnormal, infinite nor NaN.
  static bool Ordinary(SoftExtended a) { return a.Field() - 1 < kMaxField - 1; }

  static constexpr SoftExtended Pack(bool negative, unsigned field, std::uint64_t significand) {
    return FromBits({significand, static_cast<std::uint16_t>(field | (negative ? kSignBit : 0))});
  }

  static constexpr ExtendedBits DoubleBits(double value) {
    const auto bits = __builtin_bit_cast(std::uint64_t, value);
    const auto sign = static_cast<std::uint16_t>(bits >> 48 & kSignBit);
    const auto field = static_cast<unsigned>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field - 1 < 0x7fe) [[likely]]
      return {(fraction | std::uint64_t{1} << 52) << 11,
              static_cast<std::uint16_t>(sign | (field + kBias - 1023))};
    if (field == 0x7ff)  // a NaN loads quieted, as the x87 loads it
      return {kIntegerBit | (fraction == 0 ? 0 : kQuietBit | fraction << 11),
              static_cast<std::uint16_t>(sign | kMaxField)};
    if (fraction == 0) return {0, sign};
    // A subnormal double, fraction * 2^-1074, is a normal extended value.
    const int shift = std::countl_zero(fraction);
    return {fraction << shift, static_cast<std::uint16_t>(sign | (kUnit - 1074 - shift))};
  }

  static constexpr ExtendedBits IntegerBits(std::int64_t value) {
    const std::uint16_t sign = value < 0 ? kSignBit : 0;
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return {magnitude << shift, static_cast<std::uint16_t>(sign | (kUnit - shift))};
  }

  // Rounds (m + rest / 2^64) * 2^(e - kUnit) to the format, m with its integer bit set.
  static SoftExtended Round(bool negative, int e, std::uint64_t m, std::uint64_t rest) {
    if (static_cast<unsigned>(e - 1) < kMaxField - 1) [[likely]] {
      m += rest > kHalf || (rest == kHalf && (m & 1) != 0);
      // A carry out of the significand gives 2^64 = 2^63 * 2: up to the infinity's encoding.
      const bool carried = m == 0;
      return Pack(negative, static_cast<unsigned>(e) + carried, m | std::uint64_t{carried} << 63);
    }
    return RoundOutside(negative, e, m, rest);
  }

  // The sum of finite nonzero normalised operands, the larger magnitude first after the swap.
  static SoftExtended Add(bool negA, int ea, std::uint64_t ma, bool negB, int eb,
                          std::uint64_t mb) {
    if (ea < eb || (ea == eb && ma < mb)) {
      std::swap(negA, negB);
      std::swap(ea, eb);
      std::swap(ma, mb);
    }
    // Both significands start at bit 126, with room for a carry above and 63 bits below.
    const int distance = ea - eb;
    const Wide large = Wide{ma} << 63;
    Wide small = Wide{mb} << 63;
    if (distance < 64) {
      small >>= distance;
    } else if (distance < 127) {
      // Bits shifted out leave a sticky 1: an odd difference cannot land on a rounding boundary.
      small = (mb >> (distance - 63)) | std::uint64_t{(mb << (127 - distance)) != 0};
    } else {
      small = 1;
    }
    Wide sum = negA == negB ? large + small : large - small;
    if (sum == 0) return SoftExtended();  // x - x is +0 when rounding to nearest
    const auto high = static_cast<std::uint64_t>(sum >> 64);
    const int shift =
        high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(sum));
    sum <<= shift;
    return Round(negA, ea + 1 - shift, static_cast<std::uint64_t>(sum >> 64),
                 static_cast<std::uint64_t>(sum));
  }

  static SoftExtended Sum(SoftExtended a, SoftExtended b, bool subtract) {
    if (Ordinary(a) && Ordinary(b)) [[likely]]
      return Add(a.Negative(), static_cast<int>(a.Field()), a.bits_.Significand,
                 b.Negative() != subtract, static_cast<int>(b.Field()), b.bits_.Significand);
    return SumOutside(a, b, subtract);
  }

  static SoftExtended Product(bool negative, int ea, std::uint64_t ma, int eb, std::uint64_t mb) {
    Wide product = Wide{ma} * mb;  // in [2^126, 2^128)
    const int below = static_cast<int>(product >> 127) ^ 1;
    product <<= below;
    return Round(negative, ea + eb - (kBias - 1) - below, static_cast<std::uint64_t>(product >> 64),
                 static_cast<std::uint64_t>(product));
  }

  // 65 bits of the quotient: ma / mb, or 2 ma / mb when ma < mb, lies in [1, 2), so the division
  // yields the bits after its leading 1, and the remainder tells whether anything is left below.
  static SoftExtended Quotient(bool negative, int ea, std::uint64_t ma, int eb, std::uint64_t mb) {
    const bool doubled = ma < mb;
    // Taken modulo 2^64: the excess over mb is below mb whatever the overflow of 2 ma.
    const std::uint64_t excess = (ma << doubled) - mb;
    std::uint64_t q = 0;
    std::uint64_t r = 0;
#if defined(__x86_64__)
    // The quotient fits 64 bits because excess < mb; the compiler's 128-bit division is a call.
    __asm__("divq %[divisor]" : "=a"(q), "=d"(r) : "a"(0), "d"(excess), [divisor] "rm"(mb));
#else
    q = static_cast<std::uint64_t>((Wide{excess} << 64) / mb);
    r = 0 - q * mb;
#endif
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

  ExtendedBits bits_;
};

}  // namespace rlc
