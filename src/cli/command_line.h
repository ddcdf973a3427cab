#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/circuit_params.h"

namespace rlc {

// What the command-line programs share: the words of a command line, the circuit options with
// their reading and messages, and the checks of output files.

// A command line that cannot be used as given; the text is shown to the user as it stands.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A program's options besides --help and --version: those that take a value, and flags, which take
// none.
struct OwnOptions {
  std::span<const std::string_view> valued;
  std::span<const std::string_view> flags;
};

// Hands each option to apply in the order given: "help" for --help or -h and "version" for
// --version, flags both, with an empty value; the program's own options (own) with their values,
// its flags with an empty one. A value follows as --name=value or as the next word; a next word
// that starts with "--" counts as missing, so only --name=value takes any text. Throws UsageError
// for a stray word, an unknown option, a missing value or a flag given a value.
void ReadCommandLine(
    const std::vector<std::string>& arguments, const OwnOptions& own,
    const std::function<void(const std::string& name, const std::string& value)>& apply);

// True when name is one of the circuit's options (--U0, --R, --L, --C, --span, --scale), which is
// then read into params: numbers as the window's fields read them, always with "." as the
// decimal separator, the span and the scale as whole numbers in the window's ranges.
bool ApplyCircuitOption(CircuitParams& params, const std::string& name, const std::string& value);

// The value of a number option, read as the circuit's numbers are; the message names the option.
double ReadNumberOption(const std::string& name, const std::string& value);
// A whole number from low to high.
std::int32_t ReadWholeNumberOption(const std::string& name, const std::string& value, int low,
                                   int high);
// A file name, which must not be empty.
std::string ReadFileOption(const std::string& name, const std::string& value);

// Throws UsageError when L or C is zero: the run would divide by it before drawing anything.
void RequireNonzeroLAndC(const CircuitParams& params);

// Throws UsageError when --png and --csv name one file by any spelling, so one output cannot
// overwrite the other. Either may be empty.
void RefuseOneFileTwice(const std::string& png, const std::string& csv);

// The lines of --help on how a signal ends the program.
std::string SignalUsage();

// The lines of --help for --U0, --R, --L and --C, and for --span and --scale.
std::string CircuitValuesUsage(const CircuitParams& defaults);
std::string PlotAreaUsage(const CircuitParams& defaults);

}  // namespace rlc
