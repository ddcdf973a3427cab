#pragma once

#include <gtest/gtest.h>

#include <QWidget>

namespace rlc {

// A control of the form by its name; a missing one fails the test that asked for it.
template <class T = QWidget>
T* FindControl(QWidget& form, const char* name) {
  T* control = form.findChild<T*>(name);
  if (control == nullptr) ADD_FAILURE() << "no control " << name;
  return control;
}

}  // namespace rlc
