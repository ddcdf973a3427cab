#include "form/form_model.h"

#include "common/program_figures.h"
#include "form/caught_error.h"
#include "form/stored_form.h"
#include "output/png_encoding.h"
#include "output/trace_csv.h"
#include "run/simulation_run.h"
#include "window_text/key_filter.h"
#include "window_text/plot_description.h"
#include "window_text/plot_file_name.h"
#include "window_text/state_tip.h"

namespace rlc {
namespace {

// Hears a command's run: a run that draws replaces the recorded states, and the form then shows
// the legend in place of the circuit.
class CommandRun final : public RunObserver {
 public:
  explicit CommandRun(StateRecord& record) : record_(record) {}

  void RunStarted(const CircuitParams& params) override {
    drew_ = true;
    record_.RunStarted(params);
  }
  void OnState(const PlottedState& state) override { record_.OnState(state); }

  bool Drew() const { return drew_; }

 private:
  StateRecord& record_;
  bool drew_ = false;
};

}  // namespace

FormModel::FormModel(char decimal) : decimal_(decimal), plotDescription_(kNothingPlotted) {}

char FormModel::FilterKey(char key) const {
  return rlc::FilterKey(key, decimal_);
}

std::string FormModel::FilterKey(std::string_view key) const {
  // The field's handler sees only characters of one byte.
  if (key.size() != 1) return std::string(key);
  return std::string(1, FilterKey(key[0]));
}

CommandResult FormModel::BtnRunClick(const FormInputs& inputs) {
  return Command(FieldSign::Magnitude, PeakDisplay::Label, inputs);
}

CommandResult FormModel::ScrTChange(const FormInputs& inputs) {
  return Command(FieldSign::AsTyped, PeakDisplay::Label, inputs);
}

// The scale command leaves the label alone.
CommandResult FormModel::UdImaxClick(const FormInputs& inputs) {
  return Command(FieldSign::AsTyped, PeakDisplay::None, inputs);
}

CommandResult FormModel::Command(FieldSign sign, PeakDisplay display, const FormInputs& inputs) {
  CommandResult result;
  if (const auto error = CaughtError([&] { Run(sign, display, inputs, result); })) {
    result.Failed = true;
    result.Error = *error;
  }
  result.Label = label_;
  result.LegendVisible = legendVisible_;
  result.PlotDescription = plotDescription_;
  return result;
}

// A fault propagates to Command, which reports it; what the run drew stays.
void FormModel::Run(FieldSign sign, PeakDisplay display, const FormInputs& inputs,
                    CommandResult& result) {
  const CircuitParams params = ReadCircuitParams(inputs, sign, decimal_);
  if (params.L == 0 || params.C == 0) return;
  if (!canvas_) canvas_.emplace(kPlotWidth, kPlotHeight, kWhite);
  result.CanvasChanged = true;
  CommandRun run(record_);
  double peakCurrent = 0;
  try {
    peakCurrent = RunSimulation(*canvas_, params, {.Observer = &run});
  } catch (...) {
    // A fault before the run drew anything leaves the last plot, and its description, in place.
    if (run.Drew()) {
      legendVisible_ = true;
      plotDescription_ = StoppedPlotDescription(params.TimeSpan, params.Imax);
      result.DescriptionSet = true;
    }
    throw;
  }
  legendVisible_ = true;
  const std::string caption = PeakCurrentCaption(peakCurrent, decimal_);
  if (display == PeakDisplay::Label) {
    label_ = caption;
    result.LabelSet = true;
  }
  // The description tells the peak of the run on the screen, also after the scale command.
  plotDescription_ = PlotDescription(params.TimeSpan, params.Imax, caption);
  result.DescriptionSet = true;
}

std::string FormModel::TipAt(int column) const {
  if (!record_.HasRun()) return {};
  // The inverse of the plot's mapping of time to columns, t * width / span.
  const double t = static_cast<double>(column) * record_.Params().TimeSpan / kPlotWidth;
  const PlottedState* state = record_.NearestState(t);
  if (state == nullptr) return {};
  return StateTipText(*state, decimal_);
}

std::string FormModel::PngBytes() const {
  if (!HasRun()) return {};
  return EncodePng(*canvas_);
}

std::string FormModel::CsvBytes() const {
  if (!HasRun()) return {};
  return TraceCsvText(record_.States());
}

std::string FormModel::FileName(std::string_view extension) const {
  if (!HasRun()) return {};
  return PlotFileName(record_.Params(), extension);
}

char DecimalOfSymbol(std::string_view symbol) {
  return symbol.size() == 1 ? symbol[0] : '.';
}

}  // namespace rlc
