#include "ui/main_form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <cmath>
#include <cstdint>
#include <string>

#include "controls/result_label_accessible.h"
#include "numbers/field_conversion.h"
#include "run/simulation_run.h"
#include "ui/error_report.h"
#include "ui/form_fonts.h"
#include "ui/outer_size_fit.h"
#include "ui/plot_reader.h"
#include "window_text/key_filter.h"
#include "window_text/plot_description.h"

// The pictures are compiled into a static library, so their initialiser is pulled in by name.
static void InitPictures() {
  Q_INIT_RESOURCE(pictures);
}

namespace rlc {

namespace {

constexpr QSize kOuterSize(808, 600);

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QWidget(parent), separators_(ReadSeparators()) {
  InitPictures();
  InstallResultLabelAccessible();
  setupUi(this);
  PinFormFonts(*this);
  new OuterSizeFit(*this, kOuterSize);
  plotReader_ = new PlotReader(*pb, separators_);
}

void TMainForm::RunStarted(const CircuitParams& params) {
  ImLegend->setVisible(true);
  ImCircuit->setVisible(false);
  plotReader_->Recorder().RunStarted(params);
}

void TMainForm::OnState(const PlottedState& state) {
  plotReader_->Recorder().OnState(state);
}

void TMainForm::edtRKeyPress(char& key) {
  key = FilterKey(key, separators_.Decimal);
}

void TMainForm::edtLKeypress(char& key) {
  key = FilterKey(key, separators_.Decimal);
}

void TMainForm::edtCKeyPress(char& key) {
  key = FilterKey(key, separators_.Decimal);
}

void TMainForm::edtU0KeyPress(char& key) {
  key = FilterKey(key, separators_.Decimal);
}

void TMainForm::edtPeriodKeyPress(char& key) {
  key = FilterKey(key, separators_.Decimal);
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) CancelHeldArrows();
  return QWidget::event(event);
}

void TMainForm::changeEvent(QEvent* event) {
  // The regional settings changed: the next command reads and writes numbers with the new
  // separator. Texts already shown stay as they are.
  if (event->type() == QEvent::LocaleChange) separators_ = ReadSeparators();
  QWidget::changeEvent(event);
}

void TMainForm::btnRunClick() {
  RunCommand(FieldSign::Magnitude, PeakDisplay::Label);
}

void TMainForm::scrTChange() {
  RunCommand(FieldSign::AsTyped, PeakDisplay::Label);
}

void TMainForm::btnQuitClick() {
  QCoreApplication::exit(0);
}

void TMainForm::udImaxClick(UpDownButton) {
  RunCommand(FieldSign::AsTyped, PeakDisplay::None);
}

void TMainForm::RunCommand(FieldSign sign, PeakDisplay display) {
  RunGuarded([this, sign, display] {
    const CircuitParams params = ReadCircuitParams(sign);
    if (params.L == 0 || params.C == 0) return;
    double PeakCurrent = 0;
    const unsigned long drawnBefore = plotReader_->Record().DrawnRuns();
    try {
      RunSimulation(pb->DrawingCanvas(), params, PeakCurrent, {.Observer = this});
    } catch (...) {
      // A fault before the run drew anything leaves the last plot, and its description, in place.
      if (plotReader_->Record().DrawnRuns() != drawnBefore)
        DescribePlot(StoppedPlotDescription(params.TimeSpan, params.Imax));
      throw;
    }
    if (display == PeakDisplay::Label) ShowPeakCurrent(PeakCurrent);
    DescribePlot(PlotDescription(params.TimeSpan, params.Imax,
                                 PeakCurrentCaption(PeakCurrent, separators_.Decimal)));
  });
}

double TMainForm::ReadField(const QLineEdit& field, FieldSign sign) const {
  const Extended value = StrToFloat(field.text().toStdString(), separators_.Decimal);
  return StoreFieldValue(sign == FieldSign::Magnitude ? Abs(value) : value);
}

CircuitParams TMainForm::ReadCircuitParams(FieldSign sign) const {
  CircuitParams params;
  params.U0 = ReadField(*edtU0, FieldSign::AsTyped);
  params.R = ReadField(*edtR, sign);
  params.L = ReadField(*edtL, sign);
  params.C = ReadField(*edtC, sign);
  params.Period = ReadField(*edtPeriod, sign);
  params.TimeSpan = scrT->value();
  params.Imax = static_cast<std::int16_t>(udImax->Position());
  return params;
}

// An error box blocks the window and takes its mouse input, so the release of an arrow held on
// the scroll bar or the up-down would never arrive: the arrow would go on repeating its command
// behind the box, raising a box at every step. The press ends when the window is blocked, as on
// a desktop that cancels the mouse capture of a window it disables.
void TMainForm::CancelHeldArrows() {
  udImax->CancelPress();
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(scrT, &release);
}

void TMainForm::ShowPeakCurrent(double peakCurrent) {
  lblImean->SetCaption(
      QString::fromStdString(PeakCurrentCaption(peakCurrent, separators_.Decimal)));
}

// The plot is a picture; assistive technology reads what it shows from the paint box's description.
void TMainForm::DescribePlot(const std::string& description) {
  pb->setAccessibleDescription(QString::fromStdString(description));
}

}  // namespace rlc
