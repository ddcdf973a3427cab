#pragma once

#include <cstddef>
#include <string>

namespace rlc {

// The width of the terminal on stderr, 80 where it cannot be told.
int TerminalColumns();

// One line of progress for a terminal of the given width, to be written over itself: a leading
// carriage return, the bar, points done of all, the rate and the time left, then an erase to the
// line's end. What is shown stays below the width, so the terminal never wraps it and the next
// line covers it whole: the bar narrows and goes first, then the rate, then the words, then the
// time left.
std::string ProgressLine(std::size_t done, std::size_t total, double secondsSoFar, int columns);

}  // namespace rlc
