#include "ui/main_form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <string>

#include "controls/result_label_accessible.h"
#include "ui/error_report.h"
#include "ui/form_fonts.h"
#include "ui/outer_size_fit.h"
#include "ui/plot_reader.h"
#include "window_text/key_filter.h"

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
    RunFormCommand(ReadInputs(), sign, display, separators_.Decimal, plotReader_->Record(), *this);
  });
}

FormInputs TMainForm::ReadInputs() const {
  return {.U0 = edtU0->text().toStdString(),
          .R = edtR->text().toStdString(),
          .L = edtL->text().toStdString(),
          .C = edtC->text().toStdString(),
          .Period = edtPeriod->text().toStdString(),
          .TimeSpan = scrT->value(),
          .Imax = udImax->Position()};
}

Canvas& TMainForm::DrawingCanvas() {
  return pb->DrawingCanvas();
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

void TMainForm::ShowPeakCurrent(const std::string& caption) {
  lblImean->SetCaption(QString::fromStdString(caption));
}

// The plot is a picture; assistive technology reads what it shows from the paint box's description.
void TMainForm::DescribePlot(const std::string& description) {
  pb->setAccessibleDescription(QString::fromStdString(description));
}

}  // namespace rlc
