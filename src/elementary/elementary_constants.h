#pragma once

// The constants the elementary functions reduce their arguments with, each rounded to the extended
// format's 64-bit significand, or split into parts whose products with a small integer are exact.

#include "extended/extended.h"

namespace rlc::elementary {

inline constexpr Extended kPi = Extended::FromBits({0xC90F'DAA2'2168'C235, 0x4000});
inline constexpr Extended kHalfPi = Extended::FromBits({0xC90F'DAA2'2168'C235, 0x3FFF});
inline constexpr Extended kTwoOverPi = Extended::FromBits({0xA2F9'836E'4E44'152A, 0x3FFE});
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 to 2e-41; the first two have 33 bits, so their products
// with a quotient below 2^31 are exact.
inline constexpr Extended kHalfPi1 = Extended::FromBits({0xC90F'DAA2'0000'0000, 0x3FFF});
inline constexpr Extended kHalfPi2 = Extended::FromBits({0x85A3'08D3'0000'0000, 0x3FDD});
inline constexpr Extended kHalfPi3 = Extended::FromBits({0x98CC'5170'1B83'9A25, 0x3FBA});

}  // namespace rlc::elementary
