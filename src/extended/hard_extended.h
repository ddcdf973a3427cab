#pragma once

// The extended type on processors whose long double is the x87's 80-bit format: each operation is
// one hardware instruction, rounded to a 64-bit significand.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include "extended/extended_bits.h"

#if __LDBL_MANT_DIG__ != 64 || __LDBL_MAX_EXP__ != 16384
#error "HardExtended needs the x87 80-bit long double"
#endif

namespace rlc {

class HardExtended {
 public:
  // Positive zero.
  constexpr HardExtended() = default;
  // Exact: every double and every 64-bit integer has a 64-bit significand.
  constexpr explicit HardExtended(double value) : value_(value) {}
  constexpr explicit HardExtended(std::int64_t value) : value_(static_cast<long double>(value)) {}
  constexpr explicit HardExtended(int value) : value_(value) {}

  // (-1)^negative * significand * 2^exponent, which the format holds exactly, or an infinity of
  // that sign when its magnitude reaches 2^16384.
  static HardExtended Compose(bool negative, std::uint64_t significand, int exponent) {
    const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
    return Wrap(negative ? -magnitude : magnitude);
  }

  static constexpr HardExtended FromBits(ExtendedBits bits) {
    return Wrap(__builtin_bit_cast(long double, Layout{bits.Significand, bits.SignExponent, {}}));
  }

  constexpr ExtendedBits Bits() const {
    const auto layout = __builtin_bit_cast(Layout, value_);
    return {layout.Significand, layout.SignExponent};
  }

  // The nearest double, ties to even: an infinity beyond the double range, a NaN from a NaN.
  double ToDouble() const { return static_cast<double>(value_); }

  friend HardExtended operator+(HardExtended a, HardExtended b) {
    return Wrap(a.value_ + b.value_);
  }
  friend HardExtended operator-(HardExtended a, HardExtended b) {
    return Wrap(a.value_ - b.value_);
  }
  friend HardExtended operator*(HardExtended a, HardExtended b) {
    return Wrap(a.value_ * b.value_);
  }
  friend HardExtended operator/(HardExtended a, HardExtended b) {
    return Wrap(a.value_ / b.value_);
  }
  friend HardExtended operator-(HardExtended a) { return Wrap(-a.value_); }
  friend bool operator==(HardExtended a, HardExtended b) { return a.value_ == b.value_; }
  friend auto operator<=>(HardExtended a, HardExtended b) { return a.value_ <=> b.value_; }

  // A double operand is converted exactly; any other type must be converted on purpose.
  template <std::same_as<double> D>
  friend HardExtended operator+(HardExtended a, D b) {
    return a + HardExtended(b);
  }
  template <std::same_as<double> D>
  friend HardExtended operator+(D a, HardExtended b) {
    return HardExtended(a) + b;
  }
  template <std::same_as<double> D>
  friend HardExtended operator-(HardExtended a, D b) {
    return a - HardExtended(b);
  }
  template <std::same_as<double> D>
  friend HardExtended operator-(D a, HardExtended b) {
    return HardExtended(a) - b;
  }
  template <std::same_as<double> D>
  friend HardExtended operator*(HardExtended a, D b) {
    return a * HardExtended(b);
  }
  template <std::same_as<double> D>
  friend HardExtended operator*(D a, HardExtended b) {
    return HardExtended(a) * b;
  }
  template <std::same_as<double> D>
  friend HardExtended operator/(HardExtended a, D b) {
    return a / HardExtended(b);
  }
  template <std::same_as<double> D>
  friend HardExtended operator/(D a, HardExtended b) {
    return HardExtended(a) / b;
  }
  template <std::same_as<double> D>
  friend bool operator==(HardExtended a, D b) {
    return a == HardExtended(b);
  }
  template <std::same_as<double> D>
  friend auto operator<=>(HardExtended a, D b) {
    return a <=> HardExtended(b);
  }

  friend bool IsNaN(HardExtended a) { return std::isnan(a.value_); }
  friend bool IsFinite(HardExtended a) { return std::isfinite(a.value_); }
  friend bool SignBit(HardExtended a) { return std::signbit(a.value_); }
  friend HardExtended Abs(HardExtended a) { return Wrap(std::fabs(a.value_)); }
  // Correctly rounded, as the x87's square root instruction is.
  friend HardExtended Sqrt(HardExtended a) { return Wrap(std::sqrt(a.value_)); }
  // The nearest integer, ties to even.
  friend HardExtended RoundToIntegral(HardExtended a) { return Wrap(std::nearbyint(a.value_)); }
  // a * 2^exponent, rounded once where it falls among the subnormals.
  friend HardExtended ScaleByPowerOfTwo(HardExtended a, int exponent) {
    return Wrap(std::ldexp(a.value_, exponent));
  }
  // The fraction in [1/2, 1) and the power of two of a finite nonzero a, as frexp gives them.
  friend HardExtended SplitExponent(HardExtended a, int& exponent) {
    return Wrap(std::frexp(a.value_, &exponent));
  }

 private:
  struct Raw {};
  // The long double's memory: the 80-bit value, then padding up to its 16 bytes.
  struct Layout {
    std::uint64_t Significand;
    std::uint16_t SignExponent;
    std::uint16_t Padding[3];
  };
  static_assert(sizeof(Layout) == sizeof(long double));

  constexpr HardExtended(long double value, Raw) : value_(value) {}
  static constexpr HardExtended Wrap(long double value) { return HardExtended(value, Raw{}); }

  long double value_ = 0;
};

}  // namespace rlc
