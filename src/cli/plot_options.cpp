/*
 * Reads the plot program's command line and writes its help text. ReadProgramOptions does the
 * shared part, and the callback given to it here stores the generator period. The nonzero check of
 * L and C follows once the whole line is read.
 */
#include "cli/plot_options.h"

#include <string_view>

#include "numbers/decimal_text.h"

namespace rlc {
namespace {

// The callback in ParsePlotOptions stores whatever own option it gets as the period, so another
// name here needs a test of the name there.
constexpr std::string_view kPlotOwnOptions[] = {"T"};

}  // namespace

std::string PlotUsage() {
  // A default-made object holds the same start values that ParsePlotOptions begins with, so the
  // defaults shown are those a run uses.
  const PlotOptions defaults;
  return "Usage: rlc-plot [--U0 V] [--R OHM] [--L H] [--C F] [--T S] [--span N] [--scale N]\n"
         "                [--png FILE] [--csv FILE]\n"
         "Simulates the series RLC circuit as the RLC Circuit window does and prints the peak "
         "current.\n"
         "Each option may also be written --name=value, the only way to give a value that starts "
         "with \"--\".\n"
         "Numbers use '.' as the decimal separator.\n" +
         CircuitValuesUsage(defaults.params) + "  --T      generator period in seconds (default " +
         ShortestText(defaults.params.Period) +
         "); below 0.001 in magnitude\n"
         "           the generator is off: omega = 0, it stands still\n" +
         PlotAreaUsage(defaults.params) + "  --png    write the " + ShortestText(kPlotWidth) +
         " x " + ShortestText(kPlotHeight) +
         " plot as a PNG file\n"
         "  --csv    write every plotted state as t,I,Uc,U\n"
         "           --png and --csv name two different files.\n"
         "  --version  print the version and exit\n"
         "Each file is written whole or not at all; a file that was there stays on failure.\n"
         "Exit status: 0 done, 2 unusable command line, 3 floating-point fault in the run (the\n"
         "files still hold what came before it), 1 a file or the standard output could not be\n"
         "written, also after a fault, as output is missing then.\n" +
         SignalUsage();
}

PlotOptions ParsePlotOptions(const std::vector<std::string>& arguments) {
  PlotOptions options;
  ReadProgramOptions(arguments, {.valued = kPlotOwnOptions, .flags = {}}, options,
                     [&options](const std::string& name, const std::string& value) {
                       options.params.Period = ReadNumberOption(name, value);  // --T
                     });
  // Help and version are answered even beside a zero, as in "--L 0 --help". Checking after the
  // reading lets the last value count: "--L 0 --L 1" passes.
  if (!options.help && !options.version) RequireNonzeroLAndC(options.params);
  return options;
}

}  // namespace rlc
