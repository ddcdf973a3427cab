#pragma once

#include <string>
#include <vector>

#include "cli/program_options.h"

namespace rlc {

// What the command line of rlc-plot asks for: its one option of its own, --T, is the period.
using PlotOptions = ProgramOptions;

// Numbers are read as the window's fields read them, always with "." as the decimal separator.
// Throws UsageError, naming the option, for an unknown option, a missing value (a following word
// that starts with "--" counts as missing), a number that does not read, a span or scale out of
// range, an empty file name, --png and --csv naming one file, or, unless --help or --version is
// asked for, L or C of zero.
PlotOptions ParsePlotOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string PlotUsage();

}  // namespace rlc
