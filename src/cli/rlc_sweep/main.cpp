// rlc-sweep: the resonance curve, one whole run of the circuit for each generator frequency.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/program_output.h"
#include "cli/progress_line.h"
#include "cli/sweep_options.h"
#include "output/output_file.h"
#include "output/png_file.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_run.h"

namespace {

// hardware_concurrency may give 0 when the count is not known, so the result is raised to at least
// 1.
int DefaultThreads() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Shown only on a terminal, so a log or a pipe gets no control characters.
std::function<void(std::size_t)> ProgressBar(std::size_t total) {
  // An empty function stands for no progress display.
  if (::isatty(STDERR_FILENO) == 0) return {};
  const auto start = std::chrono::steady_clock::now();
  // start and total are captured by value, since the function is called after ProgressBar has
  // returned.
  return [start, total](std::size_t done) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::fputs(rlc::ProgressLine(done, total, elapsed.count(), rlc::TerminalColumns()).c_str(),
               stderr);
    std::fflush(stderr);
  };
}

void ClearProgressBar() {
  // Goes back to the first column and erases to the end of the line, so that later messages do not
  // run into the progress line. The terminal test is the same as in ProgressBar.
  if (::isatty(STDERR_FILENO) != 0) std::fputs("\r\x1b[K", stderr);
}

// An empty result means success, anything else is the message to report. WriteChart gives its
// result the same way, and Run takes the exit status from the two.
std::optional<std::string> WriteCsv(rlc::OutputFile& file, const std::string& table) {
  file.Write(table);
  if (file.Commit()) return std::nullopt;
  return file.ErrorMessage();
}

std::optional<std::string> WriteChart(rlc::OutputFile& file,
                                      const std::vector<rlc::SweepPoint>& points,
                                      const rlc::SweepOptions& options) {
  rlc::Canvas canvas(rlc::kChartWidth, rlc::kChartHeight, rlc::kWhite);
  rlc::DrawSweepChart(canvas, points, options.params, options.logarithmic);
  return rlc::WritePngFile(canvas, file, options.pngPath);
}

int Run(const rlc::SweepOptions& options) {
  // Opened first, so a file that cannot be written is said before the sweep, not after it.
  std::optional<rlc::OutputFile> csv;
  std::optional<rlc::OutputFile> png;
  if (!options.csvPath.empty()) csv.emplace(options.csvPath);
  if (!options.pngPath.empty()) png.emplace(options.pngPath);
  // A file that was not asked for is a null pointer here and is skipped.
  for (rlc::OutputFile* file : {csv ? &*csv : nullptr, png ? &*png : nullptr})
    if (file != nullptr && !file->Usable()) {
      rlc::ReportError(file->ErrorMessage());
      return rlc::kOutputFailed;
    }

  std::vector<rlc::SweepPoint> points = rlc::SweepPoints(options.params, options.from, options.to,
                                                         options.points, options.logarithmic);
  // The sweep works on the vector that the table and the chart are made from afterwards. A thread
  // count that is not positive is replaced by the default.
  rlc::RunSweep(options.params, points, options.threads > 0 ? options.threads : DefaultThreads(),
                ProgressBar(points.size()));
  ClearProgressBar();

  const std::string table = rlc::SweepCsv(points);
  // The table goes to standard output only when no file was asked for; with --png alone it is
  // built but not printed.
  if (!csv && !png) {
    std::fwrite(table.data(), 1, table.size(), stdout);
    return rlc::kDone;
  }
  // Both files are tried before either failure is reported, so a table that cannot be written does
  // not keep the chart from being written.
  const std::optional<std::string> csvFailure = csv ? WriteCsv(*csv, table) : std::nullopt;
  const std::optional<std::string> pngFailure =
      png ? WriteChart(*png, points, options) : std::nullopt;
  for (const std::optional<std::string>& failure : {csvFailure, pngFailure})
    if (failure) rlc::ReportError(*failure);
  return csvFailure || pngFailure ? rlc::kOutputFailed : rlc::kDone;
}

}  // namespace

int main(int argc, char** argv) {
  return rlc::ProgramMain(argc, argv, "rlc-sweep", rlc::ParseSweepOptions, rlc::SweepUsage, Run);
}
