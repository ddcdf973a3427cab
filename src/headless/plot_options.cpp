/*
 * Turns command-line words into a PlotOptions and builds the help text. ParsePlotOptions splits
 * each word into a name and a value, checks the name against kOptionNames and passes both to
 * Apply, which converts the value and stores it. Once all words are read, the two output paths are
 * compared. Bad input leaves as a UsageError at the first problem, so a caller gets either
 * complete options or none.
 */
#include "headless/plot_options.h"

#include <sys/stat.h>

#include <charconv>
#include <string_view>

#include "common/error_report_text.h"
#include "common/errors.h"
#include "numbers/field_conversion.h"

namespace rlc {
namespace {

constexpr char kDecimalPoint = '.';

// A conversion failure is thrown again as a UsageError with the option's name in front, since the
// converter sees just the text and cannot tell which option it came from.
double ReadNumber(const std::string& name, const std::string& text) {
  try {
    return StoreFieldValue(StrToFloat(text, kDecimalPoint));
  } catch (const Exception& error) {
    throw UsageError(ErrorReportMessage("--" + name + ": " + error.Message()));
  }
}

// Both limits are included. The whole text must be consumed, so "12x" and "5.0" fail because
// from_chars stops before the end; a leading space or '+' fails too. A number too large for 32
// bits is caught through the error code, as value then stays 0, which could lie within the limits.
std::int32_t ReadWholeNumber(const std::string& name, const std::string& text, int low, int high) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'.");
  return value;
}

// A name added here needs its own branch in Apply, whose last branch takes whatever is left as the
// CSV path. The words for help and version are absent because they take no value, so "--help=1" is
// an unknown option.
constexpr std::string_view kOptionNames[] = {"U0",   "R",     "L",   "C",  "T",
                                             "span", "scale", "png", "csv"};

bool IsOption(std::string_view name) {
  for (std::string_view known : kOptionNames)
    if (name == known) return true;
  return false;
}

// Expects a name that IsOption has accepted. An option given twice keeps its last value. Empty
// paths are refused because an empty path in the options stands for no such output.
void Apply(PlotOptions& options, const std::string& name, const std::string& value) {
  CircuitParams& p = options.params;
  if (name == "U0")
    p.U0 = ReadNumber(name, value);
  else if (name == "R")
    p.R = ReadNumber(name, value);
  else if (name == "L")
    p.L = ReadNumber(name, value);
  else if (name == "C")
    p.C = ReadNumber(name, value);
  else if (name == "T")
    p.Period = ReadNumber(name, value);
  else if (name == "span")
    p.TimeSpan = ReadWholeNumber(name, value, kMinTimeSpan, kMaxTimeSpan);
  else if (name == "scale")
    p.Imax = ReadWholeNumber(name, value, kMinScale, kMaxScale);
  else if (value.empty())
    throw UsageError("Option '--" + name + "' needs a file name, not an empty one.");
  else if (name == "png")
    options.pngPath = value;
  else
    options.csvPath = value;
}

// Two names of one existing file count as the same, so one output cannot overwrite the other.
void RefuseOneFileTwice(const PlotOptions& options) {
  const std::string& png = options.pngPath;
  const std::string& csv = options.csvPath;
  if (png.empty() || csv.empty()) return;
  // Comparing the text needs no file on disk. The stat check after it follows links and compares
  // device and inode, so it also catches two spellings or a link to one existing file.
  if (png == csv) throw UsageError("--png and --csv name the same file '" + png + "'.");
  struct stat pngFile {};
  struct stat csvFile {};
  if (::stat(png.c_str(), &pngFile) == 0 && ::stat(csv.c_str(), &csvFile) == 0 &&
      pngFile.st_dev == csvFile.st_dev && pngFile.st_ino == csvFile.st_ino)
    throw UsageError("--png '" + png + "' and --csv '" + csv + "' name the same file.");
}

}  // namespace

std::string PlotUsage() {
  const auto number = [](double value) {
    // Room enough for the shortest form of a double that reads back the same; to_chars adds no
    // terminator, so the string ends at the returned pointer.
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  };
  const StartValues& start = kStartValues;
  return "Usage: rlc-plot [--U0 V] [--R OHM] [--L H] [--C F] [--T S] [--span N] [--scale N]\n"
         "                [--png FILE] [--csv FILE]\n"
         "Simulates the series RLC circuit as the RLC Circuit window does and prints the peak "
         "current.\n"
         "Each option may also be written --name=value, the only way to give a value that starts "
         "with \"--\".\n"
         "Numbers use '.' as the decimal separator.\n"
         "  --U0     generator amplitude in volt (default " +
         number(start.U0) + ")\n  --R      resistance in ohm (default " + number(start.R) +
         ")\n  --L      inductance in henry; zero is refused (default " + number(start.L) +
         ")\n  --C      capacitance in farad; zero is refused (default " + number(start.C) +
         ")\n  --T      generator period in seconds (default " + number(start.Period) +
         "); below 0.001 in magnitude\n"
         "           the generator is off: omega = 0, it stands still\n"
         "  --span   time span in whole seconds, " +
         number(kMinTimeSpan) + " to " + number(kMaxTimeSpan) + " (default " +
         number(start.TimeSpan) + ")\n  --scale  half-height of the value axis, " +
         number(kMinScale) + " to " + number(kMaxScale) + " (default " + number(start.Imax) +
         ")\n  --png    write the " + number(kPlotWidth) + " x " + number(kPlotHeight) +
         " plot as a PNG file\n"
         "  --csv    write every plotted state as t,I,Uc,U\n"
         "           --png and --csv name two different files.\n"
         "  --version  print the version and exit\n"
         "Each file is written whole or not at all; a file that was there stays on failure.\n"
         "Exit status: 0 done, 2 unusable command line, 3 floating-point fault in the run (the\n"
         "files still hold what came before it), 1 a file or the standard output could not be\n"
         "written, also after a fault, as output is missing then.\n";
}

PlotOptions ParsePlotOptions(const std::vector<std::string>& arguments) {
  PlotOptions options;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "--help" || argument == "-h") {
      // Reading goes on after this, so a bad word later on still throws.
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    if (argument.rfind("--", 0) != 0) throw UsageError("Unexpected argument '" + argument + "'.");
    // The first '=' splits the word: in "--png=a=b" it is at index 5, giving the name "png" (3
    // characters from index 2) and the value "a=b".
    const std::size_t equals = argument.find('=');
    const std::string name =
        argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (!IsOption(name)) throw UsageError("Unknown option '--" + name + "'. Try --help.");
    // A following word that reads as an option means the value was left out; --name=value still
    // takes any text.
    if (equals != std::string::npos)
      Apply(options, name, argument.substr(equals + 1));
    else if (k + 1 < arguments.size() && arguments[k + 1].rfind("--", 0) != 0)
      Apply(options, name, arguments[++k]);
    else
      throw UsageError("Option '--" + name + "' needs a value.");
  }
  // Has to wait for the end of the loop, as --png and --csv may come in either order.
  RefuseOneFileTwice(options);
  return options;
}

}  // namespace rlc
