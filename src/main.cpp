#include <QApplication>
#include <cstdio>
#include <string_view>

#include "common/version.h"
#include "ui/main_form.h"

int main(int argc, char* argv[]) {
  // Answered before the application starts, so it needs no display.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("rlc-circuit %s\n", rlc::kVersion);
    return 0;
  }
  QApplication application(argc, argv);
  rlc::TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
