#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "common/program_figures.h"
#include "simulation/circuit_params.h"

namespace rlc {

// What the command line of rlc-plot asks for.
struct PlotOptions {
  CircuitParams params{.U0 = kStartValues.U0,
                       .R = kStartValues.R,
                       .L = kStartValues.L,
                       .C = kStartValues.C,
                       .Period = kStartValues.Period,
                       .TimeSpan = kStartValues.TimeSpan,
                       .Imax = kStartValues.Imax};
  std::string pngPath;
  std::string csvPath;
  bool help = false;
  bool version = false;
};

// Numbers are read as the window's fields read them, always with "." as the decimal separator.
// Throws UsageError, naming the option, for an unknown option, a missing value (a following word
// that starts with "--" counts as missing), a number that does not read, a span or scale out of
// range, an empty file name, or --png and --csv naming one file.
PlotOptions ParsePlotOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string PlotUsage();

}  // namespace rlc
