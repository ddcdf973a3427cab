#include "ui/main_form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include "controls/result_label_accessible.h"
#include "controls/scroll_bar_keys.h"
#include "ui/error_report.h"
#include "ui/form_fonts.h"
#include "ui/outer_size_fit.h"
#include "ui/plot_reader.h"
#include "window_text/separators.h"

// The pictures are compiled into a static library, so their initialiser is pulled in by name.
static void InitPictures() {
  Q_INIT_RESOURCE(pictures);
}

namespace rlc {

namespace {

constexpr QSize kOuterSize(808, 600);

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QWidget(parent), model_(ReadSeparators().Decimal) {
  InitPictures();
  InstallResultLabelAccessible();
  setupUi(this);
  PinFormFonts(*this);
  StepArrowKeysAlongTheBar(*scrT);
  new OuterSizeFit(*this, kOuterSize);
  new PlotReader(*pb, model_);
}

void TMainForm::edtRKeyPress(char& key) {
  key = model_.FilterKey(key);
}

void TMainForm::edtLKeypress(char& key) {
  key = model_.FilterKey(key);
}

void TMainForm::edtCKeyPress(char& key) {
  key = model_.FilterKey(key);
}

void TMainForm::edtU0KeyPress(char& key) {
  key = model_.FilterKey(key);
}

void TMainForm::edtPeriodKeyPress(char& key) {
  key = model_.FilterKey(key);
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) CancelHeldArrows();
  return QWidget::event(event);
}

void TMainForm::changeEvent(QEvent* event) {
  // The regional settings changed: the next command reads and writes numbers with the new
  // separator. Texts already shown stay as they are.
  if (event->type() == QEvent::LocaleChange) model_.SetDecimal(ReadSeparators().Decimal);
  QWidget::changeEvent(event);
}

void TMainForm::btnRunClick() {
  ShowResult(model_.BtnRunClick(ReadInputs()));
}

void TMainForm::scrTChange() {
  ShowResult(model_.ScrTChange(ReadInputs()));
}

void TMainForm::btnQuitClick() {
  QCoreApplication::exit(0);
}

void TMainForm::udImaxClick(UpDownButton) {
  ShowResult(model_.UdImaxClick(ReadInputs()));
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

void TMainForm::ShowResult(const CommandResult& result) {
  // The plot is repainted before an error box opens, so the box shows over what the run drew.
  if (result.CanvasChanged) pb->ShowCanvas(*model_.ShownCanvas());
  if (result.LegendVisible) {
    ImLegend->setVisible(true);
    ImCircuit->setVisible(false);
  }
  if (result.LabelSet) lblImean->SetCaption(QString::fromStdString(result.Label));
  // The plot is a picture; assistive technology reads what it shows from the paint box's
  // description.
  if (result.DescriptionSet)
    pb->setAccessibleDescription(QString::fromStdString(result.PlotDescription));
  if (result.Failed) ShowErrorBox(result.Error);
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

}  // namespace rlc
