#pragma once

#include <string>
#include <string_view>

namespace rlc {

// The error box's title: the executable's file name without its directory, cut at its first '.',
// with every character after the first in lower case ("ABC.DEF.EXE" gives "Abc").
std::string ApplicationTitle(std::string_view executablePath);

}  // namespace rlc
