#pragma once

#include <string>

namespace rlc {

// How both command-line programs speak: errors on stderr as the window's error box words them, and
// standard output held back to the end, where a failure to write it is still told.

// Standard output fully buffered, so a table goes out in large writes; call before any output.
void BufferStandardOutput();

// A failure on stderr, worded as the window's error box words it.
void ReportError(const std::string& message);

// Sends what standard output holds: status when that works, else failedStatus, with the reason
// on stderr.
int FlushStandardOutput(int status, int failedStatus);

}  // namespace rlc
