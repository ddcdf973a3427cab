#pragma once

#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <string>

namespace rlc {

// A control of the form by its name; a missing one fails the test that asked for it.
template <class T = QWidget>
T* FindControl(QWidget& form, const char* name) {
  T* control = form.findChild<T*>(name);
  if (control == nullptr) ADD_FAILURE() << "no control " << name;
  return control;
}

// The three commands that run the circuit.
enum class Command { Run, TimeSpan, Scale };

// Gives the command the way the user does: a click, a step of the scroll bar, a click on the
// up-down's up arrow.
inline void GiveCommand(QWidget& form, Command command) {
  switch (command) {
    case Command::Run:
      FindControl<QPushButton>(form, "btnRun")->click();
      break;
    case Command::TimeSpan:
      FindControl<QScrollBar>(form, "scrT")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Command::Scale:
      FindControl(form, "udImax")->findChildren<QToolButton*>().at(0)->click();
      break;
  }
}

// Field texts by the fields' names.
inline void SetFieldTexts(QWidget& form, const std::map<std::string, QString>& texts) {
  for (const auto& [name, text] : texts) FindControl<QLineEdit>(form, name.c_str())->setText(text);
}

// The plot as the screen shows it, in the canvas's pixel format.
inline QImage ShownPlot(QWidget& form) {
  return FindControl(form, "pb")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace rlc
