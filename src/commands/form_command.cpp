/*
 * Takes a run command from the typed field texts to a described plot. The texts become circuit
 * parameters, the simulation draws on the view's canvas while the view observes it, and the peak
 * current it hands back goes into the caption and the description. The state record, read here but
 * never written, tells whether a faulted run drew anything and answers the tip for the pointer.
 */
#include "commands/form_command.h"

#include <cstdint>

#include "numbers/field_conversion.h"
#include "window_text/plot_description.h"
#include "window_text/state_tip.h"

namespace rlc {
namespace {

// The sign is dropped on the extended value, before it is stored, so "-5" read as a magnitude
// gives 5.
double ReadField(const std::string& text, FieldSign sign, char decimalSeparator) {
  const Extended value = StrToFloat(text, decimalSeparator);
  return StoreFieldValue(sign == FieldSign::Magnitude ? Abs(value) : value);
}

}  // namespace

CircuitParams ReadCircuitParams(const FormInputs& inputs, FieldSign sign, char decimalSeparator) {
  CircuitParams params;
  params.U0 = ReadField(inputs.U0, FieldSign::AsTyped, decimalSeparator);
  params.R = ReadField(inputs.R, sign, decimalSeparator);
  params.L = ReadField(inputs.L, sign, decimalSeparator);
  params.C = ReadField(inputs.C, sign, decimalSeparator);
  params.Period = ReadField(inputs.Period, sign, decimalSeparator);
  params.TimeSpan = inputs.TimeSpan;
  // The cast wraps outside 16 bits (40000 would become -25536); the up-down's positions always
  // fit.
  params.Imax = static_cast<std::int16_t>(inputs.Imax);
  return params;
}

void RunFormCommand(const FormInputs& inputs, FieldSign sign, PeakDisplay display,
                    char decimalSeparator, const StateRecord& record, FormCommandView& view) {
  const CircuitParams params = ReadCircuitParams(inputs, sign, decimalSeparator);
  // Leaves before DrawingCanvas is asked for, so plot, label and description stay as they were.
  if (params.L == 0 || params.C == 0) return;
  double PeakCurrent = 0;
  const unsigned long drawnBefore = record.DrawnRuns();
  try {
    RunSimulation(view.DrawingCanvas(), params, PeakCurrent, {.Observer = &view});
  } catch (...) {
    // A fault before the run drew anything leaves the last plot, and its description, in place.
    if (record.DrawnRuns() != drawnBefore)
      view.DescribePlot(StoppedPlotDescription(params.TimeSpan, params.Imax));
    throw;
  }
  const std::string caption = PeakCurrentCaption(PeakCurrent, decimalSeparator);
  if (display == PeakDisplay::Label) view.ShowPeakCurrent(caption);
  view.DescribePlot(PlotDescription(params.TimeSpan, params.Imax, caption));
}

// Column 300 of 600 with a span of 10 gives t = 5. The span is the recorded run's, not the form's
// present one.
std::string PlotTipAt(const StateRecord& record, int column, int width, char decimalSeparator) {
  if (!record.HasRun()) return {};
  // The inverse of the plot's mapping of time to columns, t * width / span.
  const double t = static_cast<double>(column) * record.Params().TimeSpan / width;
  const PlottedState* state = record.NearestState(t);
  if (state == nullptr) return {};
  return StateTipText(*state, decimalSeparator);
}

}  // namespace rlc
