#pragma once

// Sine, cosine and arc tangent on the extended type, from its four operations alone: the same bits
// on every processor, within a few units of the last place of the 64-bit significand (for sine and
// cosine of |x| below 2^31; beyond, the reduction by pi/2 loses bits, and from 2^62 on both are
// NaN, as they are for an infinity or NaN).

#include "extended/extended.h"

namespace rlc {

struct ExtendedSineCosine {
  Extended Sine;
  Extended Cosine;
};

ExtendedSineCosine SinCos(Extended x);
// In [-pi/2, pi/2].
Extended Atan(Extended x);
// The angle of the point (x, y) in (-pi, pi]: atan2 of the C library, in its limits too.
Extended Atan2(Extended y, Extended x);

}  // namespace rlc
