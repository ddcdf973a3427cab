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
// ln 2 = kLn2High + kLn2Low to 2e-31; the first has 32 bits, exact times any exponent.
inline constexpr Extended kLn2High = Extended::FromBits({0xB172'17F8'0000'0000, 0x3FFE});
inline constexpr Extended kLn2Low = Extended::FromBits({0xB8C2'1950'D871'31A0, 0xBFDC});
inline constexpr Extended kInverseLn2 = Extended::FromBits({0xB8AA'3B29'5C17'F0BC, 0x3FFF});
inline constexpr Extended kLn10 = Extended::FromBits({0x935D'8DDD'AAA8'AC17, 0x4000});
inline constexpr Extended kInverseLn10 = Extended::FromBits({0xDE5B'D8A9'3728'7195, 0x3FFD});

}  // namespace rlc::elementary
