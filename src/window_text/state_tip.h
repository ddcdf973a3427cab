#pragma once

#include <string>

#include "simulation/integration.h"

namespace rlc {

// The tip over the plot: "t = 12.35 s   I = 1.234 A   Uc = -0.4512 V   U = 1.987 V", each value
// with four significant digits as printf's "%.4g" writes them (exponent form for very small and
// large magnitudes), with the regional decimal separator.
std::string StateTipText(const PlottedState& state, char decimal);

}  // namespace rlc
