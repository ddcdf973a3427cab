/*
 * Keeps a frequency range and its points: Update lays out the points with their closed form, and
 * Run or Store adds a simulated peak to one of them later. Changed inputs and range ends reach the
 * points only through Update, which also drops earlier results, so it belongs between a change and
 * the next Run. The points and their three column vectors are filled together and share the index
 * k.
 */
#include "lab/lab_curve.h"

#include <algorithm>
#include <cmath>

#include "extended/extended.h"
#include "lab/lab_run.h"

namespace rlc {
namespace {

using X = Extended;

// Divergence is tested first, so it outranks a peak.
CurveOutcome OutcomeOf(const LabRunResult& run) {
  if (run.Diverged) return CurveOutcome::kDiverged;
  return run.PeakTaken ? CurveOutcome::kPeak : CurveOutcome::kNoPeak;
}

}  // namespace

LabCurve::LabCurve() {
  Update();
}

int LabCurve::SetInput(std::string_view key, std::string_view text) {
  const std::optional<LabKey> k = LabKeyNamed(key);
  if (!k) return -1;
  return static_cast<int>(ReadLabInput(*k, text, decimalSymbol_, values_));
}

int LabCurve::SetRangeEnd(int end, std::string_view text) {
  // An end takes what a span takes, "auto" or a value above zero, with its messages.
  LabValues read;
  const InputError error = ReadLabInput(LabKey::kSpan, text, decimalSymbol_, read);
  if (error != InputError::kNone) return static_cast<int>(error);
  // Empty for "auto", which then clears the typed end below.
  const std::optional<double> value = read.Span;
  const std::optional<double>& other = end == 0 ? to_ : from_;
  // Only two typed ends can conflict; equal ones are refused too.
  if (value && other && (end == 0 ? *value >= *other : *value <= *other)) return kRangeNotAscending;
  (end == 0 ? from_ : to_) = value;
  return static_cast<int>(InputError::kNone);
}

void LabCurve::Update() {
  const CurveRange automatic = AutoCurveRange(values_);
  range_ = automatic;
  if (from_ && to_) {
    range_ = {*from_, *to_};
  } else if (from_) {
    range_.From = *from_;
    // Keeps the default range's ratio. With a default of 1 to 100 and a typed 500, To becomes 500
    // * 100 / 1 = 50000.
    if (!(automatic.To > *from_))
      range_.To = (X{*from_} * X{automatic.To} / X{automatic.From}).ToDouble();
  } else if (to_) {
    range_.To = *to_;
    // The mirror case: a typed 0.5 gives 0.5 * 1 / 100 = 0.005 for From.
    if (!(automatic.From < *to_))
      range_.From = (X{*to_} * X{automatic.From} / X{automatic.To}).ToDouble();
  }
  points_.clear();
  frequencies_.clear();
  amplitudes_.clear();
  phases_.clear();
  if (!IsUsable(range_)) return;
  for (int k = 0; k < kCurvePoints; ++k) {
    const double f = CurveFrequency(range_, kCurvePoints, k);
    const SteadyResponse steady = SteadyResponseAt(values_, f);
    points_.push_back(
        {.F = f, .T = (X{1} / X{f}).ToDouble(), .Steady = steady.Amplitude, .Phase = steady.Phase});
    frequencies_.push_back(f);
    amplitudes_.push_back(steady.Amplitude);
    phases_.push_back(steady.Phase);
  }
}

LabValues LabCurve::ValuesAt(int k) const {
  LabValues values = values_;
  values.F = Point(k).F;
  return values;
}

CurveOutcome LabCurve::Run(int k) {
  // k must be from 0 to Count() - 1; it is not checked.
  const LabRunResult run = RunSettledPeak(ValuesAt(k));
  CurvePoint& point = points_[static_cast<std::size_t>(k)];
  point.Outcome = OutcomeOf(run);
  point.Peak = run.Peak;
  point.Span = run.Span;
  point.Steps = values_.Steps;
  return point.Outcome;
}

void LabCurve::Store(int k, CurveOutcome outcome, double peak) {
  const LabValues values = ValuesAt(k);
  CurvePoint& point = points_[static_cast<std::size_t>(k)];
  point.Outcome = outcome;
  point.Peak = peak;
  // The span is not handed over, so it is worked out here from the same values.
  point.Span = SettledSpan(values);
  point.Steps = values.Steps;
}

double LabCurve::LargestDeviation() const {
  X largest{};
  for (const CurvePoint& point : points_) {
    if (point.Outcome != CurveOutcome::kPeak || !(point.Steady > 0) || !std::isfinite(point.Steady))
      continue;
    largest = std::max(largest, Abs(X{point.Peak} - X{point.Steady}) / X{point.Steady});
  }
  return largest.ToDouble();
}

std::string LabCurve::Csv() {
  for (int k = 0; k < Count(); ++k)
    if (Point(k).Outcome == CurveOutcome::kNotRun) Run(k);
  return CurveCsv(points_);
}

}  // namespace rlc
