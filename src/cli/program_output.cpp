/*
 * Sends the programs' messages to stderr and reports at the end whether standard output was really
 * written.
 */
#include "cli/program_output.h"

#include <cerrno>
#include <cstdio>

#include "common/error_report_text.h"
#include "output/system_error_text.h"

namespace rlc {

void BufferStandardOutput() {
  constexpr std::size_t kStandardOutputBuffer = std::size_t{1} << 16;
  std::setvbuf(stdout, nullptr, _IOFBF, kStandardOutputBuffer);
}

void ReportError(const std::string& message) {
  std::fprintf(stderr, "%s\n", ErrorReportMessage(message).c_str());
}

void ReportUsageError(const std::string& message) {
  std::fprintf(stderr, "%s\n", VisibleText(message).c_str());
}

int FlushStandardOutput(int status) {
  // A write made earlier, when the buffer filled, may have failed although this last flush
  // succeeds; ferror still remembers it.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  ReportError(std::string("Cannot write to standard output: ") + SystemErrorText(errno));
  return kOutputFailed;
}

}  // namespace rlc
