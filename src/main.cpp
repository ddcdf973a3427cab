#include <QApplication>

#include "ui/main_form.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  rlc::TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
