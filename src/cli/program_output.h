#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "common/version.h"
#include "output/signal_cleanup.h"

namespace rlc {

// How the command-line programs answer: their common exit statuses, --help and --version,
// errors on stderr as the window's error box words them, and standard output held back to the
// end, where a failure to write it is still told.

enum ProgramStatus { kDone = 0, kOutputFailed = 1, kBadCommandLine = 2 };

// Standard output fully buffered, so a table goes out in large writes; call before any output.
void BufferStandardOutput();

// A failure on stderr, worded as the window's error box words it.
void ReportError(const std::string& message);

// An unusable command line on stderr. The message quotes the command line, which may hold
// anything, so it is shown as visible text.
void ReportUsageError(const std::string& message);

// Sends what standard output holds: status when that works, else kOutputFailed, with the reason
// on stderr.
int FlushStandardOutput(int status);

// Reads the command line into options with parse and answers what needs no run: --help with
// usage(), --version with the program's name, and a command line that cannot be used. Returns the
// status to end with, or nothing when the options are to be run.
template <class Options>
std::optional<int> ReadOptions(int argc, char** argv, const char* program, Options& options,
                               Options (*parse)(const std::vector<std::string>&),
                               std::string (*usage)()) {
  try {
    options = parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(usage().c_str(), stdout);
      return kDone;
    }
    if (options.version) {
      std::printf("%s %s\n", program, kVersion);
      return kDone;
    }
  } catch (const UsageError& error) {
    ReportUsageError(error.what());
    return kBadCommandLine;
  }
  return std::nullopt;
}

// The whole of a program's main: a signal removes its new files, standard output is held back,
// the command line is read and answered, and run gets the options when they are to be run.
template <class Options>
int ProgramMain(int argc, char** argv, const char* program,
                Options (*parse)(const std::vector<std::string>&), std::string (*usage)(),
                int (*run)(const Options&)) {
  RemoveNewFilesOnSignals();
  BufferStandardOutput();
  Options options;
  const std::optional<int> answered = ReadOptions(argc, argv, program, options, parse, usage);
  return FlushStandardOutput(answered ? *answered : run(options));
}

}  // namespace rlc
