#pragma once

#include <cstdio>
#include <ostream>

#include "extended/extended_bits.h"

namespace rlc {

// Shows an extended value's bits as the tests' tables write them.
inline void PrintTo(const ExtendedBits& bits, std::ostream* out) {
  char text[32];
  std::snprintf(text, sizeof text, "{0x%016llX, 0x%04X}",
                static_cast<unsigned long long>(bits.Significand),
                static_cast<unsigned>(bits.SignExponent));
  *out << text;
}

}  // namespace rlc
