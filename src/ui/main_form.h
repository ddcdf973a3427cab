#pragma once

#include <QWidget>
#include <string>

#include "commands/form_command.h"
#include "controls/up_down.h"
#include "ui_main_form.h"
#include "window_text/separators.h"

namespace rlc {

class PlotReader;

// The program's one window. Its controls, their start values and the binding of their events to
// the handlers below all come from the stored form.
class TMainForm : public QWidget, private FormCommandView, private Ui::TMainForm {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void edtRKeyPress(char& key);
  void edtLKeypress(char& key);
  void edtCKeyPress(char& key);
  void edtU0KeyPress(char& key);
  void edtPeriodKeyPress(char& key);
  void btnRunClick();
  void scrTChange();
  void btnQuitClick();
  void udImaxClick(rlc::UpDownButton button);

 private:
  // The work of the three run commands, with a fault shown in the error box.
  void RunCommand(FieldSign sign, PeakDisplay display);
  FormInputs ReadInputs() const;
  Canvas& DrawingCanvas() override;
  void ShowPeakCurrent(const std::string& caption) override;
  void DescribePlot(const std::string& description) override;
  void CancelHeldArrows();
  // A run that draws replaces the circuit picture with the legend and the recorded states.
  void RunStarted(const CircuitParams& params) override;
  void OnState(const PlottedState& state) override;

  Separators separators_;
  PlotReader* plotReader_ = nullptr;  // a child of pb
};

}  // namespace rlc
