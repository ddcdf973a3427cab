// The resonance curve for JavaScript, apart from Lab so that a worker needs no more than it: the
// points' columns as views into the module's memory, valid until the next update.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "lab/lab_curve.h"

namespace {

// Nothing is copied: the array looks straight at the vector's storage. The vector must therefore
// outlive the view, so a local one cannot be passed here, and growth of the module's memory
// detaches the view as well.
emscripten::val View(const std::vector<double>& values) {
  return emscripten::val(emscripten::typed_memory_view(values.size(), values.data()));
}

}  // namespace

// Registered when the module starts. Enums cross as plain integers and columns as views. What
// outcome and peak return for a point is what store accepts, so a result computed in one module
// instance can be entered into the curve of another, provided k means the same point in both.
EMSCRIPTEN_BINDINGS(rlc_curve) {
  using namespace emscripten;
  using rlc::CurveOutcome;
  using rlc::LabCurve;
  using S = const std::string&;

  // An instance made from JavaScript lives on the module's heap until the script calls its
  // delete().
  class_<LabCurve>("ResonanceCurve")
      .constructor<>()
      .function("setDecimalSymbol", optional_override([](LabCurve& curve, S symbol) {
                  // Only an exact "," selects the comma; an empty, longer or different symbol
                  // gives '.'.
                  curve.SetDecimalSymbol(symbol == "," ? ',' : '.');
                }))
      .function("setInput", optional_override([](LabCurve& curve, S key, S text) {
                  return curve.SetInput(key, text);
                }))
      .function("setRangeEnd", optional_override([](LabCurve& curve, int end, S text) {
                  return curve.SetRangeEnd(end, text);
                }))
      .function("update", &LabCurve::Update)
      .function("count", &LabCurve::Count)
      .function("from", optional_override([](const LabCurve& curve) { return curve.Range().From; }))
      .function("to", optional_override([](const LabCurve& curve) { return curve.Range().To; }))
      .function("frequencies",
                optional_override([](const LabCurve& curve) { return View(curve.Frequencies()); }))
      .function("amplitudes",
                optional_override([](const LabCurve& curve) { return View(curve.Amplitudes()); }))
      .function("phases",
                optional_override([](const LabCurve& curve) { return View(curve.Phases()); }))
      // -1 not run, 0 a peak, 1 none (too short to take one), 2 diverged.
      .function("run", optional_override(
                           [](LabCurve& curve, int k) { return static_cast<int>(curve.Run(k)); }))
      .function("outcome", optional_override([](const LabCurve& curve, int k) {
                  // The numbers are those listed for run, taken from the enumerators' values, so
                  // renumbering CurveOutcome changes what scripts see.
                  return static_cast<int>(curve.Point(k).Outcome);
                }))
      .function("peak",
                optional_override([](const LabCurve& curve, int k) { return curve.Point(k).Peak; }))
      .function("store", optional_override([](LabCurve& curve, int k, int outcome, double peak) {
                  // The reverse of outcome and peak. The cast does not check its number, which
                  // must be one of -1 to 2.
                  curve.Store(k, static_cast<CurveOutcome>(outcome), peak);
                }))
      .function("csv", &LabCurve::Csv)
      .function("frequency", &LabCurve::Frequency)
      .function("amplitudeAt", optional_override([](const LabCurve& curve, double f) {
                  // Takes f itself rather than a point's index, unlike outcome and peak.
                  return curve.ResponseAt(f).Amplitude;
                }))
      .function("phaseAt", optional_override([](const LabCurve& curve, double f) {
                  return curve.ResponseAt(f).Phase;
                }))
      .function("largestDeviation", &LabCurve::LargestDeviation)
      .function("position", &LabCurve::Position)
      .function("fieldText",
                optional_override([](const LabCurve& curve, double position, double resolution) {
                  return curve.FieldText(position, resolution);
                }))
      .function(
          "ticks", optional_override([](const LabCurve& curve, int count) {
            // This vector dies when the lambda returns, so a view of it would dangle; constructing
            // a Float64Array from the view copies the values into memory that JavaScript owns.
            const std::vector<double> ticks = rlc::FrequencyTicks(curve.Range(), count);
            return val::global("Float64Array").new_(typed_memory_view(ticks.size(), ticks.data()));
          }))
      .function("tickStep", optional_override([](const LabCurve& curve, int count) {
                  return rlc::FrequencyTickStep(curve.Range(), count);
                }));
}
