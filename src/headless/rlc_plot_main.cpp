// rlc-plot: runs the circuit simulation without a window, for scripts, figures and data export.

#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/error_report_text.h"
#include "common/errors.h"
#include "common/program_figures.h"
#include "common/version.h"
#include "headless/plot_options.h"
#include "headless/trace_csv.h"
#include "numbers/number_format.h"
#include "run/simulation_run.h"

namespace {

enum ExitStatus { kDone = 0, kOutputFailed = 1, kBadCommandLine = 2, kRunFault = 3 };

// The result of fclose is dropped here, so Run flushes and checks the file itself before the
// closer runs.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// stdout and stderr are this program's interface: Qt's own notices stay out of them.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void ReportError(const std::string& message) {
  std::fprintf(stderr, "%s\n", rlc::ErrorReportMessage(message).c_str());
}

void PrintResult(double peakCurrent) {
  char digits[32];
  // Seventeen significant digits let a double be read back unchanged. to_chars writes no
  // terminating zero, hence the string built from digits up to end.
  const auto end =
      std::to_chars(digits, digits + sizeof digits, peakCurrent, std::chars_format::general, 17)
          .ptr;
  std::printf("I = %s A\npeak_current %s\n", rlc::FormatFloat00(peakCurrent, '.').c_str(),
              std::string(digits, end).c_str());
}

// Runs and writes what was asked for; a fault still leaves the files with what came before it.
int Run(const rlc::PlotOptions& options) {
  // Stays null when no CSV path was given, and the later tests of csv rely on that.
  File csv;
  if (!options.csvPath.empty()) {
    csv.reset(std::fopen(options.csvPath.c_str(), "w"));
    if (!csv) {
      ReportError("Cannot write '" + options.csvPath + "'");
      return kOutputFailed;
    }
  }
  // Lives outside the try block, so what was drawn before a fault can still be saved below.
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  double peakCurrent = 0;
  int status = kDone;
  try {
    if (csv) {
      rlc::TraceCsv trace(csv.get());
      rlc::RunSimulation(canvas, options.params, peakCurrent, {.States = &trace});
    } else {
      rlc::RunSimulation(canvas, options.params, peakCurrent);
    }
  } catch (const rlc::Exception& fault) {
    ReportError(fault.Message());
    status = kRunFault;
  }
  // The flush forces out rows still in the buffer, and ferror remembers a write that failed
  // earlier in the run. Returning here replaces kRunFault: a run that faults and then fails to
  // write ends with 1, not 3.
  if (csv && (std::fflush(csv.get()) != 0 || std::ferror(csv.get()))) {
    ReportError("Cannot write '" + options.csvPath + "'");
    return kOutputFailed;
  }
  if (!options.pngPath.empty() &&
      !canvas.Image().save(QString::fromStdString(options.pngPath), "PNG")) {
    ReportError("Cannot write '" + options.pngPath + "'");
    return kOutputFailed;
  }
  // After a fault the peak covers only part of the time span, so nothing is printed on stdout.
  if (status == kDone) PrintResult(peakCurrent);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Needs fonts for the plot's numbers, but never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Installed before the application object, so that messages from Qt's own startup pass through
  // the filter too.
  qInstallMessageHandler(KeepQtQuiet);
  QGuiApplication app(argc, argv);

  rlc::PlotOptions options;
  try {
    options = rlc::ParsePlotOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const rlc::UsageError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return kBadCommandLine;
  }
  if (options.help) {
    std::fputs(rlc::PlotUsage().c_str(), stdout);
    return kDone;
  }
  if (options.version) {
    std::printf("rlc-plot %s\n", rlc::kVersion);
    return kDone;
  }
  // Refused before Run opens anything, so an existing CSV file is not truncated for a run that
  // cannot start.
  if (options.params.L == 0 || options.params.C == 0) {
    std::fputs("L and C must be nonzero.\n", stderr);
    return kBadCommandLine;
  }
  return Run(options);
}
