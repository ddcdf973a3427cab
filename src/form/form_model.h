#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/form_inputs.h"
#include "plot/canvas.h"
#include "run/state_record.h"

namespace rlc {

// What a command changed, and what the form shows after it.
struct CommandResult {
  bool Failed = false;
  std::string Error{};    // the error box's text when the command failed
  bool LabelSet = false;  // the command put its peak on the label, even the same text
  std::string Label{};    // lblImean's caption
  bool LegendVisible = false;
  bool DescriptionSet = false;  // the command described the plot anew, even in the same words
  std::string PlotDescription{};
  bool CanvasChanged = false;  // the command reached a run: the plot may show other pixels

  bool operator==(const CommandResult&) const = default;
};

// The window's form without a toolkit, for the desktop window and the web page alike. It owns what
// the form shows beside its controls: the plot's canvas and the states it shows, the label, the
// pictures and the plot's description; from them the plot reader's tip and files. A view reads its
// controls into FormInputs, gives the command and shows the result.
class FormModel {
 public:
  // decimal is the separator that fields are read and numbers written with.
  explicit FormModel(char decimal);

  // The regional settings changed: the next command reads and writes numbers with this separator.
  // Texts already shown stay as they are.
  void SetDecimal(char decimal) { decimal_ = decimal; }
  // The key filter of every field.
  char FilterKey(char key) const;
  // The same for a typed character as UTF-8 text: one of more bytes passes unchanged.
  std::string FilterKey(std::string_view key) const;

  CommandResult BtnRunClick(const FormInputs& inputs);
  CommandResult ScrTChange(const FormInputs& inputs);
  CommandResult UdImaxClick(const FormInputs& inputs);

  // The plot, made as large as the paint box when the first command reaches a run; none before.
  const Canvas* ShownCanvas() const { return canvas_ ? &*canvas_ : nullptr; }

  bool HasRun() const { return record_.HasRun(); }
  // The tip for the pointer over this column of the plot; empty where there is none.
  std::string TipAt(int column) const;
  // After a run, what rlc-plot writes for the same inputs; empty before.
  std::string PngBytes() const;
  std::string CsvBytes() const;
  // After a run: a name that says what the run was, with this extension.
  std::string FileName(std::string_view extension) const;

 private:
  enum class PeakDisplay { Label, None };

  CommandResult Command(FieldSign sign, PeakDisplay display, const FormInputs& inputs);
  void Run(FieldSign sign, PeakDisplay display, const FormInputs& inputs, CommandResult& result);

  char decimal_;
  std::optional<Canvas> canvas_;
  StateRecord record_;
  std::string label_;
  bool legendVisible_ = false;
  std::string plotDescription_;
};

// The decimal symbol of a language as a one-byte separator: kept only when it is exactly one byte,
// as the desktop keeps the regional one; '.' otherwise.
char DecimalOfSymbol(std::string_view symbol);

}  // namespace rlc
