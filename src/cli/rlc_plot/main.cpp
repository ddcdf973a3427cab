// rlc-plot: runs the circuit simulation without a window, for scripts, figures and data export.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/plot_options.h"
#include "cli/program_output.h"
#include "common/errors.h"
#include "common/program_figures.h"
#include "numbers/decimal_text.h"
#include "numbers/number_format.h"
#include "output/output_file.h"
#include "output/png_file.h"
#include "output/trace_csv.h"
#include "run/simulation_run.h"

namespace {

// Beside the statuses both programs give: a run that faulted, its files written up to the fault.
constexpr int kRunFault = 3;

void PrintResult(double peakCurrent) {
  std::printf("I = %s A\npeak_current %s\n", rlc::FormatFloat00(peakCurrent, '.').c_str(),
              rlc::GeneralText(peakCurrent, 17).c_str());
}

// Runs and writes what was asked for; a fault still leaves the files with what came before it. A
// file that cannot be written outranks a fault: output the caller asked for is missing.
int Run(const rlc::PlotOptions& options) {
  std::optional<rlc::OutputFile> csv;
  std::optional<rlc::OutputFile> png;
  if (!options.csvPath.empty()) csv.emplace(options.csvPath);
  if (!options.pngPath.empty()) png.emplace(options.pngPath);
  rlc::Canvas canvas(rlc::kPlotWidth, rlc::kPlotHeight, rlc::kWhite);
  double peakCurrent = 0;
  int status = rlc::kDone;
  try {
    if (csv) {
      rlc::TraceCsv trace(*csv);
      peakCurrent = rlc::RunSimulation(canvas, options.params, {.Observer = &trace});
    } else {
      peakCurrent = rlc::RunSimulation(canvas, options.params);
    }
  } catch (const rlc::Exception& fault) {
    rlc::ReportError(fault.Message());
    status = kRunFault;
  }
  const bool csvCommitted = !csv || csv->Commit();
  const std::optional<std::string> pngFailure =
      png ? rlc::WritePngFile(canvas, *png, options.pngPath) : std::nullopt;
  bool written = true;
  if (!csvCommitted) {
    rlc::ReportError(csv->ErrorMessage());
    written = false;
  }
  if (pngFailure) {
    rlc::ReportError(*pngFailure);
    written = false;
  }
  if (!written) return rlc::kOutputFailed;
  if (status == rlc::kDone) PrintResult(peakCurrent);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return rlc::ProgramMain(argc, argv, "rlc-plot", rlc::ParsePlotOptions, rlc::PlotUsage, Run);
}
