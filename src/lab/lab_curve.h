#pragma once

// The lab's resonance curve: the lab's values as the page hands them over (f aside: the curve spans
// the frequencies), its range, and its points, each with the closed form and, once run, the
// simulated steady peak at its frequency: the lab's steps run until the switch-on has died away
// (RunSettledPeak). The page and its workers each hold one; the page's module
// makes it the JavaScript class ResonanceCurve.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/curve_csv.h"
#include "lab/lab_inputs.h"
#include "lab/resonance_curve.h"

namespace rlc {

// A range's end beside InputError's codes: the lower end must lie below the upper one.
inline constexpr int kRangeNotAscending = 7;

class LabCurve {
 public:
  // The lab's default values, updated.
  LabCurve();

  void SetDecimalSymbol(char symbol) { decimalSymbol_ = symbol == ',' ? ',' : '.'; }
  // As Lab::SetInput: an InputError code, -1 for an unknown key.
  int SetInput(std::string_view key, std::string_view text);
  // End 0 is the lower, 1 the upper: "auto" or a frequency above zero; the code a span's text gets
  // or kRangeNotAscending, and an unusable text leaves the end in force. An "auto" end beside a
  // typed one is the default range's, or where that does not lie beyond the typed end, as far
  // from it as the default range is wide.
  int SetRangeEnd(int end, std::string_view text);

  // New points for the values and the range in force, none of them run.
  void Update();
  CurveRange Range() const { return range_; }
  // 0 where the range is unusable.
  int Count() const { return static_cast<int>(points_.size()); }
  const std::vector<double>& Frequencies() const { return frequencies_; }
  const std::vector<double>& Amplitudes() const { return amplitudes_; }
  const std::vector<double>& Phases() const { return phases_; }
  const CurvePoint& Point(int k) const { return points_[static_cast<std::size_t>(k)]; }

  // Runs the lab at point k's frequency, as the lab's update would.
  CurveOutcome Run(int k);
  // Takes what a run of point k made elsewhere (a worker of the same module).
  void Store(int k, CurveOutcome outcome, double peak);
  // Runs the points not run yet, then writes the table.
  std::string Csv();

  // The generator's frequency in force, and the closed form at any frequency above zero.
  double Frequency() const { return values_.F; }
  SteadyResponse ResponseAt(double frequency) const { return SteadyResponseAt(values_, frequency); }
  // The largest |peak - steady amplitude| / steady amplitude over the points run with a peak and
  // a steady amplitude above zero; 0 when there are none.
  double LargestDeviation() const;

  double Position(double frequency) const { return CurvePosition(range_, frequency); }
  std::string FieldText(double position, double resolution) const {
    return FrequencyFieldText(range_, position, resolution, decimalSymbol_);
  }

 private:
  LabValues ValuesAt(int k) const;

  char decimalSymbol_ = '.';
  LabValues values_;
  std::optional<double> from_;
  std::optional<double> to_;
  CurveRange range_;
  std::vector<CurvePoint> points_;
  // The points' columns again, for views the page reads at once.
  std::vector<double> frequencies_;
  std::vector<double> amplitudes_;
  std::vector<double> phases_;
};

}  // namespace rlc
