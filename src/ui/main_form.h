#pragma once

#include <QWidget>

#include "controls/up_down.h"
#include "form/form_model.h"
#include "ui_main_form.h"

namespace rlc {

// The program's one window, a view of the form: each command reads the controls into the inputs,
// runs on the form and shows the result. Its controls, their start values and the binding of their
// events to the handlers below all come from the stored form.
class TMainForm : public QWidget, private Ui::TMainForm {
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
  FormInputs ReadInputs() const;
  // What a command changed on the form, with a fault shown in the error box.
  void ShowResult(const CommandResult& result);
  void CancelHeldArrows();

  FormModel model_;
};

}  // namespace rlc
