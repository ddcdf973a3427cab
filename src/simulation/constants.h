#pragma once

#include "extended/extended.h"

namespace rlc {

// pi rounded to the extended format's 64-bit significand.
inline constexpr Extended kPi = Extended::FromBits({0xC90F'DAA2'2168'C235, 0x4000});

}  // namespace rlc
