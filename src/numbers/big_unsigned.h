#pragma once

// Exact integer arithmetic for the conversions between decimal text and binary numbers: both
// reduce to floor(a · 5^f · 2^t) for integers a, f and t, with how the dropped fraction compares
// with one half, which is all that rounding to nearest with ties to even needs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rlc {

__extension__ using Uint128 = unsigned __int128;

// The position of the highest set bit plus one; 0 for zero.
int BitLength(Uint128 value);

// A fraction dropped by rounding down, against one half.
enum class Fraction { kZero, kBelowHalf, kHalf, kAboveHalf };

// Whether rounding to nearest, ties to even, adds one to the kept integer.
constexpr bool RoundsUp(Fraction dropped, bool keptIsOdd) {
  return dropped == Fraction::kAboveHalf || (dropped == Fraction::kHalf && keptIsOdd);
}

// The fraction of (digit + below) / base, where digit < base is the highest dropped digit and
// below the fraction dropped beneath it; base is even.
constexpr Fraction FractionOfDigit(std::uint64_t digit, std::uint64_t base, Fraction below) {
  if (2 * digit < base)
    return digit == 0 && below == Fraction::kZero ? Fraction::kZero : Fraction::kBelowHalf;
  if (2 * digit > base) return Fraction::kAboveHalf;
  return below == Fraction::kZero ? Fraction::kHalf : Fraction::kAboveHalf;
}

// An unsigned integer of any size.
class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(Uint128 value);

  bool IsZero() const { return limbs_.empty(); }
  // The position of the highest set bit plus one; 0 for zero.
  int BitLength() const;
  // The value when it has at most 128 bits.
  std::optional<Uint128> ToUint128() const;
  // The decimal digits, without leading zeros; "0" for zero.
  std::string DecimalDigits() const;

  // this · factor + addend.
  void MultiplyAdd(std::uint64_t factor, std::uint64_t addend);
  void MultiplyByPowerOfFive(int exponent);
  void ShiftLeft(int bits);
  // Drops the lowest `bits` bits.
  Fraction ShiftRight(int bits);
  // Keeps the quotient and returns the remainder.
  std::uint64_t DivideSmall(std::uint64_t divisor);
  // Keeps the remainder and returns the quotient; divisor is nonzero.
  BigUnsigned DivideWithRemainder(const BigUnsigned& divisor);

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

 private:
  void Trim();

  std::vector<std::uint64_t> limbs_;  // the lowest first; the highest is never zero
};

// Replaces value with floor(value · 5^fives · 2^twos) and returns the fraction dropped.
Fraction ScaleExactly(BigUnsigned& value, int fives, int twos);

// The same within 128 bits, much quicker: nothing when the scaled value, a power of five or a
// divisor would not fit, and then value is unchanged.
std::optional<Fraction> ScaleExactly(Uint128& value, int fives, int twos);

// Drops the lowest `bits` bits of value; below is the fraction dropped beneath them.
Fraction DropBits(Uint128& value, int bits, Fraction below);

}  // namespace rlc
