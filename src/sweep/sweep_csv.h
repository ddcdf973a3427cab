#pragma once

#include <span>
#include <string>

#include "sweep/sweep_run.h"

namespace rlc {

// The table of a sweep: the header "f,T,peak_current,steady_amplitude", then one row per point in
// frequency order, numbers with 17 significant digits and "." as separator whatever the locale,
// peak_current empty where the run took no peak. When a point faulted, the header and every row
// gain a fifth column, fault, empty but for the faulted points' messages.
std::string SweepCsv(std::span<const SweepPoint> points);

}  // namespace rlc
