#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/form_command.h"
#include "plot/canvas.h"
#include "run/state_record.h"

namespace rlc {

// What the page shows after a command.
struct CommandResult {
  std::string Error;  // the error box's text, empty when the command succeeded
  std::string Label;  // lblImean's caption
  bool LegendVisible = false;
  std::string PlotDescription;
  bool CanvasChanged = false;  // the command reached a run: the plot may show other pixels
};

// The window's commands for the web page, doing what TMainForm's handlers do, with the plot
// reader's tip and files. It owns what the window shows beside its controls: the plot's canvas,
// the label, the pictures and the plot's description.
class PageForm final : private FormCommandView {
 public:
  // decimalSymbol is the browser language's; kept only when it is exactly one byte.
  explicit PageForm(std::string_view decimalSymbol);

  void SetDecimalSymbol(std::string_view decimalSymbol);
  // One typed character in, the character the field receives out.
  std::string FilterKey(std::string_view key) const;

  CommandResult BtnRunClick(const FormInputs& inputs);
  CommandResult ScrTChange(const FormInputs& inputs);
  CommandResult UdImaxClick(const FormInputs& inputs);

  bool HasCanvas() const { return canvas_.has_value(); }
  // The canvas as RGBA bytes, alpha 255, row after row; empty before the canvas exists. Valid
  // until the next call.
  std::span<const std::uint8_t> Pixels();

  bool HasRun() const { return record_.HasRun(); }
  std::string TipAt(int column) const;
  // After a run, what rlc-plot writes for the same inputs; empty before.
  std::string PngBytes() const;
  std::string CsvBytes() const;
  // After a run: a name that says what the run was, with this extension.
  std::string FileName(std::string_view extension) const;
  std::string ErrorTitle() const;

 private:
  CommandResult Command(FieldSign sign, PeakDisplay display, const FormInputs& inputs);

  Canvas& DrawingCanvas() override;
  void ShowPeakCurrent(const std::string& caption) override;
  void DescribePlot(const std::string& description) override;
  void RunStarted(const CircuitParams& params) override;
  void OnState(const PlottedState& state) override;

  char decimal_ = '.';
  std::optional<Canvas> canvas_;
  bool canvasChanged_ = false;
  StateRecord record_;
  std::string label_;
  bool legendVisible_ = false;
  std::string plotDescription_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace rlc
