#pragma once

// Extended is the one type of every value that the program works out "in extended precision, then
// stores as a double": the x87's format and rounding (64-bit significand, 15-bit exponent, round to
// nearest with ties to even, subnormals). Where long double is that format it is the hardware's;
// elsewhere, and where RLC_SOFTWARE_EXTENDED is set, a software implementation on integers gives
// the same bits.

#if RLC_SOFTWARE_EXTENDED
#include "extended/soft_extended.h"
#else
#include "extended/hard_extended.h"
#endif

namespace rlc {

#if RLC_SOFTWARE_EXTENDED
using Extended = SoftExtended;
#else
using Extended = HardExtended;
#endif

}  // namespace rlc
