#pragma once

#include <string>
#include <string_view>

namespace rlc {

// The text of the error box: the message with a final period, unless it is empty or its last
// character is coded at or below '.' (a period, a comma, a space, ...).
std::string ErrorReportMessage(std::string_view message);

// The error box's title: the executable's file name without its directory, cut at its first '.',
// with every character after the first in lower case ("ABC.DEF.EXE" gives "Abc").
std::string ApplicationTitle(std::string_view executablePath);

}  // namespace rlc
