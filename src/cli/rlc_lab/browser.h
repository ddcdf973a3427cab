#pragma once

#include <string>

namespace rlc {

// Opens address in the user's browser with xdg-open, given it as one argument, never through a
// shell. xdg-open runs in a session of its own, so that the browser it starts outlives the
// terminal that is closed to end the server; a failure is told on stderr, with what to do, and
// the server goes on.
void OpenInBrowser(const std::string& address);

}  // namespace rlc
