#pragma once

#include <vector>

namespace rlc {

// Round tick values covering [low, high]: multiples of a step of 1, 2 or 5 times a power of ten
// chosen for about `count` ticks, each the double nearest its decimal value. Empty when the
// interval is empty or not finite.
std::vector<double> TickValues(double low, double high, int count);

// The step TickValues takes for the same arguments; 0 where it gives no ticks.
double TickStep(double low, double high, int count);

}  // namespace rlc
