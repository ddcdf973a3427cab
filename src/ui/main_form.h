#pragma once

#include <QWidget>
#include <string>

#include "controls/up_down.h"
#include "run/simulation_run.h"
#include "simulation/circuit_params.h"
#include "ui_main_form.h"
#include "window_text/separators.h"

namespace rlc {

class PlotReader;

// The program's one window. Its controls, their start values and the binding of their events to
// the handlers below all come from the stored form.
class TMainForm : public QWidget, private RunObserver, private Ui::TMainForm {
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
  // RUN reads R, L, C and the period as magnitudes; the position commands take them as typed.
  enum class FieldSign { AsTyped, Magnitude };

  // RUN and the time span show the peak current; the scale command leaves the label alone.
  enum class PeakDisplay { Label, None };

  // The work of the three run commands: read the inputs, run unless L or C is zero, show the peak.
  void RunCommand(FieldSign sign, PeakDisplay display);
  double ReadField(const QLineEdit& field, FieldSign sign) const;
  // All seven inputs, fields in the order U, R, L, C, T, so the first bad one is the one reported.
  CircuitParams ReadCircuitParams(FieldSign sign) const;
  void ShowPeakCurrent(double peakCurrent);
  void DescribePlot(const std::string& description);
  void CancelHeldArrows();
  // A run that draws replaces the circuit picture with the legend and the recorded states.
  void RunStarted(const CircuitParams& params) override;
  void OnState(const PlottedState& state) override;

  Separators separators_;
  PlotReader* plotReader_ = nullptr;  // a child of pb
};

}  // namespace rlc
