/*
 * Reads the command line of the sweep program and holds its help text. ParseSweepOptions passes
 * the sweep's own option names to ReadProgramOptions, with ApplyOwn as the callback that checks
 * and stores their values. Rules that involve several options, such as which are required and the
 * order of the two frequencies, are checked only after all arguments have been read, so the order
 * on the command line does not matter to them.
 */
#include "cli/sweep_options.h"

#include <cmath>
#include <string_view>

namespace rlc {
namespace {

// The names stand without their dashes. A name added to either table also needs a branch in
// ApplyOwn and a line in SweepUsage.
constexpr std::string_view kSweepValued[] = {"from", "to", "points", "threads"};
constexpr std::string_view kSweepFlags[] = {"log"};

// The period must be a double too, as rlc-plot --T takes it.
double ReadFrequency(const std::string& name, const std::string& value) {
  const double frequency = ReadNumberOption(name, value);
  // Written as a negated comparison so that NaN is refused as well as zero and negative numbers.
  // The second test catches tiny values: 1e-309 is positive, but 1 / 1e-309 is beyond the largest
  // double and becomes infinite.
  if (!(frequency > 0) || !std::isfinite(1 / frequency))
    throw UsageError("--" + name +
                     " must be a positive frequency whose period 1/f is finite, not '" + value +
                     "'.");
  return frequency;
}

// The last branch takes whatever name is left as "threads", so a new name without a branch of its
// own would set the thread count. The lowest count accepted is 1, so a given one passes the test
// for a positive number in the sweep program's Run.
void ApplyOwn(SweepOptions& options, const std::string& name, const std::string& value) {
  if (name == "log")
    options.logarithmic = true;
  else if (name == "from")
    options.from = ReadFrequency(name, value);
  else if (name == "to")
    options.to = ReadFrequency(name, value);
  else if (name == "points")
    options.points = ReadWholeNumberOption(name, value, kMinSweepPoints, kMaxSweepPoints);
  else
    options.threads = ReadWholeNumberOption(name, value, 1, kMaxSweepThreads);
}

}  // namespace

std::string SweepUsage() {
  // Default options are built only to hand their params to the shared parts of the help.
  const SweepOptions defaults;
  // The limits for points and threads come from the constants that ApplyOwn checks against, so
  // text and check agree. Other figures, such as the chart's 800 x 500, are plain text and must be
  // kept in step by hand. By the formulas given, 100 to 200 Hz with N = 5 lies at 100, 125, 150,
  // 175 and 200, and 100 to 10000 Hz with --log and N = 3 has its middle point at 1000.
  return "Usage: rlc-sweep [--U0 V] [--R OHM] [--L H] [--C F] [--span N] [--scale N]\n"
         "                 --from HZ --to HZ --points N [--log] [--threads N]\n"
         "                 [--csv FILE] [--png FILE]\n"
         "Runs the series RLC circuit as rlc-plot does, once for each generator frequency of a\n"
         "sweep, and writes each run's peak current beside the steady-state amplitude.\n"
         "Each option may also be written --name=value, the only way to give a value that starts "
         "with \"--\".\n"
         "Numbers use '.' as the decimal separator.\n" +
         CircuitValuesUsage(defaults.params) + PlotAreaUsage(defaults.params) +
         "  --from   lowest frequency in hertz, positive\n"
         "  --to     highest frequency in hertz, above --from\n"
         "  --points number of frequencies, " +
         std::to_string(kMinSweepPoints) + " to " + std::to_string(kMaxSweepPoints) +
         "; point k of N (k = 0 .. N-1) is at\n"
         "           f = from + k*(to-from)/(N-1), the last exactly at --to\n"
         "  --log    space the points evenly on a log scale instead:\n"
         "           f = exp(ln from + k*(ln to - ln from)/(N-1)), the first and last exact\n"
         "  --threads  runs at once, 1 to " +
         std::to_string(kMaxSweepThreads) +
         " (default: one per core); the output is the same\n"
         "  --csv    write the table f,T,peak_current,steady_amplitude (default: standard output\n"
         "           when neither --csv nor --png is given)\n"
         "  --png    write the 800 x 500 resonance curve as a PNG file\n"
         "           --png and --csv name two different files.\n"
         "  --version  print the version and exit\n"
         "Each point is one run with the period T = 1/f: its peak_current is what rlc-plot\n"
         "--T T prints with the same circuit options and --span, empty where four periods do not\n"
         "fit in the span. Above 1000 Hz (T below 0.001 s) the generator is off, as in rlc-plot.\n"
         "steady_amplitude is |U0| / sqrt(R^2 + (2 pi f L - 1/(2 pi f C))^2).\n"
         "A run that faults leaves its message in a fifth column, fault; the sweep goes on.\n"
         "Each file is written whole or not at all; a file that was there stays on failure.\n"
         "Exit status: 0 done, also with faulted points, 2 unusable command line, 1 a file or the\n"
         "standard output could not be written.\n" +
         SignalUsage();
}

SweepOptions ParseSweepOptions(const std::vector<std::string>& arguments) {
  SweepOptions options;
  // options is passed directly and also captured by reference, so ApplyOwn writes into the same
  // object.
  ReadProgramOptions(arguments, {.valued = kSweepValued, .flags = kSweepFlags}, options,
                     [&options](const std::string& name, const std::string& value) {
                       ApplyOwn(options, name, value);
                     });
  // Returns before the checks below, so that --help or --version works without the required
  // options.
  if (options.help || options.version) return options;
  // Zero marks an option as not given. It cannot be confused with a given frequency, since
  // ReadFrequency refuses 0. The first one missing is named: with only --from 100, the message is
  // about --to.
  for (const auto& [given, name] :
       {std::pair{options.from != 0, "--from"}, std::pair{options.to != 0, "--to"},
        std::pair{options.points != 0, "--points"}})
    if (!given) throw UsageError(std::string("Option '") + name + "' is required. Try --help.");
  // Equal ends are refused too, so --from 100 --to 100 is an error.
  if (!(options.from < options.to)) throw UsageError("--from must be below --to.");
  RequireNonzeroLAndC(options.params);
  return options;
}

}  // namespace rlc
