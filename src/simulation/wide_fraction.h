#pragma once

// Fixed-point fractions of 64 * N bits in unsigned integer arithmetic. Integer arithmetic is
// exact and the same on every processor, and every truncation below is a floor, so error bounds
// are counted in units of the last place. Sums and differences wrap modulo 1, which lets a sum
// with terms of both signs pass through intermediate values outside [0, 1).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "extended/uint128.h"

namespace rlc::wide {

// The value is the sum of limb[i] * 2^(64 * (i - N)): the least significant limb comes first.
template <std::size_t N>
using Fraction = std::array<std::uint64_t, N>;

template <std::size_t N>
constexpr Fraction<N> Add(const Fraction<N>& a, const Fraction<N>& b) {
  Fraction<N> sum{};
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const Uint128 limb = Uint128{a[i]} + b[i] + carry;
    sum[i] = static_cast<std::uint64_t>(limb);
    carry = static_cast<std::uint64_t>(limb >> 64);
  }
  return sum;
}

template <std::size_t N>
constexpr Fraction<N> Subtract(const Fraction<N>& a, const Fraction<N>& b) {
  Fraction<N> difference{};
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const Uint128 limb = Uint128{a[i]} - b[i] - borrow;
    difference[i] = static_cast<std::uint64_t>(limb);
    borrow = static_cast<std::uint64_t>(limb >> 64) & 1;
  }
  return difference;
}

// -a where negate is 1, a where it is 0; no branch, as signs of arguments are as good as random.
template <std::size_t N>
constexpr Fraction<N> NegatedIf(const Fraction<N>& a, std::uint64_t negate) {
  const std::uint64_t flip = 0 - negate;
  Fraction<N> result{};
  std::uint64_t carry = negate;
  for (std::size_t i = 0; i < N; ++i) {
    const Uint128 limb = Uint128{a[i] ^ flip} + carry;
    result[i] = static_cast<std::uint64_t>(limb);
    carry = static_cast<std::uint64_t>(limb >> 64);
  }
  return result;
}

// 0 < bits < 64; the bits shifted out at the top are lost.
template <std::size_t N>
constexpr Fraction<N> ShiftLeft(const Fraction<N>& a, int bits) {
  Fraction<N> shifted{};
  for (std::size_t i = N - 1; i > 0; --i) shifted[i] = (a[i] << bits) | (a[i - 1] >> (64 - bits));
  shifted[0] = a[0] << bits;
  return shifted;
}

// floor(a * b), the high half of the exact product.
template <std::size_t N>
constexpr Fraction<N> Multiply(const Fraction<N>& a, const Fraction<N>& b) {
  std::array<std::uint64_t, 2 * N> product{};
  for (std::size_t i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < N; ++k) {
      const Uint128 limb = Uint128{a[i]} * b[k] + product[i + k] + carry;
      product[i + k] = static_cast<std::uint64_t>(limb);
      carry = static_cast<std::uint64_t>(limb >> 64);
    }
    product[i + N] = carry;
  }
  Fraction<N> high{};
  for (std::size_t i = 0; i < N; ++i) high[i] = product[i + N];
  return high;
}

// floor(a / divisor).
template <std::size_t N>
constexpr Fraction<N> Divide(const Fraction<N>& a, std::uint64_t divisor) {
  Fraction<N> quotient{};
  std::uint64_t remainder = 0;
  for (std::size_t i = N; i-- > 0;) {
    const Uint128 dividend = (Uint128{remainder} << 64) | a[i];
    quotient[i] = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend % divisor);
  }
  return quotient;
}

// Bit 0 is the least significant; a is not zero.
template <std::size_t N>
constexpr int HighestBit(const Fraction<N>& a) {
  std::size_t i = N - 1;
  while (a[i] == 0) --i;
  return static_cast<int>(64 * i) + 63 - std::countl_zero(a[i]);
}

// The count < 64 bits of a from bit first on, as an integer.
template <std::size_t N>
constexpr std::uint64_t BitsAt(const Fraction<N>& a, int first, int count) {
  const auto limb = static_cast<std::size_t>(first / 64);
  const int offset = first % 64;
  std::uint64_t bits = a[limb] >> offset;
  if (offset != 0 && limb + 1 < N) bits |= a[limb + 1] << (64 - offset);
  return bits & ((std::uint64_t{1} << count) - 1);
}

template <std::size_t N>
constexpr bool AnyBitBelow(const Fraction<N>& a, int position) {
  for (std::size_t i = 0; i < N && static_cast<int>(64 * i) < position; ++i) {
    const int width = position - static_cast<int>(64 * i);
    const std::uint64_t mask = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    if ((a[i] & mask) != 0) return true;
  }
  return false;
}

// value * 2^(position - 64 * N), where all of the value's bits land inside the fraction.
template <std::size_t N>
constexpr Fraction<N> PlacedAt(std::uint64_t value, int position) {
  Fraction<N> placed{};
  const auto limb = static_cast<std::size_t>(position / 64);
  const int offset = position % 64;
  placed[limb] = value << offset;
  if (offset != 0 && limb + 1 < N) placed[limb + 1] = value >> (64 - offset);
  return placed;
}

}  // namespace rlc::wide
