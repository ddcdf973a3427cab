#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "common/program_figures.h"
#include "simulation/circuit_params.h"

namespace rlc {

// What both programs' command lines ask for besides each one's own options.
struct ProgramOptions {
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

// Reads arguments into options: the circuit options, --help, --version, --png and --csv here, the
// program's own options (own) through applyOwn. Then refuses --png and --csv naming one file.
void ReadProgramOptions(
    const std::vector<std::string>& arguments, const OwnOptions& own, ProgramOptions& options,
    const std::function<void(const std::string& name, const std::string& value)>& applyOwn);

}  // namespace rlc
