#pragma once

#include <span>
#include <string>

namespace rlc {

// What the run at a point of the resonance curve gave: its peak, no peak (the run was too short to
// take one), or a divergence; or it has not run yet.
enum class CurveOutcome { kNotRun = -1, kPeak = 0, kNoPeak = 1, kDiverged = 2 };

struct CurvePoint {
  double F = 0;
  double T = 0;
  double Steady = 0;
  double Phase = 0;
  CurveOutcome Outcome = CurveOutcome::kNotRun;
  double Peak = 0;
  // The span and the steps of the point's run, once it has run.
  double Span = 0;
  int Steps = 0;
};

// The curve as CSV: the header "f,T,peak_current,steady_amplitude,span,steps" (rlc-sweep's
// columns, then the run's), a row for each point, numbers with 17 significant digits and ".",
// lines ending in "\n"; peak_current empty where the run took no peak or diverged.
std::string CurveCsv(std::span<const CurvePoint> points);

}  // namespace rlc
