#pragma once

#include <cstdint>

#include "extended/extended.h"

namespace rlc {

// A finite value as (-1)^Negative · Significand · 2^Exponent, the inverse of Extended::Compose:
// the significand as the format holds it, with its integer bit set unless the value is a subnormal
// or zero.
struct ExtendedParts {
  bool Negative = false;
  std::uint64_t Significand = 0;
  int Exponent = 0;
};

inline ExtendedParts Decompose(Extended value) {
  constexpr int kBias = 16383 + 63;  // and the 63 bits below the integer bit
  const ExtendedBits bits = value.Bits();
  const int field = bits.SignExponent & 0x7fff;
  // A subnormal's field 0 has the weight of the smallest normal field, 1.
  return {(bits.SignExponent & 0x8000) != 0, bits.Significand, (field == 0 ? 1 : field) - kBias};
}

}  // namespace rlc
