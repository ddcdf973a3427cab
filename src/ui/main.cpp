#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/version.h"
#include "ui/main_form.h"

namespace {

// Without a display Qt ends the program from inside QApplication, with an abort and a page about
// platform plugins; one line saying what to do serves better. The platform's own notices would
// only repeat it; everything else is printed as Qt prints it.
void StartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs("rlc-circuit: cannot open a display (set DISPLAY, or run it under xvfb-run)\n",
               stderr);
    std::_Exit(1);
  }
  if (context.category != nullptr && std::string_view(context.category).starts_with("qt.qpa"))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

constexpr char kUsage[] =
    "Usage: rlc-circuit [--help | --version]\n"
    "Opens the RLC Circuit window: type R, L, C, the generator's amplitude U and period T and\n"
    "press RUN to plot the current and the voltages of the series circuit.\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "Qt's standard options, such as -platform offscreen, are accepted too.\n";

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before the application starts, so they need no display.
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("rlc-circuit %s\n", rlc::kVersion);
    return 0;
  }
  qInstallMessageHandler(StartMessage);
  QApplication application(argc, argv);
  qInstallMessageHandler(nullptr);
  rlc::TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
