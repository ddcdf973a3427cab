#include "headless/plot_options.h"

#include <charconv>
#include <string_view>

#include "numbers/field_conversion.h"

namespace rlc {
namespace {

constexpr char kDecimalPoint = '.';

double ReadNumber(const std::string& text) {
  return StoreFieldValue(StrToFloat(text, kDecimalPoint));
}

std::int32_t ReadWholeNumber(const std::string& name, const std::string& text, int low, int high) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'.");
  return value;
}

constexpr std::string_view kOptionNames[] = {"U0",   "R",     "L",   "C",  "T",
                                             "span", "scale", "png", "csv"};

bool IsOption(std::string_view name) {
  for (std::string_view known : kOptionNames)
    if (name == known) return true;
  return false;
}

void Apply(PlotOptions& options, const std::string& name, const std::string& value) {
  CircuitParams& p = options.params;
  if (name == "U0")
    p.U0 = ReadNumber(value);
  else if (name == "R")
    p.R = ReadNumber(value);
  else if (name == "L")
    p.L = ReadNumber(value);
  else if (name == "C")
    p.C = ReadNumber(value);
  else if (name == "T")
    p.Period = ReadNumber(value);
  else if (name == "span")
    p.TimeSpan = ReadWholeNumber(name, value, kMinTimeSpan, kMaxTimeSpan);
  else if (name == "scale")
    p.Imax = ReadWholeNumber(name, value, kMinScale, kMaxScale);
  else if (name == "png")
    options.pngPath = value;
  else
    options.csvPath = value;
}

}  // namespace

std::string PlotUsage() {
  const auto number = [](double value) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  };
  const StartValues& start = kStartValues;
  return "Usage: rlc-plot [--U0 V] [--R OHM] [--L H] [--C F] [--T S] [--span N] [--scale N]\n"
         "                [--png FILE] [--csv FILE]\n"
         "Simulates the series RLC circuit as the RLC Circuit window does and prints the peak "
         "current.\n"
         "Each option may also be written --name=value. Numbers use '.' as the decimal "
         "separator.\n"
         "  --U0     generator amplitude in volt (default " +
         number(start.U0) + ")\n  --R      resistance in ohm (default " + number(start.R) +
         ")\n  --L      inductance in henry, nonzero (default " + number(start.L) +
         ")\n  --C      capacitance in farad, nonzero (default " + number(start.C) +
         ")\n  --T      generator period in seconds (default " + number(start.Period) +
         ")\n  --span   time span in whole seconds, " + number(kMinTimeSpan) + " to " +
         number(kMaxTimeSpan) + " (default " + number(start.TimeSpan) +
         ")\n  --scale  half-height of the value axis, " + number(kMinScale) + " to " +
         number(kMaxScale) + " (default " + number(start.Imax) + ")\n  --png    write the " +
         number(kPlotWidth) + " x " + number(kPlotHeight) +
         " plot as a PNG file\n"
         "  --csv    write every plotted state as t,I,Uc,U\n"
         "  --version  print the version and exit\n"
         "Exit status: 0 done, 2 unusable command line, 3 floating-point fault in the run,\n"
         "1 an output file could not be written.\n";
}

PlotOptions ParsePlotOptions(const std::vector<std::string>& arguments) {
  PlotOptions options;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    if (argument.rfind("--", 0) != 0) throw UsageError("Unexpected argument '" + argument + "'.");
    const std::size_t equals = argument.find('=');
    const std::string name =
        argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (!IsOption(name)) throw UsageError("Unknown option '--" + name + "'. Try --help.");
    if (equals != std::string::npos)
      Apply(options, name, argument.substr(equals + 1));
    else if (k + 1 < arguments.size())
      Apply(options, name, arguments[++k]);
    else
      throw UsageError("Option '--" + name + "' needs a value.");
  }
  return options;
}

}  // namespace rlc
