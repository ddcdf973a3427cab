#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "simulation/circuit_params.h"

namespace rlc {

// What the command line of rlc-plot asks for.
struct PlotOptions {
  CircuitParams params{.U0 = 2, .R = 1, .L = 1, .C = 1, .Period = 5, .TimeSpan = 10, .Imax = 10};
  std::string pngPath;
  std::string csvPath;
  bool help = false;
};

// A command line that cannot be used as given; the text is shown to the user as it stands.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Numbers are read as the window's fields read them, always with "." as the decimal separator.
// Throws UsageError for an unknown option, a missing value or a span or scale out of range, and
// the conversion's own errors for a number that does not read.
PlotOptions ParsePlotOptions(const std::vector<std::string>& arguments);

extern const char* const kPlotUsage;

}  // namespace rlc
