#pragma once

#include <string>
#include <vector>

#include "cli/program_options.h"

namespace rlc {

inline constexpr int kMinSweepPoints = 2;
inline constexpr int kMaxSweepPoints = 100'000;
inline constexpr int kMaxSweepThreads = 256;

// What the command line of rlc-sweep asks for.
struct SweepOptions : ProgramOptions {
  // The period is each point's own; the span is the longest, so that four periods fit for all but
  // the slowest generators.
  SweepOptions() {
    params.Period = 0;
    params.TimeSpan = kMaxTimeSpan;
  }
  double from = 0;
  double to = 0;
  int points = 0;
  bool logarithmic = false;
  int threads = 0;  // 0: one per core
};

// The circuit options are rlc-plot's, read as it reads them. Throws UsageError for what rlc-plot
// refuses, for a frequency that is not positive or whose period 1/f is not finite, --from not
// below --to, --points or --threads out of range, and, unless --help or --version is asked for,
// a missing --from, --to or --points, and L or C of zero.
SweepOptions ParseSweepOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string SweepUsage();

}  // namespace rlc
