#pragma once

#include <cstddef>
#include <string>

namespace rlc {

// One line of a progress bar for a terminal, to be written over itself: a leading carriage return,
// the bar, points done of all, the rate and the time left, then an erase to the line's end.
std::string ProgressLine(std::size_t done, std::size_t total, double secondsSoFar);

}  // namespace rlc
