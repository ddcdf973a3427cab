#pragma once

#include <string>
#include <string_view>

namespace rlc {

// The text of an error report, in the window's error box and on the terminal alike: the message
// with a final period, unless it is empty or its last character is coded at or below '.' (a
// period, a comma, a space, ...).
std::string ErrorReportMessage(std::string_view message);

}  // namespace rlc
