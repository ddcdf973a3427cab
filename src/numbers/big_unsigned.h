#pragma once

// Exact integer arithmetic for the conversions between decimal text and binary numbers: both
// reduce to floor(a · 5^f · 2^t) for integers a, f and t, with how the dropped fraction compares
// with one half, which is all that rounding to nearest with ties to even needs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extended/uint128.h"

namespace rlc {

// The position of the highest set bit plus one; 0 for zero.
int BitLength(Uint128 value);

// What rounding down dropped, as a fraction of the last unit kept, against one half.
enum class DroppedPart { kZero, kBelowHalf, kHalf, kAboveHalf };

// Whether rounding to nearest, ties to even, adds one to the kept integer.
constexpr bool RoundsUp(DroppedPart dropped, bool keptIsOdd) {
  return dropped == DroppedPart::kAboveHalf || (dropped == DroppedPart::kHalf && keptIsOdd);
}

// What is dropped with (digit + below) / base, where digit < base is the highest dropped digit and
// below the fraction dropped beneath it; base is even.
constexpr DroppedPart DroppedPartOfDigit(std::uint64_t digit, std::uint64_t base,
                                         DroppedPart below) {
  if (2 * digit < base)
    return digit == 0 && below == DroppedPart::kZero ? DroppedPart::kZero : DroppedPart::kBelowHalf;
  if (2 * digit > base) return DroppedPart::kAboveHalf;
  return below == DroppedPart::kZero ? DroppedPart::kHalf : DroppedPart::kAboveHalf;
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
  DroppedPart ShiftRight(int bits);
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
DroppedPart ScaleExactly(BigUnsigned& value, int fives, int twos);

// The same within 128 bits, much quicker: nothing when the scaled value, a power of five or a
// divisor would not fit, and then value is unchanged.
std::optional<DroppedPart> ScaleExactly(Uint128& value, int fives, int twos);

// Drops the lowest `bits` bits of value; below is the fraction dropped beneath them.
DroppedPart DropBits(Uint128& value, int bits, DroppedPart below);

}  // namespace rlc
