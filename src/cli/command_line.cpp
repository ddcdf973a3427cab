/*
 * Turns the words of a command line into named options and their texts into checked values.
 * ReadCommandLine walks the words once and passes each name and value to the caller's callback,
 * which in turn uses ApplyCircuitOption and the Read functions here to convert the text. A text
 * that does not convert ends as a UsageError, so a caller needs one catch for the whole reading.
 * RequireNonzeroLAndC and RefuseOneFileTwice look at finished values, so they belong after the
 * last option has been applied. The usage functions build shared help lines from the defaults and
 * limits the code itself uses.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <charconv>

#include "common/error_report_text.h"
#include "common/errors.h"
#include "common/program_figures.h"
#include "numbers/decimal_text.h"
#include "numbers/field_conversion.h"
#include "output/same_file.h"

namespace rlc {
namespace {

constexpr char kDecimalPoint = '.';

// Accepted for every caller of ReadCommandLine on top of its own.flags, so a program's callback
// must expect both names without listing them.
constexpr std::string_view kCommonFlags[] = {"help", "version"};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void ReadCommandLine(
    const std::vector<std::string>& arguments, const OwnOptions& own,
    const std::function<void(const std::string& name, const std::string& value)>& apply) {
  // The index is needed because an option may also consume the word after it. Options are applied
  // as they are met, so a repeated one reaches apply twice, and those read before a bad word have
  // already been applied when the throw comes.
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "-h") {
      apply("help", "");
      continue;
    }
    if (argument.rfind("--", 0) != 0) throw UsageError("Unexpected argument '" + argument + "'.");
    // The first '=' ends the name and later ones stay in the value: "--csv=a=b" gives the name
    // "csv" and the value "a=b". Without '=' the rest of the word is the name.
    const std::size_t equals = argument.find('=');
    const std::string name =
        argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (Contains(kCommonFlags, name) || Contains(own.flags, name)) {
      if (equals != std::string::npos) throw UsageError("Option '--" + name + "' takes no value.");
      apply(name, "");
      continue;
    }
    // Tested before the value is looked for, so a misspelled option is told as unknown rather than
    // as lacking a value. In the test for a following word a single dash does not count as an
    // option: "--U0 -5" gives U0 the text "-5".
    if (!Contains(own.valued, name))
      throw UsageError("Unknown option '--" + name + "'. Try --help.");
    // A following word that reads as an option means the value was left out; --name=value still
    // takes any text.
    if (equals != std::string::npos)
      apply(name, argument.substr(equals + 1));
    else if (k + 1 < arguments.size() && arguments[k + 1].rfind("--", 0) != 0)
      apply(name, arguments[++k]);
    else
      throw UsageError("Option '--" + name + "' needs a value.");
  }
}

double ReadNumberOption(const std::string& name, const std::string& value) {
  try {
    // Both the reading and the conversion to the stored double may throw; either failure becomes a
    // UsageError that starts with the option's name.
    return StoreFieldValue(StrToFloat(value, kDecimalPoint));
  } catch (const Exception& error) {
    throw UsageError(ErrorReportMessage("--" + name + ": " + error.Message()));
  }
}

// The whole text has to be the number. from_chars skips no spaces and takes no '+', and it stops
// at the first character it cannot use, so "12x" leaves stop short of end and is refused. A number
// too large for 32 bits comes back as an error instead of wrapping. Both limits are themselves
// accepted.
std::int32_t ReadWholeNumberOption(const std::string& name, const std::string& value, int low,
                                   int high) {
  std::int32_t number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  if (value.empty() || error != std::errc() || stop != end || number < low || number > high)
    throw UsageError("--" + name + " must be a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + value + "'.");
  return number;
}

std::string ReadFileOption(const std::string& name, const std::string& value) {
  if (value.empty())
    throw UsageError("Option '--" + name + "' needs a file name, not an empty one.");
  return value;
}

// A false result leaves params untouched and tells the caller to try the name elsewhere. The
// period is not among these names, so a program that offers it has to read it itself.
bool ApplyCircuitOption(CircuitParams& params, const std::string& name, const std::string& value) {
  if (name == "U0")
    params.U0 = ReadNumberOption(name, value);
  else if (name == "R")
    params.R = ReadNumberOption(name, value);
  else if (name == "L")
    params.L = ReadNumberOption(name, value);
  else if (name == "C")
    params.C = ReadNumberOption(name, value);
  else if (name == "span")
    params.TimeSpan = ReadWholeNumberOption(name, value, kMinTimeSpan, kMaxTimeSpan);
  else if (name == "scale")
    params.Imax = ReadWholeNumberOption(name, value, kMinScale, kMaxScale);
  else
    return false;
  return true;
}

void RequireNonzeroLAndC(const CircuitParams& params) {
  if (params.L == 0 || params.C == 0) throw UsageError("L and C must be nonzero.");
}

void RefuseOneFileTwice(const std::string& png, const std::string& csv) {
  // An empty path means that file was not asked for, so there is nothing to compare. Equal texts
  // are then caught first and quoted once; differing spellings are left to NameTheSameFile.
  if (png.empty() || csv.empty()) return;
  if (png == csv) throw UsageError("--png and --csv name the same file '" + png + "'.");
  if (NameTheSameFile(png, csv))
    throw UsageError("--png '" + png + "' and --csv '" + csv + "' name the same file.");
}

std::string SignalUsage() {
  return "A signal that ends it (Ctrl+C, SIGTERM, SIGHUP, a closed pipe) leaves each file it has\n"
         "not yet put in place as it was, and ends it by that signal, which a shell shows as 128\n"
         "plus its number: 130 for Ctrl+C, 143 for SIGTERM.\n";
}

std::string CircuitValuesUsage(const CircuitParams& defaults) {
  return "  --U0     generator amplitude in volt (default " + ShortestText(defaults.U0) +
         ")\n  --R      resistance in ohm (default " + ShortestText(defaults.R) +
         ")\n  --L      inductance in henry; zero is refused (default " + ShortestText(defaults.L) +
         ")\n  --C      capacitance in farad; zero is refused (default " +
         ShortestText(defaults.C) + ")\n";
}

std::string PlotAreaUsage(const CircuitParams& defaults) {
  return "  --span   time span in whole seconds, " + ShortestText(kMinTimeSpan) + " to " +
         ShortestText(kMaxTimeSpan) + " (default " + ShortestText(defaults.TimeSpan) +
         ")\n  --scale  half-height of the value axis, " + ShortestText(kMinScale) + " to " +
         ShortestText(kMaxScale) + " (default " + ShortestText(defaults.Imax) + ")\n";
}

}  // namespace rlc
