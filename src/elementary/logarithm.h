#pragma once

// Logarithms and powers of ten on the extended type, from its +, -, x and / alone: each of those
// rounds alike on every processor, so these give the same bits everywhere, as the C library's
// log, log10 and pow, whose last bits are each processor's own, do not.

#include "extended/extended.h"

namespace rlc {

// ln 2 split so that k · kLn2High is exact for any exponent k of the extended range: kLn2High has
// 32 significant bits.
inline constexpr double kLn2High = 0.69314718036912381649017333984375;
inline constexpr Extended kLn2Low = Extended::FromBits({0xD1CF'79AB'C9E3'B398, 0x3FDE});

// The natural logarithm, within 3 units in the last place: -infinity at zero, +infinity at
// +infinity, a NaN below zero and for a NaN, as the x87 gives them.
Extended Log(Extended x);

// The logarithm to base ten, within 4 units in the last place, and exactly n at the powers of ten
// 10^n that the format holds (n from 0 to 27); at the ends of the range as Log.
Extended Log10(Extended x);

// 10^exponent: exact up to 10^27, correctly rounded down to 10^-27, and within 256 units in the
// last place (2^-55 of the value) beyond; an infinity above 10^4932, a subnormal or zero below
// 10^-4931.
Extended Pow10(int exponent);

}  // namespace rlc
