#pragma once

// e^x on the extended type, from its four operations alone: the same bits on every processor,
// within a few units of the 64-bit significand's last place.

#include "extended/extended.h"

namespace rlc {

// e^x; +infinity above the extended range, 0 below it, NaN for NaN.
Extended Exp(Extended x);

}  // namespace rlc
