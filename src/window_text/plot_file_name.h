#pragma once

#include <string>
#include <string_view>

#include "simulation/circuit_params.h"

namespace rlc {

// A file name that says what the run was, such as "rlc-U2-R1-L1-C1-T5-span30-scale10.png": the
// values as the run used them, each in the shortest text that reads back as the same double, then
// the time span and the scale, so two different pictures never share a name. Such a text holds
// only digits, '.', '-', '+' and 'e', so the name is safe on every file system.
std::string PlotFileName(const CircuitParams& params, std::string_view extension);

}  // namespace rlc
