/*
 * Runs the form's commands and keeps what they leave on show between calls. Each command hands
 * this object to RunFormCommand as its view; the overrides store the caption, the description, the
 * canvas and the recorded states, and Command then copies the stored values into its result. The
 * tip, the exported bytes and the file name are worked out from the same stored run, so they need
 * no inputs of their own.
 */
#include "page/page_form.h"

#include <exception>

#include "common/error_report_text.h"
#include "common/errors.h"
#include "output/png_encoding.h"
#include "output/trace_csv.h"
#include "window_text/key_filter.h"
#include "window_text/plot_file_name.h"
#include "window_text/window_title.h"

namespace rlc {
namespace {

// The stored form's description of the empty plot.
constexpr std::string_view kNothingPlotted = "Nothing plotted yet";

// The desktop names its error box after its executable.
constexpr std::string_view kExecutable = "rlc-circuit";

// A symbol of two or more UTF-8 bytes cannot fit the single char that the filter and the tips use,
// so it becomes a point.
char DecimalOf(std::string_view symbol) {
  return symbol.size() == 1 ? symbol[0] : '.';
}

}  // namespace

PageForm::PageForm(std::string_view decimalSymbol)
    : decimal_(DecimalOf(decimalSymbol)), plotDescription_(kNothingPlotted) {}

void PageForm::SetDecimalSymbol(std::string_view decimalSymbol) {
  decimal_ = DecimalOf(decimalSymbol);
}

std::string PageForm::FilterKey(std::string_view key) const {
  // The field's handler sees only characters of one byte; others pass unchanged.
  if (key.size() != 1) return std::string(key);
  // Qualified because the member of the same name hides the free function here.
  return std::string(1, rlc::FilterKey(key[0], decimal_));
}

CommandResult PageForm::BtnRunClick(const FormInputs& inputs) {
  return Command(FieldSign::Magnitude, PeakDisplay::Label, inputs);
}

CommandResult PageForm::ScrTChange(const FormInputs& inputs) {
  return Command(FieldSign::AsTyped, PeakDisplay::Label, inputs);
}

CommandResult PageForm::UdImaxClick(const FormInputs& inputs) {
  return Command(FieldSign::AsTyped, PeakDisplay::None, inputs);
}

CommandResult PageForm::Command(FieldSign sign, PeakDisplay display, const FormInputs& inputs) {
  // Cleared first, as only DrawingCanvas sets it: a command that fails before asking for the
  // canvas reports no change.
  canvasChanged_ = false;
  CommandResult result;
  // The desktop's RunGuarded: the error ends the command and goes to the error box.
  try {
    RunFormCommand(inputs, sign, display, decimal_, record_, *this);
  } catch (const Exception& error) {
    result.Error = ErrorReportMessage(error.Message());
  } catch (const std::exception& error) {
    result.Error = ErrorReportMessage(error.what());
  }
  // Copied after a failure too, so the result carries whatever was last stored, from this command
  // or an earlier one.
  result.Label = label_;
  result.LegendVisible = legendVisible_;
  result.PlotDescription = plotDescription_;
  result.CanvasChanged = canvasChanged_;
  return result;
}

Canvas& PageForm::DrawingCanvas() {
  // Created white on first use and kept, so later commands draw over the earlier picture.
  if (!canvas_) canvas_.emplace(kPlotWidth, kPlotHeight, kWhite);
  canvasChanged_ = true;
  return *canvas_;
}

void PageForm::ShowPeakCurrent(const std::string& caption) {
  label_ = caption;
}

void PageForm::DescribePlot(const std::string& description) {
  plotDescription_ = description;
}

void PageForm::RunStarted(const CircuitParams& params) {
  // Nothing sets this back, so the legend stays visible from the first run on, even if a later
  // command fails.
  legendVisible_ = true;
  record_.RunStarted(params);
}

void PageForm::OnState(const PlottedState& state) {
  record_.OnState(state);
}

std::span<const std::uint8_t> PageForm::Pixels() {
  if (!canvas_) return {};
  const std::span<const std::uint32_t> pixels = canvas_->Pixels();
  rgba_.resize(pixels.size() * 4);
  std::uint8_t* out = rgba_.data();
  // Each pixel holds alpha in its top byte, then red, green and blue. Shifting makes the order
  // independent of the machine's: 0xFF102030 goes out as 10 20 30 FF.
  for (const std::uint32_t pixel : pixels) {
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
    *out++ = static_cast<std::uint8_t>(pixel >> 24);
  }
  return rgba_;
}

std::string PageForm::TipAt(int column) const {
  return PlotTipAt(record_, column, kPlotWidth, decimal_);
}

std::string PageForm::PngBytes() const {
  if (!HasRun()) return {};
  return EncodePng(*canvas_);
}

std::string PageForm::CsvBytes() const {
  if (!HasRun()) return {};
  return TraceCsvText(record_.States());
}

std::string PageForm::FileName(std::string_view extension) const {
  if (!HasRun()) return {};
  return PlotFileName(record_.Params(), extension);
}

std::string PageForm::ErrorTitle() const {
  return ApplicationTitle(kExecutable);
}

}  // namespace rlc
