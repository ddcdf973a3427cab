#pragma once

#include <cstdint>

namespace rlc {

// An extended value in the x87's 80-bit encoding: the sign and the 15-bit biased exponent, and the
// 64-bit significand with its explicit integer bit.
struct ExtendedBits {
  std::uint64_t Significand = 0;
  std::uint16_t SignExponent = 0;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

}  // namespace rlc
