#include "cli/program_options.h"

namespace rlc {

void ReadProgramOptions(
    const std::vector<std::string>& arguments, const OwnOptions& own, ProgramOptions& options,
    const std::function<void(const std::string& name, const std::string& value)>& applyOwn) {
  ReadCommandLine(arguments, own, [&](const std::string& name, const std::string& value) {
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
  RefuseOneFileTwice(options.pngPath, options.csvPath);
}

}  // namespace rlc
