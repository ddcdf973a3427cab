/*
 * Reads the options the simulating programs share and routes the rest to the calling program. It
 * joins the shared names with the caller's, lets ReadCommandLine split the words, and offers each
 * option first to the circuit, then to the fields here, then to applyOwn.
 */
#include "cli/program_options.h"

#include <string_view>

namespace rlc {
namespace {

// These names must match the ones ApplyCircuitOption handles; one listed here alone would fall
// through to applyOwn.
constexpr std::string_view kCircuitOptions[] = {"U0", "R", "L", "C", "span", "scale"};
constexpr std::string_view kFileOptions[] = {"png", "csv"};

}  // namespace

void ReadProgramOptions(
    const std::vector<std::string>& arguments, const OwnOptions& own, ProgramOptions& options,
    const std::function<void(const std::string& name, const std::string& value)>& applyOwn) {
  // OwnOptions holds spans, not copies, so this joined list has to stay alive until
  // ReadCommandLine returns.
  std::vector<std::string_view> valued(std::begin(kCircuitOptions), std::end(kCircuitOptions));
  valued.insert(valued.end(), std::begin(kFileOptions), std::end(kFileOptions));
  valued.insert(valued.end(), own.valued.begin(), own.valued.end());
  ReadCommandLine(arguments, {.valued = valued, .flags = own.flags},
                  [&](const std::string& name, const std::string& value) {
                    if (ApplyCircuitOption(options.params, name, value)) return;
                    if (name == "help")
                      options.help = true;
                    else if (name == "version")
                      options.version = true;
                    else if (name == "png")
                      options.pngPath = ReadFileOption(name, value);
                    else if (name == "csv")
                      options.csvPath = ReadFileOption(name, value);
                    else
                      applyOwn(name, value);
                  });
  // The two paths may come in either order, so they are compared after the last word.
  RefuseOneFileTwice(options.pngPath, options.csvPath);
}

}  // namespace rlc
