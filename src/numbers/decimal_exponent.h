#pragma once

// The decimal exponents of powers of two and the binary exponents of powers of ten, as the
// conversions between text and binary numbers estimate them, from one approximation of log10(2).

#include <cstdint>

namespace rlc {

// log10(2) · 2^40 rounded down; below the true value by 0.91 / 2^40.
inline constexpr std::int64_t kLog10TwoTimes2To40 = 330'985'980'541;

// floor(exponent · log10(2)), the power of ten of the first digit of 2^exponent, for |exponent| up
// to 17000, which covers the extended range.
constexpr int FloorLog10OfPowerOfTwo(int exponent) {
  return static_cast<int>((std::int64_t{exponent} * kLog10TwoTimes2To40) >> 40);
}

// floor(exponent · log2(10)) = floor(exponent / log10(2)), for |exponent| up to 17000, which covers
// the powers of ten that a text of the longest kept length needs.
constexpr int FloorLog2OfPowerOfTen(int exponent) {
  const std::int64_t scaled = std::int64_t{exponent} * (std::int64_t{1} << 40);
  const std::int64_t quotient = scaled / kLog10TwoTimes2To40;
  return static_cast<int>(quotient - (scaled % kLog10TwoTimes2To40 < 0 ? 1 : 0));
}

}  // namespace rlc
