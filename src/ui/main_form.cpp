#include "ui/main_form.h"

#include <QCoreApplication>

#include "ui/form_fonts.h"
#include "ui/numbers/key_filter.h"
#include "ui/outer_size_fit.h"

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
  setupUi(this);
  PinFormFonts(*this);
  new OuterSizeFit(*this, kOuterSize);
}

void TMainForm::SetLegendVisible(bool visible) {
  ImLegend->setVisible(visible);
}

void TMainForm::SetCircuitVisible(bool visible) {
  ImCircuit->setVisible(visible);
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

void TMainForm::btnRunClick() {}

void TMainForm::scrTChange() {}

void TMainForm::btnQuitClick() {
  QCoreApplication::exit(0);
}

void TMainForm::udImaxClick(UpDownButton) {}

}  // namespace rlc
