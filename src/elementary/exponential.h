#pragma once

// e^x and the logarithms on the extended type, from its four operations alone: the same bits on
// every processor, within a few units of the 64-bit significand's last place.

#include "extended/extended.h"

namespace rlc {

// e^x; +infinity above the extended range, 0 below it, NaN for NaN.
Extended Exp(Extended x);
// The natural logarithm of x > 0; -infinity at 0, NaN below it, +infinity at +infinity.
Extended Log(Extended x);
Extended Log10(Extended x);
// 10^x.
Extended Pow10(Extended x);

}  // namespace rlc
