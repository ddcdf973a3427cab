#pragma once

// The resonance curve's arithmetic: the steady amplitude of the current and its phase against the
// generator's frequency, the logarithmic range that frames the resonance, the points on it and
// the axis's ticks, in extended precision with the project's own functions, so the same bits on
// every processor.

#include <string>
#include <vector>

#include "lab/lab_inputs.h"

namespace rlc {

inline constexpr int kCurvePoints = 200;

struct CurveRange {
  double From = 0;
  double To = 0;
};

// Symmetric about f0 on the log axis (f0 is the geometric mean of f1 and f2): from f1/10 to 10 f2
// for a broad resonance, and where that would squeeze the bandwidth (Q above about 2), narrowed
// so that the bandwidth takes a tenth of the axis. R = 0 has no bandwidth: a decade on each side.
CurveRange AutoCurveRange(const LabValues& values);

// Whether a curve can be drawn over it: 0 < From < To, both finite.
bool IsUsable(CurveRange range);

// Point k of count (count >= 2), evenly spaced on the log axis; the first is From and the last
// To, exactly.
double CurveFrequency(CurveRange range, int count, int k);

// Where a frequency lies on the log axis: 0 at From, 1 at To. Its inverse, for any position.
double CurvePosition(CurveRange range, double frequency);
double CurveFrequencyAt(CurveRange range, double position);

struct SteadyResponse {
  double Amplitude = 0;  // of the current, in A
  double Phase = 0;      // the angle by which the current lags U, in degrees
};

// As the lab's readouts work them out for a generator of this frequency (above zero).
SteadyResponse SteadyResponseAt(const LabValues& values, double frequency);

// About count ticks for the frequency axis: 1, 2 and 5 in each decade (or the decades alone, or
// every few of them) when that gives three or more, and otherwise the even ticks of the lab's
// scales, which a narrow log axis barely bends.
std::vector<double> FrequencyTicks(CurveRange range, int count);
// The step of those even ticks, for their texts; 0 for ticks by decade, each its own step.
double FrequencyTickStep(CurveRange range, int count);

// The text for the f field at a position: the fewest significant digits (three at least) that
// keep the value within half a resolution of the position, with a prefix and no unit ("1.62k").
std::string FrequencyFieldText(CurveRange range, double position, double resolution,
                               char decimalSymbol);

}  // namespace rlc
